#!/usr/bin/env python3
"""The folder check on made-up trees: a tree in order passes, and each kind of
fault is reported by itself."""
import os
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent))
import pruefe_ordner  # noqa: E402

SCHALE = ['Gestaltung', 'Dienste', 'Arbeitsplatz', 'Fenster', 'Huelle', 'Anwendung']
WERKSTAETTEN = ['Suche', 'Literatur', 'Schreiben']

# A small tree in order: every include goes down, tests reach the start set-up.
GUT = {
    'main.cpp': '#include "Anwendung/App.hpp"\n',
    'Gestaltung/Farben.hpp': '#pragma once\n#include <QColor>\n',
    'Gestaltung/Farben.cpp': '#include "Gestaltung/Farben.hpp"\n',
    'Dienste/Vorgaben.hpp': '#include "Gestaltung/Farben.hpp"\n',
    'Fenster/Stand.hpp': '#include "Dienste/Vorgaben.hpp"\n#include "LesewerftKern/Grund/Fehler.hpp"\n',
    'Huelle/Leiste.qml': 'import QtQuick\nimport Lesewerft\nItem { Farbe { } }\n',
    'Anwendung/App.hpp': '#include "Fenster/Stand.hpp"\n',
    'Anwendung/Start.hpp': '#pragma once\n',
    'Suche/Suchliste.cpp': '#include "Huelle/Leiste.hpp"\n#include "Suche/Suchliste.hpp"\n',
    'Suche/Suchliste.hpp': '#pragma once\n',
    'Huelle/Leiste.hpp': '#pragma once\n',
    'Gestaltung/tests/Farben_test.cpp': '#include "Anwendung/Start.hpp"\n#include "Farben_test.moc"\n',
    'Suche/tests/Suchliste_test.cpp': '#include "Suche/Suchliste.hpp"\n#include "Gestaltung/tests/Hilfe.hpp"\n',
    'Gestaltung/tests/Hilfe.hpp': '#pragma once\n',
}


def baue(wurzel, dateien):
    for rel, text in dateien.items():
        p = pathlib.Path(wurzel, rel)
        p.parent.mkdir(parents=True, exist_ok=True)
        p.write_text(text, encoding='utf-8')


class Ordnerpruefung(unittest.TestCase):
    def befunde(self, aenderung=None, weg=()):
        dateien = dict(GUT)
        dateien.update(aenderung or {})
        for w in weg:
            dateien.pop(w)
        with tempfile.TemporaryDirectory() as t:
            baue(t, dateien)
            return pruefe_ordner.pruefe(t, SCHALE, WERKSTAETTEN)

    def test_ein_baum_in_ordnung_besteht(self):
        self.assertEqual(self.befunde(), [])

    def test_jeder_fehler_wird_gemeldet(self):
        faelle = [
            ('ein Ordner bindet einen hoeheren ein',
             {'Dienste/Vorgaben.hpp': '#include "Anwendung/Start.hpp"\n'}, 'higher folder Anwendung'),
            ('eine Werkstatt bindet eine andere ein',
             {'Literatur/Tabelle.cpp': '#include "Suche/Suchliste.hpp"\n'}, 'workshop Literatur includes'),
            ('ein Test bindet eine fremde Werkstatt ein',
             {'Literatur/tests/T_test.cpp': '#include "Suche/Suchliste.hpp"\n'}, 'workshop Literatur includes'),
            ('Code bindet eine Testdatei ein',
             {'Huelle/Leiste.cpp': '#include "Gestaltung/tests/Hilfe.hpp"\n'}, 'the test file'),
            ('eine Datei liegt ausserhalb jedes Ordners',
             {'Lose.cpp': '\n'}, 'Lose.cpp: lies outside every folder'),
            ('ein unbekannter Ordner',
             {'Sonstiges/X.hpp': '\n'}, 'Sonstiges/X.hpp: lies outside every folder'),
            ('ein Kopf ohne seinen Ordner',
             {'Fenster/Stand.cpp': '#include "Vorgaben.hpp"\n'}, 'without its folder'),
            ('ein Kopf, den es nicht gibt',
             {'Fenster/Stand.cpp': '#include "Dienste/Fehlt.hpp"\n'}, 'does not exist'),
            ('ein Kreis zwischen Dateien',
             {'Fenster/A.hpp': '#include "Fenster/B.hpp"\n', 'Fenster/B.hpp': '#include "Fenster/A.hpp"\n'},
             'include cycle: Fenster/A.hpp -> Fenster/B.hpp -> Fenster/A.hpp'),
            ('eine Ansicht greift ueber einen Pfad',
             {'Huelle/Leiste.qml': 'import "../Suche"\nItem {}\n'}, 'reaches "../Suche" by a path'),
            ('eine Ansicht laedt eine Datei ueber einen Pfad',
             {'Huelle/Leiste.qml': 'Loader { source: "../Suche/Suchliste.qml" }\n'}, 'by a path'),
        ]
        for name, aenderung, erwartet in faelle:
            with self.subTest(name):
                befunde = self.befunde(aenderung)
                self.assertEqual(len(befunde), 1, befunde)
                self.assertIn(erwartet, befunde[0])

    def test_main_an_der_wurzel_darf_sein(self):
        self.assertEqual(self.befunde(weg=['main.cpp']), [])

    def test_listen_aus_cmake(self):
        text = 'set(LESEWERFT_ORDNER\n  Gestaltung  # Farben\n  Dienste)\nset(LESEWERFT_WERKSTAETTEN Suche)\n'
        self.assertEqual(pruefe_ordner.liste_aus_cmake(text, 'LESEWERFT_ORDNER'), ['Gestaltung', 'Dienste'])
        self.assertEqual(pruefe_ordner.liste_aus_cmake(text, 'LESEWERFT_WERKSTAETTEN'), ['Suche'])
        with self.assertRaises(ValueError):
            pruefe_ordner.liste_aus_cmake('', 'LESEWERFT_ORDNER')


if __name__ == '__main__':
    unittest.main()
