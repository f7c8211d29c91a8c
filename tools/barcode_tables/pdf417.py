#!/usr/bin/env python3
"""Prints src/barcode/pdf417/patterns.h (before clang-format) from what zint draws.

The codewords of a symbol of random high bytes can be computed; each is paired with the cell drawn for it.
"""
import itertools
import random

from zint_dump import module_rows

CODEWORDS = 929
COLUMNS = 14
CHECK_COUNT = 512
MODULES = 17


def generator_polynomial():
    """The highest power first; its roots are the first powers of 3."""
    polynomial = [1]
    for exponent in range(1, CHECK_COUNT + 1):
        root = pow(3, exponent, CODEWORDS)
        polynomial = [(high - root * low) % CODEWORDS for high, low in zip(polynomial + [0], [0] + polynomial)]
    return polynomial


def check_codewords(data, generator):
    remainder = [0] * CHECK_COUNT
    for codeword in data:
        factor = codeword + remainder[0]
        remainder = [(kept - factor * term) % CODEWORDS for kept, term in zip(remainder[1:] + [0], generator[1:])]
    return [-term % CODEWORDS for term in remainder]


def data_codewords(payload, count):
    data = [count, 924]
    for first in range(0, len(payload), 6):
        number = int.from_bytes(payload[first:first + 6], 'big')
        data += [number // 900**power % 900 for power in reversed(range(5))]
    return data + [900] * (count - len(data))


def observe_clusters():
    generator = generator_polynomial()
    chance = random.Random(1)
    clusters = [{}, {}, {}]
    while any(len(cluster) < CODEWORDS for cluster in clusters):
        payload = bytes(chance.randrange(0x80, 0x100) for _ in range(240))
        rows = module_rows('PDF417', payload, f'--cols={COLUMNS}', '--secure=8')
        data = data_codewords(payload, len(rows) * COLUMNS - CHECK_COUNT)
        for index, codeword in enumerate(data + check_codewords(data, generator)):
            row, column = divmod(index, COLUMNS)
            cell = rows[row][(column + 2) * MODULES:][:MODULES]
            pattern = ''.join(str(len(list(run))) for _, run in itertools.groupby(cell))
            assert clusters[row % 3].setdefault(codeword, pattern) == pattern
    return [[cluster[codeword] for codeword in range(CODEWORDS)] for cluster in clusters]


def cluster_number(pattern):
    bars = [int(width) for width in pattern[::2]]
    return (bars[0] - bars[1] + bars[2] - bars[3]) % 9


print('// Written by tools/barcode_tables/pdf417.py.')
print('#pragma once\n\n#include <cstdint>\n\nnamespace qavlexo::pdf417 {\n')
print('// By cluster and codeword: the widths of the bars and spaces in turn, in modules, one digit each.')
print(f'inline constexpr uint32_t kClusterPatterns[3][{CODEWORDS}] = {{')
for index, patterns in enumerate(observe_clusters()):
    assert len(set(patterns)) == CODEWORDS and {cluster_number(pattern) for pattern in patterns} == {3 * index}
    print('{' + ', '.join(patterns) + '},')
print('};\n\n}  // namespace qavlexo::pdf417')
