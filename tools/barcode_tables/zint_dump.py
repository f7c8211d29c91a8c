"""Observes the symbols that the zint program draws."""
import itertools
import subprocess


def module_rows(symbology, data, *options):
    """The rows of a symbol as strings of 0 and 1, padded with zeros to a multiple of four."""
    dump = subprocess.run(['zint', '--dump', '--binary', '-b', symbology, '--input=-', *options],
                          input=data, capture_output=True, check=True).stdout.decode()
    return [''.join(f'{int(digit, 16):04b}' for digit in row.replace(' ', '')) for row in dump.splitlines()]


def widths(modules):
    """The widths of the bars and spaces in turn, one digit each."""
    return ''.join(str(len(list(run))) for _, run in itertools.groupby(modules.rstrip('0')))
