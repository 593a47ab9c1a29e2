#!/usr/bin/env python3
"""The kernel's modules include each other one way only.

A module is a top-level folder of the kernel (with the source of the same
name beside it, if any) or a top-level source on its own. The check fails
when the includes between modules form a cycle, or when the text layer
(text/, the ground floor every module stands on) includes anything outside
itself. Generated headers, the boundary runtime and the public C header are no
modules here.

Usage: modulgraph.py [KERNEL_FOLDER]   (default: the folder above this file)
"""

import os
import re
import sys
import tempfile

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
QUELLEN = ('.cpp', '.hpp', '.h')
KEINE_MODULE = {'tests', 'laufzeit', 'oeffentlich'}
GRUND = 'text'


def modul_von(pfad):
    """The module a path relative to the kernel folder belongs to."""
    teile = pfad.split('/')
    return teile[0] if len(teile) > 1 else os.path.splitext(teile[0])[0]


def kanten(wurzel):
    """{(from, to): [file, ...]} for every include from one module into another,
    and the includes of the ground floor that leave it."""
    graph = {}
    hinaus = []
    for ordner, unterordner, dateien in os.walk(wurzel):
        rel_ordner = os.path.relpath(ordner, wurzel)
        if rel_ordner.split(os.sep)[0] in KEINE_MODULE:
            unterordner[:] = []
            continue
        for datei in sorted(dateien):
            if not datei.endswith(QUELLEN):
                continue
            rel = os.path.normpath(os.path.join(rel_ordner, datei)).replace(os.sep, '/')
            von = modul_von(rel)
            with open(os.path.join(ordner, datei), encoding='utf-8') as f:
                text = f.read()
            for ziel in INCLUDE.findall(text):
                eigenes = os.path.isfile(os.path.join(wurzel, ziel))
                if von == GRUND and not (eigenes and modul_von(ziel) == GRUND):
                    hinaus.append(f'{rel}: #include "{ziel}"')
                if not eigenes or ziel.split('/')[0] in KEINE_MODULE:
                    continue  # generated, runtime or a library
                nach = modul_von(ziel)
                if nach != von:
                    graph.setdefault((von, nach), []).append(rel)
    return graph, hinaus


def zyklen(graph):
    """The strongly connected parts with more than one module (Tarjan)."""
    nachbarn = {}
    for von, nach in graph:
        nachbarn.setdefault(von, set()).add(nach)
        nachbarn.setdefault(nach, set())
    index, tief, stapel, auf_stapel, teile = {}, {}, [], set(), []

    def besuche(v):
        index[v] = tief[v] = len(index)
        stapel.append(v)
        auf_stapel.add(v)
        for w in sorted(nachbarn[v]):
            if w not in index:
                besuche(w)
                tief[v] = min(tief[v], tief[w])
            elif w in auf_stapel:
                tief[v] = min(tief[v], index[w])
        if tief[v] == index[v]:
            teil = []
            while True:
                w = stapel.pop()
                auf_stapel.discard(w)
                teil.append(w)
                if w == v:
                    break
            if len(teil) > 1:
                teile.append(sorted(teil))

    for v in sorted(nachbarn):
        if v not in index:
            besuche(v)
    return teile


def fehler(wurzel):
    graph, hinaus = kanten(wurzel)
    meldungen = [f'text/ must include only text/: {h}' for h in hinaus]
    for teil in zyklen(graph):
        belege = [f'  {a} -> {b}: {", ".join(sorted(set(graph[(a, b)])))}'
                  for (a, b) in sorted(graph) if a in teil and b in teil]
        meldungen.append('module cycle ' + ' <-> '.join(teil) + '\n' + '\n'.join(belege))
    return meldungen


def selbstprobe():
    """The check itself finds a cycle through a folder and a top-level source,
    and a ground floor that reaches up; it passes a tree that has neither."""
    def baum(dateien):
        with tempfile.TemporaryDirectory() as wurzel:
            for pfad, inhalt in dateien.items():
                os.makedirs(os.path.dirname(os.path.join(wurzel, pfad)), exist_ok=True)
                with open(os.path.join(wurzel, pfad), 'w', encoding='utf-8') as f:
                    f.write(inhalt)
            return fehler(wurzel)

    gut = {
        'text/a.hpp': '#pragma once\n#include <string>\n',
        'text/a.cpp': '#include "text/a.hpp"\n',
        'x/y.hpp': '#include "text/a.hpp"\n#include "kern_typen.hpp"\n',
        'x.cpp': '#include "x/y.hpp"\n',
        'z.cpp': '#include "x/y.hpp"\n',
    }
    kreis = dict(gut, **{'x/w.cpp': '#include "z.hpp"\n', 'z.hpp': '#pragma once\n'})
    kreis['z.hpp'] = '#include "x/y.hpp"\n'
    hoch = dict(gut, **{'text/b.cpp': '#include "x/y.hpp"\n'})
    erzeugt = dict(gut, **{'text/c.cpp': '#include "kern_typen.hpp"\n'})
    faelle = [(gut, None), (kreis, 'cycle x <-> z'), (hoch, 'text/b.cpp'), (erzeugt, 'kern_typen')]
    for dateien, erwartet in faelle:
        gefunden = baum(dateien)
        if erwartet is None:
            assert gefunden == [], gefunden
        else:
            assert any(erwartet in m for m in gefunden), (erwartet, gefunden)


def main():
    wurzel = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    selbstprobe()
    meldungen = fehler(wurzel)
    for m in meldungen:
        print(m)
    if meldungen:
        return 1
    graph, _ = kanten(wurzel)
    print(f'{len({a for a, _ in graph} | {b for _, b in graph})} modules, '
          f'{len(graph)} include edges between them, no cycle; text/ includes only itself')
    return 0


if __name__ == '__main__':
    sys.exit(main())
