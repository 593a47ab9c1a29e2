#!/usr/bin/env python3
"""Checks that every include goes down the layers only.

The layers, from the bottom: the kernel (rechenkern), the binding
(Rechenkern), the core (LesewerftKern), the application (app). A file may
include the files of its own layer and the public headers of the layer
directly below it; nothing of a layer above, nothing private of a lower
layer, nothing of a layer two or more below. A public header does not
include a private header of its own layer, since its callers could not
follow it there.

Each layer is a set of include folders, public or private, in the source
tree and in the folder of generated files ("@/..."); the same folders are
the include directories that CMake gives each target. A file belongs to the
layer whose folder holds it most closely. Tests and benchmarks reach inside
what they test and are not checked.

  tools/schichten.py --wurzel SOURCE_TREE --generiert GENERATED_FOLDER

Prints one line per violation (file:line: what) and fails if there is any.
"""
import argparse
import os
import re
import sys

# Lowest layer first: (name, public folders, private folders).
SCHICHTEN = [
    ('rechenkern', ['rechenkern/oeffentlich', '@/rechenkern/oeffentlich'],
                   ['rechenkern', 'rechenkern/laufzeit', '@/rechenkern/intern']),
    ('Rechenkern', ['kern/Rechenkern/oeffentlich', '@/bindung/oeffentlich'],
                   ['kern/Rechenkern', '@/bindung/intern']),
    ('LesewerftKern', ['kern/LesewerftKern'], []),
    ('app', [], ['app']),
]

# Folders, by name, whose files are not checked.
AUSGENOMMEN = {'tests'}
ENDUNGEN = ('.c', '.cpp', '.h', '.hpp')
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


class Ordner:
    def __init__(self, pfad, ebene, schicht, oeffentlich):
        self.pfad, self.ebene, self.schicht, self.oeffentlich = pfad, ebene, schicht, oeffentlich


def ordner_liste(wurzel, generiert):
    liste = []
    for ebene, (schicht, oeffentlich, intern) in enumerate(SCHICHTEN):
        for pfade, offen in ((oeffentlich, True), (intern, False)):
            for p in pfade:
                basis = generiert if p.startswith('@/') else wurzel
                p = p[2:] if p.startswith('@/') else p
                liste.append(Ordner(os.path.normpath(os.path.join(basis, p)), ebene, schicht, offen))
    return liste


def heimat(datei, ordner):
    """The folder that holds the file most closely, or None."""
    beste = None
    for o in ordner:
        if datei.startswith(o.pfad + os.sep) and (beste is None or len(o.pfad) > len(beste.pfad)):
            beste = o
    return beste


def ausgenommen(datei, o):
    teile = os.path.relpath(datei, o.pfad).split(os.sep)[:-1]
    return any(t in AUSGENOMMEN for t in teile)


def finde(name, datei, eigene, ordner):
    """Where the compiler would find the include: beside the file, then in the
    file's own layer, then anywhere else in the layers."""
    kandidaten = [os.path.dirname(datei)]
    kandidaten += [o.pfad for o in ordner if o.ebene == eigene.ebene]
    kandidaten += [o.pfad for o in ordner if o.ebene != eigene.ebene]
    for k in kandidaten:
        p = os.path.normpath(os.path.join(k, name))
        if os.path.isfile(p):
            return p
    return None


def pruefe(wurzel, generiert):
    ordner = ordner_liste(os.path.abspath(wurzel), os.path.abspath(generiert))
    fehler = []
    gesehen = set()
    for o in ordner:
        if not os.path.isdir(o.pfad):
            continue
        for verzeichnis, unter, dateien in os.walk(o.pfad):
            unter[:] = sorted(u for u in unter if u not in AUSGENOMMEN)
            for d in sorted(dateien):
                datei = os.path.join(verzeichnis, d)
                if not d.endswith(ENDUNGEN) or datei in gesehen:
                    continue
                gesehen.add(datei)
                eigen = heimat(datei, ordner)
                if eigen is None or ausgenommen(datei, eigen):
                    continue
                fehler += pruefe_datei(datei, eigen, ordner, wurzel)
    return fehler


def pruefe_datei(datei, eigen, ordner, wurzel):
    fehler = []
    with open(datei, encoding='utf-8', errors='replace') as f:
        zeilen = f.readlines()
    for nr, zeile in enumerate(zeilen, 1):
        m = INCLUDE.match(zeile)
        if not m:
            continue
        name = m.group(2)
        ziel = finde(name, datei, eigen, ordner)
        if ziel is None:
            continue  # a system or library header
        dort = heimat(ziel, ordner)
        if dort is None:
            continue
        ort = '%s:%d' % (os.path.relpath(datei, wurzel), nr)
        was = None
        if dort.ebene > eigen.ebene:
            was = 'the %s layer includes "%s" of the %s layer above it' % (eigen.schicht, name, dort.schicht)
        elif dort.ebene < eigen.ebene - 1:
            was = 'the %s layer includes "%s" of the %s layer, which lies below the layer beneath it' % (
                eigen.schicht, name, dort.schicht)
        elif dort.ebene == eigen.ebene - 1 and not dort.oeffentlich:
            was = 'the %s layer includes "%s", a private header of the %s layer' % (
                eigen.schicht, name, dort.schicht)
        elif dort.ebene == eigen.ebene and eigen.oeffentlich and not dort.oeffentlich:
            was = 'a public header of the %s layer includes its private "%s"' % (eigen.schicht, name)
        if was:
            fehler.append('%s: %s' % (ort, was))
    return fehler


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('--wurzel', required=True, help='the source tree')
    ap.add_argument('--generiert', required=True, help='the folder of generated files')
    a = ap.parse_args()
    fehler = pruefe(a.wurzel, a.generiert)
    for f in fehler:
        print(f)
    if fehler:
        print('%d includes go against the layers' % len(fehler))
        sys.exit(1)
    print('every include goes down the layers')


if __name__ == '__main__':
    main()
