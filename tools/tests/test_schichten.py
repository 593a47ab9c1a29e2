#!/usr/bin/env python3
"""The layer check on a made-up tree: each kind of wrong include is found and
named, a clean tree passes, tests are not checked."""
import os
import subprocess
import sys
import tempfile
import unittest

WERKZEUG = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'schichten.py')

SAUBER = {
    'rechenkern/oeffentlich/rechenkern_puffer.h': '',
    'rechenkern/laufzeit/draht.hpp': '',
    'rechenkern/quelle/text.hpp': '#include "kern_typen.hpp"\n',
    'rechenkern/quelle.cpp': '#include "quelle/text.hpp"\n#include "draht.hpp"\n#include <string>\n',
    'gen/rechenkern/intern/kern_typen.hpp': '',
    'gen/rechenkern/oeffentlich/rechenkern.h': '#include "rechenkern_puffer.h"\n',
    'kern/Rechenkern/oeffentlich/Werte.hpp': '',
    'kern/Rechenkern/KernelConverter.hpp': '#include "rechenkern_puffer.h"\n',
    'gen/bindung/oeffentlich/Rechenkern.hpp': '#include "Werte.hpp"\n',
    'gen/bindung/intern/Rechenkern_aufrufe.cpp': '#include "rechenkern.h"\n#include "KernelConverter.hpp"\n',
    'kern/LesewerftKern/Meldung.cpp': '#include "Rechenkern.hpp"\n#include "Meldung.hpp"\n#include <QString>\n',
    'kern/LesewerftKern/Meldung.hpp': '',
    'kern/LesewerftKern/tests/test_meldung.cpp': '#include "kern_typen.hpp"\n#include "draht.hpp"\n',
    'app/Quellen/Fenster.hpp': '#include "Meldung.hpp"\n',
}


def lauf(dateien):
    with tempfile.TemporaryDirectory() as wurzel:
        for name, inhalt in dateien.items():
            pfad = os.path.join(wurzel, name)
            os.makedirs(os.path.dirname(pfad), exist_ok=True)
            with open(pfad, 'w', encoding='utf-8') as f:
                f.write(inhalt)
        r = subprocess.run([sys.executable, WERKZEUG, '--wurzel', wurzel,
                            '--generiert', os.path.join(wurzel, 'gen')], capture_output=True, text=True)
        return r.returncode, r.stdout


class Schichten(unittest.TestCase):
    def test_sauberer_baum_besteht(self):
        code, aus = lauf(SAUBER)
        self.assertEqual(code, 0, aus)

    def test_jede_falsche_richtung_wird_benannt(self):
        faelle = [
            ('core includes a kernel internal', 'kern/LesewerftKern/Meldung.cpp', 'kern_typen.hpp',
             'kern/LesewerftKern/Meldung.cpp:4: the LesewerftKern layer includes "kern_typen.hpp" of the '
             'rechenkern layer, which lies below the layer beneath it'),
            ('core skips the binding', 'kern/LesewerftKern/Meldung.cpp', 'rechenkern.h',
             'lies below the layer beneath it'),
            ('core includes a private binding header', 'kern/LesewerftKern/Meldung.cpp', 'KernelConverter.hpp',
             'the LesewerftKern layer includes "KernelConverter.hpp", a private header of the Rechenkern layer'),
            ('binding includes a kernel internal', 'gen/bindung/intern/Rechenkern_aufrufe.cpp', 'draht.hpp',
             'a private header of the rechenkern layer'),
            ('kernel includes the binding', 'rechenkern/quelle.cpp', 'Rechenkern.hpp',
             'rechenkern/quelle.cpp:4: the rechenkern layer includes "Rechenkern.hpp" of the Rechenkern layer '
             'above it'),
            ('binding includes the core', 'kern/Rechenkern/KernelConverter.hpp', 'Meldung.hpp',
             'of the LesewerftKern layer above it'),
            ('core includes the application', 'kern/LesewerftKern/Meldung.hpp', 'Quellen/Fenster.hpp',
             'of the app layer above it'),
            ('public header leaks a private one', 'gen/bindung/oeffentlich/Rechenkern.hpp', 'KernelConverter.hpp',
             'a public header of the Rechenkern layer includes its private "KernelConverter.hpp"'),
        ]
        for was, datei, ziel, erwartet in faelle:
            with self.subTest(was):
                dateien = dict(SAUBER)
                dateien[datei] = dateien[datei] + '\n' * (3 - dateien[datei].count('\n')) + \
                    '#include "%s"\n' % ziel
                code, aus = lauf(dateien)
                self.assertEqual(code, 1, aus)
                self.assertIn(erwartet, aus)
                self.assertIn('1 includes go against the layers', aus)


if __name__ == '__main__':
    unittest.main()
