#!/usr/bin/env python3
"""The derived copy of a font: renamed, without the removed features, every
script and language still pointing at the same features as before, every
other table unchanged; wrong input leaves nothing behind.

Usage: test_schriftableitung.py SOURCE.otf (a face of Inter)."""
import os
import pathlib
import subprocess
import sys
import tempfile
import unittest

from fontTools.ttLib import TTFont

WERKZEUG = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'schriftableitung.py')
QUELLE = None


def ableiten(ziel, *args, von='Inter', familie='Inter Lesewerft', ohne=('calt',), standard=()):
    befehl = [sys.executable, WERKZEUG, '--von', von, '--familie', familie, '--ziel', str(ziel)]
    for tag in ohne:
        befehl += ['--ohne', tag]
    for tag in standard:
        befehl += ['--standard', tag]
    return subprocess.run(befehl + [str(QUELLE), *args], capture_output=True, text=True)


def merkmale_je_sprache(font, tabelle):
    """(script, language) -> feature tags in order, and tag -> lookups."""
    t = font[tabelle].table
    tags = [r.FeatureTag for r in t.FeatureList.FeatureRecord]
    je_sprache = {}
    for sr in t.ScriptList.ScriptRecord:
        sprachen = [('dflt', sr.Script.DefaultLangSys)] + [(lr.LangSysTag, lr.LangSys)
                                                             for lr in sr.Script.LangSysRecord]
        for name, ls in sprachen:
            if ls is not None:
                je_sprache[(sr.ScriptTag, name)] = ([tags[i] for i in ls.FeatureIndex], ls.ReqFeatureIndex)
    lookups = {}
    for r in t.FeatureList.FeatureRecord:
        lookups.setdefault(r.FeatureTag, []).append(list(r.Feature.LookupListIndex))
    return je_sprache, lookups


class Ableitung(unittest.TestCase):
    def test_ohne_calt_umbenannt_und_sonst_gleich(self):
        with tempfile.TemporaryDirectory() as ziel:
            r = ableiten(ziel)
            self.assertEqual(r.returncode, 0, r.stderr)
            name = QUELLE.name.replace('Inter-', 'InterLesewerft-', 1)
            self.assertEqual(sorted(os.listdir(ziel)), [name])
            alt, neu = TTFont(str(QUELLE)), TTFont(os.path.join(ziel, name))

            self.assertEqual(neu['name'].getDebugName(16) or neu['name'].getDebugName(1), 'Inter Lesewerft')
            self.assertTrue(neu['name'].getDebugName(4).startswith('Inter Lesewerft'))
            self.assertTrue(neu['name'].getDebugName(6).startswith('InterLesewerft-'))
            self.assertNotIn('Inter-', neu['name'].getDebugName(3))

            sprachen_alt, lookups_alt = merkmale_je_sprache(alt, 'GSUB')
            sprachen_neu, lookups_neu = merkmale_je_sprache(neu, 'GSUB')
            self.assertIn('calt', lookups_alt)
            self.assertNotIn('calt', lookups_neu)
            del lookups_alt['calt']
            self.assertEqual(lookups_neu, lookups_alt)
            # Every script and language keeps its other features in order.
            self.assertEqual(sprachen_neu.keys(), sprachen_alt.keys())
            for schluessel, (tags, pflicht) in sprachen_alt.items():
                self.assertEqual(sprachen_neu[schluessel], ([t for t in tags if t != 'calt'], pflicht), schluessel)
            self.assertEqual(len(neu['GSUB'].table.LookupList.Lookup), len(alt['GSUB'].table.LookupList.Lookup))

            # Outlines, metrics, character map and positioning are copied as they are.
            for tag in alt.reader.keys():
                if tag not in ('GSUB', 'name', 'head'):
                    self.assertEqual(neu.reader[tag], alt.reader[tag], tag)
            self.assertEqual(neu.getGlyphOrder(), alt.getGlyphOrder())

    def test_gleich_breite_ziffern_als_standard(self):
        with tempfile.TemporaryDirectory() as ziel:
            r = ableiten(ziel, familie='Inter Lesewerft Ziffern', standard=('tnum',))
            self.assertEqual(r.returncode, 0, r.stderr)
            alt = TTFont(str(QUELLE))
            neu = TTFont(os.path.join(ziel, os.listdir(ziel)[0]))
            self.assertEqual(neu['name'].getDebugName(16) or neu['name'].getDebugName(1), 'Inter Lesewerft Ziffern')
            ziffern = [ord(c) for c in '0123456789']
            breiten_alt = {alt['hmtx'][alt.getBestCmap()[z]][0] for z in ziffern}
            breiten_neu = {neu['hmtx'][neu.getBestCmap()[z]][0] for z in ziffern}
            self.assertGreater(len(breiten_alt), 1)
            self.assertEqual(len(breiten_neu), 1)
            # Letters keep their glyphs; the same characters are mapped.
            self.assertEqual(neu.getBestCmap()[ord('A')], alt.getBestCmap()[ord('A')])
            self.assertEqual(neu.getBestCmap().keys(), alt.getBestCmap().keys())
            self.assertEqual(neu.getGlyphOrder(), alt.getGlyphOrder())

    def test_falsche_eingaben_hinterlassen_nichts(self):
        faelle = [
            ('a default feature the font lacks', dict(standard=('zzzz',))),
            ('another family', dict(von='Roboto')),
            ('a feature the font lacks', dict(ohne=('zzzz',))),
            ('the same family name', dict(familie='Inter')),
        ]
        for fall, args in faelle:
            with self.subTest(fall), tempfile.TemporaryDirectory() as ziel:
                r = ableiten(ziel, **args)
                self.assertNotEqual(r.returncode, 0)
                self.assertTrue(r.stderr.strip())
                self.assertEqual(os.listdir(ziel), [])


if __name__ == '__main__':
    QUELLE = pathlib.Path(sys.argv.pop(1))
    unittest.main()
