#!/usr/bin/env python3
"""Prints src/barcode/qr/versions.h (before clang-format) from what zint draws."""
import bisect
import functools
import itertools
import random
import subprocess

from zint_dump import module_rows

ALIGNMENT_PATTERN = ['11111', '10001', '10101', '10001', '11111']
random.seed(1)


def symbol(version, level, length, mask=1):
    payload = bytes(random.randrange(128, 256) for _ in range(length))
    return module_rows('QRCODE', payload, f'--vers={version}', f'--secure={level}', f'--mask={mask}')


def alignment_centres(version):
    """The patterns on the diagonal that no mask changes; the row and column of the timing patterns have some too."""
    symbols = [symbol(version, 1, 10, mask) for mask in range(8)]
    found = [centre for centre in range(9, 4 * version + 15)
             if all([row[centre - 2:centre + 3] for row in rows[centre - 2:centre + 3]] == ALIGNMENT_PATTERN
                    for rows in symbols)]
    return [6] + found if found else []


def data_modules(version, centres):
    """In the order in which they are read."""
    size = 4 * version + 17

    def in_finder_corner(row, column):
        return min(row, column) < 9 and not 9 <= max(row, column) < size - 8

    taken = {(row + down, column + across) for row in centres for column in centres if not in_finder_corner(row, column)
             for down in range(-2, 3) for across in range(-2, 3)}

    def is_free(row, column):
        in_version_field = version >= 7 and min(row, column) < 6 and max(row, column) >= size - 11
        return not (in_finder_corner(row, column) or in_version_field or 6 in (row, column) or (row, column) in taken)

    pairs = [right if right > 6 else right - 1 for right in range(size - 1, 0, -2)]
    return [(row, column) for number, right in enumerate(pairs) for row in range(size)[::1 if number % 2 else -1]
            for column in (right, right - 1) if is_free(row, column)]


def data_codewords(version, level):
    def is_refused(length):
        try:
            symbol(version, level, length)
        except subprocess.CalledProcessError:
            return True
        return False

    return bisect.bisect(range(1, 1024), False, key=is_refused) + (2 if version < 10 else 3)


def multiply(a, b):
    product = 0
    for bit in range(8):
        product ^= a * (b >> bit & 1)
        a = a << 1 ^ 0x11D * (a >> 7)
    return product


def has_zero_syndromes(block, check_count):
    roots = itertools.accumulate([1] + [2] * (check_count - 1), multiply)
    return not any(functools.reduce(lambda value, word: multiply(value, root) ^ word, block) for root in roots)


def block_count(version, level, modules, data):
    rows = symbol(version, level, data - 3)
    bits = ''.join(str(int(rows[row][column]) ^ (row % 2 == 0)) for row, column in modules)
    words = [int(bits[start:start + 8], 2) for start in range(0, len(bits) - 7, 8)]

    def block(index, count):
        extra = [words[data - count + index]] if index >= count - data % count else []
        return words[index:data - data % count:count] + extra + words[data + index::count]

    checks = len(words) - data
    [count] = [count for count in range(1, 20) if checks % count == 0
               and all(has_zero_syndromes(block(index, count), checks // count) for index in range(count))]
    return count


def table_row(version):
    centres = alignment_centres(version)
    modules = data_modules(version, centres)
    data = {level: data_codewords(version, level) for level in (1, 2, 3, 4)}
    levels = ', '.join(f'{{{count}, {block_count(version, level, modules, count)}}}' for level, count in data.items())
    return f'{{{len(modules) // 8}, {{{levels}}}, {{{", ".join(map(str, centres))}}}}},'


print('''// Written by tools/barcode_tables/qr.py.
#pragma once

namespace qavlexo::qr {

// The last (dataCodewords mod blocks) blocks hold one data codeword more than the others.
struct BlockLayout {
  int dataCodewords;
  int blocks;
};

struct VersionLayout {
  int totalCodewords;
  BlockLayout levels[4];  // L, M, Q, H
  int alignmentCentres[4];  // 0 where there are fewer
};

// From version 1 on.
inline constexpr VersionLayout kVersionLayouts[] = {''')
print('\n'.join(table_row(version) for version in range(1, 16)))
print('};\n\n}  // namespace qavlexo::qr')
