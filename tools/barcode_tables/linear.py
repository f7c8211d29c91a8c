#!/usr/bin/env python3
"""Prints src/barcode/linear/patterns.h (before clang-format) from what zint draws."""
from zint_dump import module_rows, widths


def character(symbology, data, position, length, pitch):
    return widths(module_rows(symbology, data.encode())[0])[position * pitch:][:length]


def code128():
    def symbol(data, position):
        return character('CODE128', data, position, 6, 6)

    def as_check_symbol(value):
        return symbol(f'{value - 22:02}10', 3)  # start C counts 105, and the second pair twice

    return ([symbol(f'{value:02}00', 1) for value in range(100)] + [as_check_symbol(value) for value in (100, 101, 102)]
            + [symbol('\x01', 0), symbol('a', 0), symbol('0000', 0), symbol('0000', 4)])


ALPHANUMERIC = '0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%'


def code39():
    return [character('CODE39', data, 1, 9, 10) for data in ALPHANUMERIC] + [character('CODE39', 'A', 0, 9, 10)]


def code93():
    return [character('CODE93', data, 1, 6, 6) for data in ALPHANUMERIC + '\x01;!a'] + [character('CODE93', 'A', 0, 6, 6)]


def codabar():
    return ([character('CODABAR', f'A{data}B', 1, 7, 8) for data in '0123456789-$:/.+']
            + [character('CODABAR', f'{start}1B', 0, 7, 8) for start in 'ABCD'])


def table(comment, name, rows):
    quoted = ', '.join(f'"{row}"' for row in rows)
    return f'// {comment}\ninline constexpr std::array<std::string_view, {len(rows)}> {name} = {{{quoted}}};\n'


print('// Written by tools/barcode_tables/linear.py. A pattern is the widths of its bars and spaces in turn, in modules.')
print('#pragma once\n\n#include <array>\n#include <string_view>\n\nnamespace qavlexo::linear {\n')
print(table('By value; of the stop, its first six elements.', 'kCode128Patterns', code128()))
print(table(f'"{ALPHANUMERIC}", then the star.', 'kCode39Patterns', code39()))
print(table('The same 43 characters, the four shifts, then the start and stop character.', 'kCode93Patterns', code93()))
print(table('"0123456789-$:/.+ABCD"', 'kCodabarPatterns', codabar()))
print('}  // namespace qavlexo::linear')
