"""Tests of tools/schema.py: the list, the written triggers, and what they log."""

import os
import sqlite3
import subprocess
import sys
import tempfile
import unittest

HIER = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, HIER)
import schema  # noqa: E402

SCHEMA = os.path.join(HIER, '..', 'kern', 'LesewerftKern', 'Schema')

VORLAGE = """CREATE TABLE geraet (kennung INTEGER NOT NULL);
INSERT INTO geraet (kennung) VALUES (7);
CREATE TABLE aenderung (
  tabelle TEXT NOT NULL,
  schluessel TEXT NOT NULL,
  zeit TEXT NOT NULL,
  geraet INTEGER NOT NULL,
  geloescht INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (tabelle, schluessel)
);
CREATE TABLE notiz (id TEXT PRIMARY KEY, text TEXT);
CREATE TABLE paar (a TEXT, b INTEGER, wert TEXT, PRIMARY KEY (a, b));

-- @aenderungsprotokoll@
CREATE TABLE danach (x INTEGER);
"""


def datenbank(text):
    db = sqlite3.connect(':memory:')
    db.executescript(text)
    return db


def protokoll(db):
    return sorted(db.execute('SELECT tabelle, schluessel, geraet, geloescht FROM aenderung'))


class Liste(unittest.TestCase):
    def test_liest_zeilen_und_ueberspringt_kommentare(self):
        self.assertEqual(schema.lies_liste('# x\n\n0001-a notiz id\n0001-a paar a b\n'),
                         [('0001-a', 'notiz', ['id']), ('0001-a', 'paar', ['a', 'b'])])

    def test_weist_fehlerhafte_zeilen_ab(self):
        faelle = {
            'ohne Schluessel': '0001-a notiz\n',
            'Tabelle doppelt': '0001-a notiz id\n0002-b notiz id\n',
            'Schluessel doppelt': '0001-a paar a a\n',
            'SQL im Namen': "0001-a notiz id);DROP\n",
            'Anfuehrung im Namen': "0001-a no'tiz id\n",
            'Grossbuchstaben': '0001-a Notiz id\n',
            'Pfad als Migration': '../x notiz id\n',
        }
        for name, text in faelle.items():
            with self.subTest(name):
                with self.assertRaises(schema.Listenfehler):
                    schema.lies_liste(text)


class Erzeugen(unittest.TestCase):
    eintraege = [('0001-a', 'notiz', ['id']), ('0001-a', 'paar', ['a', 'b']), ('0002-b', 'anders', ['id'])]

    def test_nur_die_marke_wird_ersetzt(self):
        text = schema.erzeuge(VORLAGE, '0001-a', self.eintraege)
        vorher, marke, nachher = VORLAGE.partition(schema.MARKE + '\n')
        self.assertTrue(text.startswith(vorher))
        self.assertTrue(text.endswith(nachher))
        self.assertNotIn(schema.MARKE, text)
        self.assertNotIn('anders', text)
        for t in ('notiz', 'paar'):
            for art in ('neu', 'geaendert', 'weg'):
                self.assertEqual(text.count(f'CREATE TRIGGER aenderung_{t}_{art} '), 1)

    def test_ohne_marke_bleibt_die_vorlage_wie_sie_ist(self):
        ohne = VORLAGE.replace(schema.MARKE + '\n', '')
        self.assertEqual(schema.erzeuge(ohne, '0003-c', self.eintraege), ohne)
        with self.assertRaises(schema.Listenfehler):
            schema.erzeuge(ohne, '0001-a', self.eintraege)
        with self.assertRaises(schema.Listenfehler):
            schema.erzeuge(VORLAGE + schema.MARKE + '\n', '0001-a', self.eintraege)

    def test_die_trigger_protokollieren_jede_aenderung(self):
        db = datenbank(schema.erzeuge(VORLAGE, '0001-a', self.eintraege))
        db.execute("INSERT INTO notiz VALUES ('n1', 'x')")
        db.execute("INSERT INTO paar VALUES ('p', 2, 'w')")
        self.assertEqual(protokoll(db), [('notiz', 'n1', 7, 0), ('paar', 'p\x1f2', 7, 0)])

        # A change of the key logs the old key as deleted and the new one.
        db.execute("UPDATE paar SET b = 3 WHERE a = 'p'")
        db.execute("UPDATE notiz SET text = 'y'")
        self.assertEqual(protokoll(db), [('notiz', 'n1', 7, 0), ('paar', 'p\x1f2', 7, 1), ('paar', 'p\x1f3', 7, 0)])

        db.execute('DELETE FROM notiz')
        db.execute("INSERT INTO paar VALUES (NULL, 4, 'ohne')")
        self.assertIn(('notiz', 'n1', 7, 1), protokoll(db))
        self.assertIn(('paar', '\x1f4', 7, 0), protokoll(db))

    def test_eine_neue_geteilte_tabelle_ist_eine_zeile(self):
        vorlage = VORLAGE.replace('CREATE TABLE danach', 'CREATE TABLE neu (id TEXT PRIMARY KEY);\nCREATE TABLE danach')
        vorlage = vorlage.replace(schema.MARKE + '\n', '') + schema.MARKE + '\n'
        db = datenbank(schema.erzeuge(vorlage, '0001-a', self.eintraege + [('0001-a', 'neu', ['id'])]))
        db.execute("INSERT INTO neu VALUES ('k')")
        self.assertEqual(protokoll(db), [('neu', 'k', 7, 0)])


