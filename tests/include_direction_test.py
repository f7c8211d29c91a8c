#!/usr/bin/env python3
"""Fails when a file of src/ includes a header of a folder that its own folder may not use.

Who may use whom is read from the qavlexo_folder lines of src/CMakeLists.txt, USES followed through."""
import re
import sys
from pathlib import Path

source = Path(sys.argv[1]) / 'src'
folders = {}  # target name: (folder, used target names)
for match in re.finditer(r'^qavlexo_folder\((\w+)([^)]*)\)', (source / 'CMakeLists.txt').read_text(), re.M):
    name, arguments = match.group(1), match.group(2).split()
    folder = arguments[arguments.index('PATH') + 1] if 'PATH' in arguments else name
    uses = []
    if 'USES' in arguments:
        for word in arguments[arguments.index('USES') + 1:]:
            if word.isupper():
                break
            uses.append(word)
    folders[name] = (folder, uses)


def reachable(name):
    seen, waiting = {name}, [name]
    while waiting:
        for used in folders[waiting.pop()][1]:
            if used not in seen:
                seen.add(used)
                waiting.append(used)
    return seen


def target_of(path):
    """The target whose folder holds `path` (a path below src/), the most specific folder first."""
    owners = [name for name, (folder, _) in folders.items() if path == folder or path.startswith(folder + '/')]
    return max(owners, key=lambda name: len(folders[name][0]), default=None)


faults = []
for file in sorted(source.rglob('*')):
    if file.suffix not in ('.h', '.cpp', '.inc'):
        continue
    relative = file.relative_to(source).as_posix()
    owner = target_of(relative)
    if owner is None or relative == 'engine/exports.cpp':
        continue
    allowed = reachable(owner)
    for number, line in enumerate(file.read_text().splitlines(), 1):
        if included := re.match(r'\s*#\s*include\s+"([^"]+)"', line):
            header = included.group(1)
            if '/' not in header or header.startswith('qavlexo/') or (file.parent / header).exists():
                continue
            used = target_of(header)
            if used is not None and used not in allowed:
                faults.append(f'{relative}:{number}: {owner} may not include {header}')

print('\n'.join(faults) or f'{len(folders)} folders, every include points one way')
sys.exit(1 if faults else 0)
