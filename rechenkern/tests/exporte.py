#!/usr/bin/env python3
"""Checks that the kernel library exports exactly the boundary's entries."""
import subprocess
import sys

bibliothek, generator, idl = sys.argv[1:4]
erwartet = subprocess.run([sys.executable, generator, '--idl', idl, '--exporte'],
                          check=True, capture_output=True, text=True).stdout.split()
ausgabe = subprocess.run(['nm', '-D', '--defined-only', bibliothek],
                         check=True, capture_output=True, text=True).stdout
exportiert = sorted(zeile.split()[-1] for zeile in ausgabe.splitlines() if zeile.strip())
fehlen = sorted(set(erwartet) - set(exportiert))
zuviel = sorted(set(exportiert) - set(erwartet))
print('%d names exported, %d expected' % (len(exportiert), len(erwartet)))
if fehlen:
    print('missing:', ' '.join(fehlen[:20]))
if zuviel:
    print('not part of the boundary:', ' '.join(zuviel[:20]))
sys.exit(0 if not fehlen and not zuviel and len(exportiert) == len(erwartet) else 1)
