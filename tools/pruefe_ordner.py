#!/usr/bin/env python3
"""Checks that the interface's folders include one another downwards only.

The folders are read from the interface's CMakeLists.txt: LESEWERFT_ORDNER
lists the shell's folders lowest first, LESEWERFT_WERKSTAETTEN the workshops,
which lie above every shell folder and beside one another. Includes are
written "<Ordner>/<Datei>.hpp" (or deeper) relative to app/Quellen.

Reported:
  - a C++ or QML file outside every folder (main.cpp at the root is allowed);
  - an include of a higher folder, or of another workshop;
  - an include of an interface header written without its folder;
  - an include of a test file from code that is not a test;
  - an include cycle between files;
  - a QML file that reaches another folder's file by a relative path
    (views reach each other's types through the module only).
Tests (files in a folder named "tests") sit above the shell: they may set
the application up through any shell folder, but a workshop's tests still
never include another workshop. Exit status 1 when anything is reported.
Standard library only.
"""

import argparse
import os
import re
import sys

# The same cycle search as for the core's areas.
from pruefe_bereiche import zyklen

# Includes, and the headers moc is told to include for its property types.
INCLUDE = re.compile(r'^\s*(?:#\s*include\s*|Q_MOC_INCLUDE\()"([^"]+)"', re.MULTILINE)
QML_IMPORT = re.compile(r'^\s*import\s+"([^"]+)"', re.MULTILINE)
QML_PFAD = re.compile(r'"((?:\.\.?/)?(?:[\w.-]+/)+[\w.-]+\.(?:qml|js))"')
CPP = ('.hpp', '.cpp', '.h')


def liste_aus_cmake(text, name):
    m = re.search(r'set\(\s*' + name + r'\s+(.*?)\)', text, re.DOTALL)
    if not m:
        raise ValueError(f'no set({name} ...) in the CMake file')
    namen = []
    for zeile in m.group(1).splitlines():
        namen += zeile.split('#', 1)[0].split()
    return namen


def ist_test(rel):
    return 'tests' in rel.split('/')[:-1]


def dateien(quellen):
    for wurzel, ordner, namen in os.walk(quellen):
        ordner.sort()
        for d in sorted(namen):
            if d.endswith(CPP) or d.endswith('.qml'):
                yield os.path.relpath(os.path.join(wurzel, d), quellen).replace(os.sep, '/')


def pruefe(quellen, schale, werkstaetten):
    """The list of findings, empty when the folders are in order."""
    if len(set(schale + werkstaetten)) != len(schale) + len(werkstaetten):
        return ['a folder is named twice in LESEWERFT_ORDNER and LESEWERFT_WERKSTAETTEN']
    rang = {o: i for i, o in enumerate(schale)}
    oben = len(schale)
    for w in werkstaetten:
        rang[w] = oben
    alle = set(dateien(quellen))
    namen = {}
    for rel in alle:
        namen.setdefault(rel.rsplit('/', 1)[-1], []).append(rel)
    befunde = []
    graph = {}
    for rel in sorted(alle):
        teile = rel.split('/')
        if len(teile) == 1:
            if rel != 'main.cpp':
                befunde.append(f'{rel}: lies outside every folder ({", ".join(schale + werkstaetten)})')
            continue
        eigener = teile[0]
        if eigener not in rang:
            befunde.append(f'{rel}: lies outside every folder ({", ".join(schale + werkstaetten)})')
            continue
        with open(os.path.join(quellen, rel), encoding='utf-8') as f:
            text = f.read()
        test = ist_test(rel)
        if rel.endswith('.qml'):
            for ziel in QML_IMPORT.findall(text) + QML_PFAD.findall(text):
                befunde.append(f'{rel}: reaches "{ziel}" by a path; use the module\'s type instead')
            continue
        graph[rel] = []
        for ziel in INCLUDE.findall(text):
            z = ziel.split('/')
            if len(z) == 1 or z[0] not in rang:
                if len(z) == 1 and ziel in namen:
                    befunde.append(f'{rel}: includes "{ziel}" without its folder ("<Ordner>/{z[-1]}")')
                continue
            if ziel not in alle:
                befunde.append(f'{rel}: includes "{ziel}", which does not exist')
                continue
            dort = z[0]
            if ist_test(ziel) and not test:
                befunde.append(f'{rel}: includes the test file "{ziel}"')
            elif dort != eigener and eigener in werkstaetten and dort in werkstaetten:
                befunde.append(f'{rel}: workshop {eigener} includes "{ziel}" of the workshop {dort}')
            elif not test and rang[dort] > rang[eigener]:
                befunde.append(f'{rel}: folder {eigener} includes "{ziel}" of the higher folder {dort}')
            graph[rel].append(ziel)
    befunde += zyklen(graph)
    return befunde


def main(argv=None):
    p = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    p.add_argument('--quellen', required=True, help='the folder app/Quellen')
    p.add_argument('--cmake', required=True, help="the interface's CMakeLists.txt")
    a = p.parse_args(argv)
    with open(a.cmake, encoding='utf-8') as f:
        text = f.read()
    schale = liste_aus_cmake(text, 'LESEWERFT_ORDNER')
    werkstaetten = liste_aus_cmake(text, 'LESEWERFT_WERKSTAETTEN')
    befunde = pruefe(a.quellen, schale, werkstaetten)
    for b in befunde:
        print(b)
    if befunde:
        return 1
    print(f'{len(schale)} folders and {len(werkstaetten)} workshops, includes downwards: '
          f'{" < ".join(schale)} < {{{", ".join(werkstaetten)}}}')
    return 0


if __name__ == '__main__':
    sys.exit(main())
