#!/usr/bin/env python3
"""Fails when a program or library of the build tree searches the current folder for the libraries that it needs.

An empty entry of a run path, like one that is ".", means the folder that a program runs in, where anyone may have put a
library of the name that it asks for."""
import subprocess
import sys
from pathlib import Path

build = Path(sys.argv[1])
found = []
for file in sorted([*build.glob('bin/*'), *build.glob('lib/*.so*')]):
    if not file.is_file() or file.is_symlink():
        continue
    dynamic = subprocess.run(['readelf', '-d', str(file)], capture_output=True, text=True).stdout
    for line in dynamic.splitlines():
        if '(RPATH)' in line or '(RUNPATH)' in line:
            entries = line.split('[', 1)[1].rsplit(']', 1)[0].split(':')
            if any(entry in ('', '.') or not entry.startswith(('/', '$ORIGIN')) for entry in entries):
                found.append(f'{file.relative_to(build)}: {line.strip()}')
print('\n'.join(found))
sys.exit(1 if found else 0)
