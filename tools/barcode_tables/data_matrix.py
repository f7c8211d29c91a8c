#!/usr/bin/env python3
"""Prints src/barcode/square/corner_shapes.h (before clang-format) from what zint draws."""
import random

from zint_dump import module_rows

random.seed(1)


def random_codeword():
    """A piece of text and the one codeword that it becomes."""
    pair, character = random.randrange(100), random.choice('\x01\x08\x10\x1f`{|}~\x7f')
    return random.choice([(f'{pair:02}', 130 + pair), (character, ord(character) + 1)])


def corner_shape(zint_version, data_count):
    """The modules that follow the bits of the codeword which owns the bottom left corner inside the border."""
    payloads = [[random_codeword() for _ in range(data_count)] for _ in range(60)]
    symbols = [module_rows('DATAMATRIX', ''.join(text for text, _ in payload).encode(), f'--vers={zint_version}')
               for payload in payloads]
    size = len(symbols[0]) - 2
    module_by_history = {tuple(int(rows[row + 1][column + 1]) for rows in symbols): (row, column)
                         for row in range(size) for column in range(size)}
    shapes = [[module_by_history[tuple(payload[index][1] >> bit & 1 for payload in payloads)]
               for bit in range(7, -1, -1)] for index in range(data_count)]
    [shape] = [shape for shape in shapes if (size - 1, 0) in shape]
    return [[place if place < size // 2 else place - size for place in module] for module in shape]


def table(name, shape):
    return f'inline constexpr CodewordShape {name} = {{{{{", ".join(f"{{{r}, {c}}}" for r, c in shape)}}}}};'


print('''// Written by tools/barcode_tables/data_matrix.py.
#pragma once

#include <array>

namespace qavlexo::square {

struct ModulePlace {
  int row, column;
};

// The modules of a codeword, highest bit first.
using CodewordShape = std::array<ModulePlace, 8>;

// The codewords that are split between two corners. Negative places count from the far side.''')
print(table('kFirstCornerShape', corner_shape(3, 8)))
print(table('kSecondCornerShape', corner_shape(4, 12)))
print('\n}  // namespace qavlexo::square')
