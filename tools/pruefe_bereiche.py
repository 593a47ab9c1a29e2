#!/usr/bin/env python3
"""Checks that the core's areas include one another one way only.

The order of the areas is read from the core's CMakeLists.txt (the list
LESEWERFT_BEREICHE, lowest first). Every source of an area may include files
of its own area and of the areas before it, written as
"LesewerftKern/<Bereich>/<Datei>.hpp"; an include of a later area, an include
of a core header written any other way, a source outside every area and an
include cycle between files are reported. Exit status 1 when anything is
reported. Standard library only.
"""

import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)
BEREICHSLISTE = re.compile(r'set\(\s*LESEWERFT_BEREICHE\s+(.*?)\)', re.DOTALL)


def bereiche_aus_cmake(text):
    """The area names in order, from the first set(LESEWERFT_BEREICHE ...)."""
    m = BEREICHSLISTE.search(text)
    if not m:
        raise ValueError('no set(LESEWERFT_BEREICHE ...) in the CMake file')
    namen = []
    for zeile in m.group(1).splitlines():
        zeile = zeile.split('#', 1)[0]
        namen += zeile.split()
    if not namen:
        raise ValueError('the list LESEWERFT_BEREICHE is empty')
    if len(set(namen)) != len(namen):
        raise ValueError('an area is named twice in LESEWERFT_BEREICHE')
    return namen


def quellen(kern, ausgenommen):
    """Every C++ file under the core folder, as paths relative to it."""
    for wurzel, ordner, dateien in os.walk(kern):
        rel = os.path.relpath(wurzel, kern)
        erster = rel.split(os.sep)[0]
        if erster in ausgenommen:
            ordner[:] = []
            continue
        for d in sorted(dateien):
            if d.endswith(('.hpp', '.cpp', '.h')):
                yield os.path.normpath(os.path.join(rel, d))


def pruefe(kern, bereiche, ausgenommen=('tests', 'Schema', 'fuzz')):
    """The list of findings, empty when the areas are in order."""
    rang = {b: i for i, b in enumerate(bereiche)}
    befunde = []
    graph = {}
    for rel in quellen(kern, ausgenommen):
        teile = rel.split(os.sep)
        if len(teile) != 2 or teile[0] not in rang:
            befunde.append(f'{rel}: lies outside every area ({", ".join(bereiche)})')
            continue
        eigener = teile[0]
        with open(os.path.join(kern, rel), encoding='utf-8') as f:
            text = f.read()
        graph[rel] = []
        for ziel in INCLUDE.findall(text):
            z = ziel.split('/')
            if z[0] != 'LesewerftKern':
                # A header of the core written without its area.
                if os.path.exists(os.path.join(kern, ziel)) or any(
                        os.path.exists(os.path.join(kern, b, ziel)) for b in bereiche):
                    befunde.append(f'{rel}: includes "{ziel}" without "LesewerftKern/<Bereich>/"')
                continue
            if len(z) != 3 or z[1] not in rang:
                befunde.append(f'{rel}: includes "{ziel}", which names no area')
                continue
            if not os.path.exists(os.path.join(kern, z[1], z[2])):
                befunde.append(f'{rel}: includes "{ziel}", which does not exist')
                continue
            if rang[z[1]] > rang[eigener]:
                befunde.append(f'{rel}: area {eigener} includes "{ziel}" of the later area {z[1]}')
            graph[rel].append(os.path.join(z[1], z[2]))
    befunde += zyklen(graph)
    return befunde


def zyklen(graph):
    """One finding per include cycle found by a depth-first walk."""
    befunde = []
    zustand = {}

    def besuche(knoten, pfad):
        zustand[knoten] = 1
        pfad.append(knoten)
        for n in graph.get(knoten, []):
            if zustand.get(n) == 1:
                kreis = pfad[pfad.index(n):] + [n]
                befunde.append('include cycle: ' + ' -> '.join(kreis))
            elif n not in zustand:
                besuche(n, pfad)
        pfad.pop()
        zustand[knoten] = 2

    for k in sorted(graph):
        if k not in zustand:
            besuche(k, [])
    return befunde


def main(argv=None):
    p = argparse.ArgumentParser(description=__doc__)
    p.add_argument('--kern', required=True, help='the folder kern/LesewerftKern')
    p.add_argument('--cmake', required=True, help="the core's CMakeLists.txt")
    a = p.parse_args(argv)
    with open(a.cmake, encoding='utf-8') as f:
        bereiche = bereiche_aus_cmake(f.read())
    befunde = pruefe(a.kern, bereiche)
    for b in befunde:
        print(b)
    if befunde:
        return 1
    print(f'{len(bereiche)} areas, includes one way: {" < ".join(bereiche)}')
    return 0


if __name__ == '__main__':
    sys.exit(main())