class Aufruf(unittest.TestCase):
    def lauf(self, liste, vorlagen, aus):
        return subprocess.run([sys.executable, os.path.join(HIER, 'schema.py'), '--liste', liste, '--aus', aus]
                              + vorlagen, capture_output=True, text=True)

    def test_die_migrationen_der_bibliothek(self):
        with tempfile.TemporaryDirectory() as aus:
            vorlagen = sorted(os.path.join(SCHEMA, d) for d in os.listdir(SCHEMA) if d.endswith('.sql.in'))
            r = self.lauf(os.path.join(SCHEMA, 'geteilt.txt'), vorlagen, aus)
            self.assertEqual(r.returncode, 0, r.stderr)
            # All migrations in name order, written by hand or from a
            # template, as the library applies them: a template may add the
            # triggers of tables that a hand-written migration created.
            db = sqlite3.connect(':memory:')
            pfade = [os.path.join(aus, d) for d in os.listdir(aus)]
            pfade += [os.path.join(SCHEMA, d) for d in os.listdir(SCHEMA) if d.endswith('.sql')]
            for pfad in sorted(pfade, key=os.path.basename):
                with open(pfad, encoding='utf-8') as f:
                    db.executescript(f.read())
            with open(os.path.join(SCHEMA, 'geteilt.txt'), encoding='utf-8') as f:
                tabellen = [t for (_, t, _) in schema.lies_liste(f.read())]
            namen = {n for (n,) in db.execute("SELECT name FROM sqlite_master WHERE type = 'trigger'")}
            for t in tabellen:
                for art in ('neu', 'geaendert', 'weg'):
                    self.assertIn(f'aenderung_{t}_{art}', namen)

    def test_eine_migration_ohne_vorlage_bricht_ab(self):
        with tempfile.TemporaryDirectory() as ordner:
            liste = os.path.join(ordner, 'geteilt.txt')
            vorlage = os.path.join(ordner, '0001-a.sql.in')
            with open(liste, 'w') as f:
                f.write('0009-fehlt notiz id\n')
            with open(vorlage, 'w') as f:
                f.write(VORLAGE.replace(schema.MARKE + '\n', ''))
            r = self.lauf(liste, [vorlage], os.path.join(ordner, 'aus'))
            self.assertEqual(r.returncode, 1)
            self.assertIn('0009-fehlt', r.stderr)


if __name__ == '__main__':
    unittest.main()
