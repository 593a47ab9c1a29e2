#!/usr/bin/env python3
"""The generator on small descriptions: several objects are counted from the
description, and names that would clash in the generated code are refused
with a message that says which."""
import os
import subprocess
import sys
import tempfile
import unittest

GENERATOR = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'schnittstelle.py')

KOPF = '''contract 3

module probe
fn eins(x: i32) -> i32
'''

ZWEI = KOPF + '''
object Uhr
  constructor neu()
  method zeit() -> i64

object Kasse
  constructor leer()
  constructor mit(betrag: i64) raises Kassenfehler
  method zahle(betrag: i64)

error Kassenfehler
  Leer
'''


def lauf(idl, *args, gebaut=''):
    with tempfile.TemporaryDirectory() as ordner:
        pfad = os.path.join(ordner, 'schnittstelle.idl')
        with open(pfad, 'w', encoding='utf-8') as f:
            f.write(idl)
        liste = os.path.join(ordner, 'gebaut.txt')
        with open(liste, 'w', encoding='utf-8') as f:
            f.write(gebaut)
        r = subprocess.run([sys.executable, GENERATOR, '--idl', pfad, '--gebaut', liste] + list(args),
                           capture_output=True, text=True)
        return r.returncode, r.stdout + r.stderr


class Schnittstelle(unittest.TestCase):
    def test_zaehlt_mehrere_objekte_aus_der_beschreibung(self):
        code, aus = lauf(ZWEI, '--zaehle', '--erwarte', 'functions=1,objects=2,checksums=6,errors=1')
        self.assertEqual(code, 0, aus)
        # 6 call entries and 6 checksum entries, clone and free of two
        # objects, the contract version and 4 buffer entries.
        self.assertIn('symbols      21', aus)
        code, aus = lauf(ZWEI, '--zaehle', '--erwarte', 'objects=1')
        self.assertEqual(code, 1, aus)
        self.assertIn('objects       2 (expected 1)', aus)

    def test_exporte_und_offene_je_objekt(self):
        code, aus = lauf(ZWEI, '--exporte', '--offen', gebaut='eins\nKasse.leer\n')
        self.assertEqual(code, 0, aus)
        for name in ('rechenkern_fn_clone_uhr', 'rechenkern_fn_free_kasse', 'rechenkern_fn_constructor_kasse_mit',
                     'rechenkern_checksum_method_uhr_zeit'):
            self.assertIn(name, aus.split())
        self.assertIn('uhr.neu (constructor)', aus)
        self.assertIn('kasse.mit (constructor)', aus)
        self.assertNotIn('kasse.leer', aus)

    def test_gebaut_kennt_jeden_konstruktor(self):
        code, aus = lauf(ZWEI, '--offen', gebaut='Uhr.alt\n')
        self.assertEqual(code, 1)
        self.assertIn('gebaut.txt names unknown functions: Uhr.alt', aus)

    def test_zusammenstoesse_werden_abgelehnt(self):
        faelle = [
            ('object twice', KOPF + 'object Uhr\n  constructor neu()\nobject Uhr\n  constructor alt()\n',
             'object Uhr is described twice'),
            ('object named like a type', KOPF + 'object Stand\n  constructor neu()\nrecord Stand\n  x: i32\n',
             'object Stand has the name of a record'),
            ('objects alike but for case', KOPF + 'object Uhr\n  constructor neu()\nobject UHR\n  constructor neu()\n',
             'objects Uhr and UHR give the same entry names (rechenkern_fn_clone_uhr)'),
            ('object without constructor', KOPF + 'object Uhr\n  method zeit() -> i64\n',
             'object Uhr has no constructor'),
            ('method twice', KOPF + 'object Uhr\n  constructor neu()\n  method zeit() -> i64\n  method zeit()\n',
             'Uhr.zeit is described twice'),
            ('constructor named like a method', KOPF + 'object Uhr\n  constructor zeit()\n  method zeit()\n',
             'Uhr.zeit is described twice'),
            ('method named like the class\'s own', KOPF + 'object Uhr\n  constructor neu()\n  method clone_handle()\n',
             'Uhr.clone_handle clashes with the binding class\'s own cloneHandle()'),
            ('protocol name taken', KOPF + 'object Uhr\n  constructor neu()\nrecord UhrProtocol\n  x: i32\n',
             'object Uhr needs the name UhrProtocol for its protocol, which is taken'),
            ('object name not a type name', KOPF + 'object uhr\n  constructor neu()\n',
             'bad object line'),
            ('method outside an object', KOPF + '  method zeit()\n',
             'constructor or method outside an object'),
        ]
        for was, idl, meldung in faelle:
            with self.subTest(was):
                code, aus = lauf(idl, '--zaehle')
                self.assertEqual(code, 1, aus)
                self.assertIn(meldung, aus)


if __name__ == '__main__':
    unittest.main()
