#!/usr/bin/env python3
"""Generates both sides of the compute kernel's call boundary from one file.

Reads the interface description (rechenkern/schnittstelle.idl) and the list of
kernel functions that are built (rechenkern/gebaut.txt) and writes, into one
include folder per layer and side of the output folder:

  rechenkern/oeffentlich/   what the kernel shows its callers
    rechenkern.h              C declarations of every exported entry
  rechenkern/intern/        the kernel's own
    kern_typen.hpp            kernel value types, functions and objects
    kern_draht.hpp/.cpp       the kernel's strict readers and its writers
    kern_eintritt.cpp         the exported call entries and checksum entries
    kern_offen.cpp            "not built yet" bodies of the functions not built
  bindung/oeffentlich/      what the binding shows the core and the application
    Rechenkern.hpp            value types, equality, hashing, functions, objects
  bindung/intern/           the binding's own
    Rechenkern_wandler.hpp    converters of the records and enums
    Rechenkern_werte.cpp      converters, equality, hashing, descriptions
    Rechenkern_aufrufe.cpp    binding functions, object classes, checksum table
  tests/
    Rechenkern_muster.hpp     a sample value of every type, for the boundary tests

The description may hold any number of objects; every count is taken from it.
Files whose content did not change are not rewritten, so a build only
recompiles what the description really changed.

Options: --zaehle prints the counts (with --erwarte it fails unless they are
the given figures); --offen lists the kernel functions that are not built
yet; --exporte lists the names the kernel library exports.
"""
import argparse
import os
import re
import sys

PRIM = {
    'bool': ('bool', 'std::int8_t'),
    'u8': ('std::uint8_t', 'std::uint8_t'),
    'u16': ('std::uint16_t', 'std::uint16_t'),
    'u32': ('std::uint32_t', 'std::uint32_t'),
    'u64': ('std::uint64_t', 'std::uint64_t'),
    'i8': ('std::int8_t', 'std::int8_t'),
    'i16': ('std::int16_t', 'std::int16_t'),
    'i32': ('std::int32_t', 'std::int32_t'),
    'i64': ('std::int64_t', 'std::int64_t'),
    'f32': ('float', 'float'),
    'f64': ('double', 'double'),
}

# Every count the generator reports is taken from the description itself; a
# check of the figures the boundary promises passes them with --erwarte.


# ---------------------------------------------------------------- parsing

class Typ:
    def __init__(self, art, *teile):
        self.art = art          # prim string bytes list opt map named
        self.teile = teile

    def kanon(self):
        a = self.art
        if a in ('prim', 'named'):
            return self.teile[0]
        if a in ('string', 'bytes'):
            return a
        if a == 'list':
            return 'list<%s>' % self.teile[0].kanon()
        if a == 'opt':
            return 'optional<%s>' % self.teile[0].kanon()
        return 'map<%s,%s>' % (self.teile[0].kanon(), self.teile[1].kanon())

    def ist_skalar(self):
        return self.art == 'prim'

    def benannte(self):
        if self.art == 'named':
            yield self.teile[0]
        for t in self.teile:
            if isinstance(t, Typ):
                yield from t.benannte()

    def zusammengesetzte(self):
        if self.art in ('list', 'opt', 'map', 'bytes'):
            yield self.kanon()
        for t in self.teile:
            if isinstance(t, Typ):
                yield from t.zusammengesetzte()


def lies_typ(text):
    text = text.strip()
    m = re.match(r'^(list|optional)<(.*)>$', text)
    if m:
        inner = lies_typ(m.group(2))
        return Typ('list' if m.group(1) == 'list' else 'opt', inner)
    m = re.match(r'^map<(\w+),(.*)>$', text)
    if m:
        return Typ('map', lies_typ(m.group(1)), lies_typ(m.group(2)))
    if text in PRIM:
        return Typ('prim', text)
    if text == 'string':
        return Typ('string')
    if text == 'bytes':
        return Typ('bytes')
    if re.match(r'^[A-Z]\w*$', text):
        return Typ('named', text)
    raise SystemExit('unknown type: %r' % text)


def teile_argumente(text):
    """Splits 'a: T, b: map<K,V>' at top-level commas."""
    teile, tiefe, aktuell = [], 0, ''
    for ch in text:
        if ch == '<':
            tiefe += 1
        elif ch == '>':
            tiefe -= 1
        if ch == ',' and tiefe == 0:
            teile.append(aktuell)
            aktuell = ''
        else:
            aktuell += ch
    if aktuell.strip():
        teile.append(aktuell)
    return [t.strip() for t in teile]


def lies_felder(text):
    felder = []
    for teil in teile_argumente(text):
        if ':' in teil:
            name, typ = teil.split(':', 1)
            felder.append((name.strip(), lies_typ(typ)))
        else:
            felder.append(('', lies_typ(teil)))
    return felder


class Funktion:
    def __init__(self, modul, name, args, ergebnis, fehler, art='fn', objekt=None):
        self.modul, self.name, self.args = modul, name, args
        self.ergebnis, self.fehler, self.art = ergebnis, fehler, art
        self.objekt = objekt         # name of the object of a method or constructor

    def gebaut_name(self):
        """The name under which rechenkern/gebaut.txt lists it."""
        return '%s.%s' % (self.objekt, self.name) if self.objekt else self.name


class Objekt:
    """A kernel object reached through a u64 handle."""

    def __init__(self, name):
        self.name = name
        self.konstruktoren = []
        self.methoden = []

    def aufrufe(self):
        """Its call entries in start-check order: the methods, then the constructors."""
        return self.methoden + self.konstruktoren


SIG = re.compile(r'^(fn|constructor|method) (\w+)\((.*)\)\s*(?:->\s*(.+?))?\s*(?:raises (\w+))?$')


class Schnittstelle:
    def __init__(self, pfad):
        self.vertrag = None
        self.funktionen = []
        self.objekte = []            # in the order of the description
        self.typen = []              # (art, name, eintraege)
        zustand = {'modul': None, 'aktuell': None}
        for nr, zeile in enumerate(open(pfad, encoding='utf-8'), 1):
            zeile = zeile.rstrip('\n')
            if not zeile.strip() or zeile.lstrip().startswith('#'):
                continue
            try:
                self._zeile(zeile, zustand)
            except SystemExit as e:
                raise SystemExit('%s:%d: %s' % (pfad, nr, e))
        self.namen = {n: (a, e) for a, n, e in self.typen}
        self._pruefe()

    def _zeile(self, zeile, z):
        if zeile.startswith('contract '):
            self.vertrag = int(zeile.split()[1])
        elif zeile.startswith('module '):
            z['modul'] = zeile.split()[1]
            z['aktuell'] = None
        elif zeile.startswith('fn '):
            self.funktionen.append(self._signatur(zeile, z['modul']))
        elif zeile.startswith('object '):
            teile = zeile.split()
            if len(teile) != 2 or not re.match(r'^[A-Z]\w*$', teile[1]):
                raise SystemExit('bad object line: %r (object NAME, NAME in UpperCamel)' % zeile)
            objekt = Objekt(teile[1])
            self.objekte.append(objekt)
            z['aktuell'] = ('object', objekt)
        elif zeile.startswith('  constructor ') or zeile.startswith('  method '):
            if not z['aktuell'] or z['aktuell'][0] != 'object':
                raise SystemExit('constructor or method outside an object')
            objekt = z['aktuell'][1]
            f = self._signatur(zeile.strip(), objekt.name.lower(), objekt.name)
            (objekt.konstruktoren if f.art == 'constructor' else objekt.methoden).append(f)
        elif re.match(r'^(record|enum|error) \w+$', zeile):
            art, name = zeile.split()
            eintrag = (art, name, [])
            self.typen.append(eintrag)
            z['aktuell'] = eintrag
        elif zeile.startswith('  '):
            if not z['aktuell'] or z['aktuell'][0] == 'object':
                raise SystemExit('indented line outside a type')
            art, name, eintraege = z['aktuell']
            inhalt = zeile.strip()
            if art == 'record':
                m = re.match(r'^(\w+):\s*(.+?)(\s*=\s*default)?$', inhalt)
                if not m:
                    raise SystemExit('bad field: %r' % inhalt)
                eintraege.append((m.group(1), lies_typ(m.group(2)), bool(m.group(3))))
            else:
                m = re.match(r'^([A-Z]\w*)(?:\((.*)\))?$', inhalt)
                if not m:
                    raise SystemExit('bad case: %r' % inhalt)
                eintraege.append((m.group(1), lies_felder(m.group(2)) if m.group(2) else []))
        else:
            raise SystemExit('cannot read line: %r' % zeile)

    @staticmethod
    def _signatur(zeile, modul, objekt=None):
        m = SIG.match(zeile)
        if not m:
            raise SystemExit('bad signature: %r' % zeile)
        art, name, args, erg, fehler = m.groups()
        return Funktion(modul, name, lies_felder(args) if args.strip() else [],
                        lies_typ(erg) if erg else None, fehler, art, objekt)

    def _pruefe(self):
        if self.vertrag is None:
            raise SystemExit('no contract version')
        # Call order of the start check: modules alphabetically, names in byte order.
        schluessel = [(f.modul.encode(), f.name.encode()) for f in self.funktionen]
        if schluessel != sorted(schluessel):
            raise SystemExit('functions are not in module and byte order')
        if len(set(f.name for f in self.funktionen)) != len(self.funktionen):
            raise SystemExit('a function name repeats')
        if len(self.namen) != len(self.typen):
            raise SystemExit('a type name repeats')
        self._pruefe_objekte()
        for t in self.alle_typausdruecke():
            for n in t.benannte():
                if n not in self.namen:
                    raise SystemExit('unknown type %s' % n)
        for f in self.alle_aufrufe():
            if f.fehler and self.namen.get(f.fehler, ('',))[0] != 'error':
                raise SystemExit('%s raises %s, which is no error enum' % (f.name, f.fehler))

    def _pruefe_objekte(self):
        """Refuses objects whose generated names would clash."""
        gesehen, eintraege = {}, {}
        for o in self.objekte:
            if o.name in gesehen:
                raise SystemExit('object %s is described twice' % o.name)
            gesehen[o.name] = o
            if o.name in self.namen:
                raise SystemExit('object %s has the name of a %s' % (o.name, self.namen[o.name][0]))
            # Entry names hold the object's name in lower case.
            klein = o.name.lower()
            if klein in eintraege:
                raise SystemExit('objects %s and %s give the same entry names (rechenkern_fn_clone_%s)'
                                 % (eintraege[klein], o.name, klein))
            eintraege[klein] = o.name
            if not o.konstruktoren:
                raise SystemExit('object %s has no constructor' % o.name)
            namen = set()
            for f in o.aufrufe():
                if f.name in namen:
                    raise SystemExit('%s.%s is described twice' % (o.name, f.name))
                namen.add(f.name)
                if kamel(f.name) in ('handle', 'cloneHandle'):
                    raise SystemExit('%s.%s clashes with the binding class\'s own %s()'
                                     % (o.name, f.name, kamel(f.name)))
        for o in self.objekte:
            protokoll = o.name + 'Protocol'
            if protokoll in self.namen or protokoll in gesehen:
                raise SystemExit('object %s needs the name %s for its protocol, which is taken'
                                 % (o.name, protokoll))

    def alle_aufrufe(self):
        """Every call entry in start-check order: the functions, then each object's."""
        yield from self.funktionen
        for o in self.objekte:
            yield from o.aufrufe()

    def alle_typausdruecke(self):
        for f in self.alle_aufrufe():
            for _, t in f.args:
                yield t
            if f.ergebnis:
                yield f.ergebnis
        for art, _, eintraege in self.typen:
            for e in eintraege:
                if art == 'record':
                    yield e[1]
                else:
                    for _, t in e[1]:
                        yield t

    def hat_felder(self, name):
        art, eintraege = self.namen[name]
        if art == 'record':
            return False
        return art == 'error' or any(f for _, f in eintraege)

    def zaehlung(self):
        zus = set()
        for t in self.alle_typausdruecke():
            zus.update(t.zusammengesetzte())
        aufrufe = list(self.alle_aufrufe())
        return {
            'functions': len(self.funktionen),
            'records': sum(1 for a, _, _ in self.typen if a == 'record'),
            'enums': sum(1 for a, _, _ in self.typen if a != 'record'),
            'errors': sum(1 for a, _, _ in self.typen if a == 'error'),
            'objects': len(self.objekte),
            'checksums': len(aufrufe),
            'compound': len(zus),
            'symbols': len(exportnamen(self)),
        }

    def geordnete_typen(self):
        """Types ordered so that each is defined after the types it holds."""
        fertig, reihe, besucht = set(), [], set()

        def besuche(name):
            if name in fertig:
                return
            if name in besucht:
                raise SystemExit('types hold each other: %s' % name)
            besucht.add(name)
            art, eintraege = self.namen[name]
            typen = [e[1] for e in eintraege] if art == 'record' else [t for _, f in eintraege for _, t in f]
            for t in typen:
                for n in t.benannte():
                    besuche(n)
            fertig.add(name)
            reihe.append(name)

        for _, name, _ in self.typen:
            besuche(name)
        return reihe

    # ------------------------------------------------------------ checksums

    def _typdefinition(self, name):
        art, eintraege = self.namen[name]
        if art == 'record':
            inhalt = ';'.join('%s:%s' % (n, t.kanon()) for n, t, _ in eintraege)
        else:
            inhalt = ';'.join('%s(%s)' % (c, ','.join('%s:%s' % (n, t.kanon()) for n, t in f))
                              for c, f in eintraege)
        return '%s %s{%s}' % (art, name, inhalt)

    def pruefsumme(self, f):
        kopf = '%s:%s.%s(%s)->%s!%s' % (
            f.art, f.modul, f.name, ','.join('%s:%s' % (n, t.kanon()) for n, t in f.args),
            f.ergebnis.kanon() if f.ergebnis else '', f.fehler or '')
        erreichbar, offen = set(), [t for _, t in f.args] + ([f.ergebnis] if f.ergebnis else [])
        if f.fehler:
            offen.append(Typ('named', f.fehler))
        while offen:
            t = offen.pop()
            for n in t.benannte():
                if n in erreichbar:
                    continue
                erreichbar.add(n)
                art, eintraege = self.namen[n]
                if art == 'record':
                    offen.extend(e[1] for e in eintraege)
                else:
                    offen.extend(t2 for _, fl in eintraege for _, t2 in fl)
        text = kopf + '|' + '|'.join(self._typdefinition(n) for n in sorted(erreichbar))
        h = 0xcbf29ce484222325
        for b in text.encode('utf-8'):
            h = ((h ^ b) * 0x100000001b3) & 0xFFFFFFFFFFFFFFFF
        return (h ^ (h >> 16) ^ (h >> 32) ^ (h >> 48)) & 0xFFFF


# ---------------------------------------------------------------- naming

def kamel(s):
    teile = s.split('_')
    return teile[0] + ''.join(t[:1].upper() + t[1:] for t in teile[1:])


def fallname_bindung(art, name):
    return name if art == 'error' else name[:1].lower() + name[1:]


def eintrittsname(f, objekt=None):
    if f.art == 'fn':
        return 'rechenkern_fn_func_' + f.name
    return 'rechenkern_fn_%s_%s_%s' % (f.art, objekt.lower(), f.name)


def pruefsummenname(f, objekt=None):
    if f.art == 'fn':
        return 'rechenkern_checksum_func_' + f.name
    return 'rechenkern_checksum_%s_%s_%s' % (f.art, objekt.lower(), f.name)


class Seite:
    """Spelling of types on one side of the boundary."""

    def __init__(self, ns, bindung):
        self.ns, self.bindung = ns, bindung

    def cpp(self, t):
        a = t.art
        if a == 'prim':
            return PRIM[t.teile[0]][0]
        if a == 'string':
            return 'std::string'
        if a == 'bytes':
            return 'std::vector<std::uint8_t>'
        if a == 'list':
            return 'std::vector<%s>' % self.cpp(t.teile[0])
        if a == 'opt':
            return 'std::optional<%s>' % self.cpp(t.teile[0])
        if a == 'map':
            return 'std::map<%s, %s>' % (self.cpp(t.teile[0]), self.cpp(t.teile[1]))
        return '::%s::%s' % (self.ns, t.teile[0])

    def param(self, t):
        return self.cpp(t) if t.ist_skalar() else 'const %s&' % self.cpp(t)

    def feld(self, n):
        return kamel(n) if self.bindung else n

    def fall(self, art, n):
        return fallname_bindung(art, n) if self.bindung else n

    def funktion(self, n):
        return kamel(n) if self.bindung else n


def c_form(t):
    """Form of a value as an argument or result of a C entry."""
    if t is None:
        return 'void'
    if t.art == 'prim':
        return PRIM[t.teile[0]][1]
    return 'KernelBuffer'


# ---------------------------------------------------------------- output

KOPF = '// Generated by tools/schnittstelle.py from rechenkern/schnittstelle.idl. Do not edit.\n'


def c_kopf(s):
    z = [KOPF, '#ifndef RECHENKERN_H', '#define RECHENKERN_H', '',
         '#include "rechenkern_puffer.h"', '', '#ifdef __cplusplus', 'extern "C" {', '#endif', '']
    for f in s.alle_aufrufe():
        obj = f.objekt
        args = []
        if f.art == 'method':
            args.append('uint64_t object_handle')
        args += ['%s %s' % (c_form(t), n) for n, t in f.args]
        args.append('KernelCallStatus* call_status')
        erg = 'uint64_t' if f.art == 'constructor' else c_form(f.ergebnis)
        z.append('RECHENKERN_EXPORT %s %s(%s);' % (erg.replace('std::', ''), eintrittsname(f, obj),
                                                   ', '.join(a.replace('std::', '') for a in args)))
    for objekt in s.objekte:
        o = objekt.name.lower()
        z.append('RECHENKERN_EXPORT uint64_t rechenkern_fn_clone_%s(uint64_t object_handle, KernelCallStatus* call_status);' % o)
        z.append('RECHENKERN_EXPORT void rechenkern_fn_free_%s(uint64_t object_handle, KernelCallStatus* call_status);' % o)
    z.append('')
    for f in s.alle_aufrufe():
        obj = f.objekt
        z.append('RECHENKERN_EXPORT uint16_t %s(void);' % pruefsummenname(f, obj))
    z += ['', '#ifdef __cplusplus', '}', '#endif', '', '#endif', '']
    return '\n'.join(z)


def typdefinitionen(s, seite):
    z = []
    ns = seite.ns
    # Forward declarations let lists hold types defined later.
    for name in s.geordnete_typen():
        art, _ = s.namen[name]
        if art == 'record' or s.hat_felder(name):
            z.append('struct %s;' % name)
    z.append('')
    for name in s.geordnete_typen():
        art, eintraege = s.namen[name]
        if art == 'record':
            z.append('struct %s {' % name)
            for n, t, _ in eintraege:
                z.append('    %s %s{};' % (seite.cpp(t), seite.feld(n)))
            z.append('};')
        elif not s.hat_felder(name):
            z.append('enum class %s : std::int32_t {' % name)
            for i, (c, _) in enumerate(eintraege, 1):
                z.append('    %s = %d,' % (seite.fall(art, c), i))
            z.append('};')
        else:
            # The cases are defined outside the enum: a nested struct with
            # member initialisers is not default-constructible inside its
            # enclosing class, which std::variant needs.
            faelle = []
            for c, felder in eintraege:
                cn = seite.fall(art, c)
                faelle.append(cn)
                inhalt = ' '.join('%s %s{};' % (seite.cpp(t), seite.feld(n) if n else 'wert')
                                  for n, t in felder)
                z.append('struct %s_%s {%s};' % (name, cn, (' ' + inhalt + ' ') if inhalt else ''))
            basis = ' : public std::exception' if art == 'error' else ''
            z.append('struct %s%s {' % (name, basis))
            for cn in faelle:
                z.append('    using %s = %s_%s;' % (cn, name, cn))
            z.append('    using Fall = std::variant<%s>;' % ', '.join(faelle))
            z.append('    Fall fall;')
            if art == 'error':
                z.append('    %s(Fall f);' % name)
                z.append('    const char* what() const noexcept override { return beschreibung_.c_str(); }')
                z.append('    const std::string& beschreibung() const noexcept { return beschreibung_; }')
                z.append('  private:')
                z.append('    std::string beschreibung_;')
            z.append('};')
        z.append('')
    return z


def kern_typen(s, gebaut):
    seite = Seite('rechenkern', False)
    z = [KOPF, '#pragma once', '', '#include <cstdint>', '#include <exception>', '#include <map>',
         '#include <memory>', '#include <optional>', '#include <string>', '#include <variant>',
         '#include <vector>', '', 'namespace rechenkern {', '']
    z += typdefinitionen(s, seite)
    z.append('// Kernel functions, one definition each in the source of their module.')
    modul = None
    for f in s.funktionen:
        if f.modul != modul:
            modul = f.modul
            z.append('')
            z.append('// %s' % modul)
        z.append('%s %s(%s);' % (seite.cpp(f.ergebnis) if f.ergebnis else 'void', f.name,
                                 ', '.join('%s %s' % (seite.param(t), n) for n, t in f.args)))
    for objekt in s.objekte:
        name, methoden = objekt.name, objekt.methoden
        z += ['', '// A kernel object; its implementation lives in the source of its module.',
              'class %s {' % name, '  public:', '    virtual ~%s() = default;' % name]
        for kon in objekt.konstruktoren:
            z.append('    static std::unique_ptr<%s> %s(%s);' % (
                name, kon.name, ', '.join('%s %s' % (seite.param(t), n) for n, t in kon.args)))
        for m in methoden:
            z.append('    virtual %s %s(%s) = 0;' % (
                seite.cpp(m.ergebnis) if m.ergebnis else 'void', m.name,
                ', '.join('%s %s' % (seite.param(t), n) for n, t in m.args)))
        z.append('};')
    z += ['', '}  // namespace rechenkern', '']
    return '\n'.join(z)


def draht_lese_ausdruck(seite, t, leser):
    return '::rechenkern::draht::Wandler<%s>::lies(%s)' % (seite.cpp(t), leser)


def kern_draht_hpp(s):
    seite = Seite('rechenkern', False)
    z = [KOPF, '#pragma once', '', '#include "draht.hpp"', '#include "kern_typen.hpp"', '',
         'namespace rechenkern::draht {', '']
    for name in s.geordnete_typen():
        z.append('template <> struct Wandler<::rechenkern::%s> {' % name)
        z.append('    static ::rechenkern::%s lies(Leser& l);' % name)
        z.append('    static void schreibe(Schreiber& s, const ::rechenkern::%s& v);' % name)
        z.append('};')
    z += ['', '}  // namespace rechenkern::draht', '']
    return '\n'.join(z)


def beschreibung_code(s, seite, name, modulname, feld_text):
    """Body of the debug rendering of an error enum value held in `fall`."""
    art, eintraege = s.namen[name]
    z = ['    std::string t = "%s.%s.";' % (modulname, name)]
    z.append('    switch (fall.index()) {')
    for i, (c, felder) in enumerate(eintraege):
        cn = seite.fall(art, c)
        z.append('    case %d: {' % i)
        z.append('        [[maybe_unused]] const auto& c = std::get<%d>(fall);' % i)
        z.append('        t += "%s";' % c)
        if felder:
            teile = []
            for n, t in felder:
                fn = seite.feld(n) if n else 'wert'
                vorsatz = ('%s: ' % seite.feld(n)) if n else ''
                teile.append('std::string("%s") + %s(c.%s)' % (vorsatz, feld_text, fn))
            z.append('        t += "(" + %s + ")";' % ' + ", " + '.join(teile))
        z.append('        break;')
        z.append('    }')
    z.append('    }')
    z.append('    return t;')
    return z


def kern_draht_cpp(s):
    seite = Seite('rechenkern', False)
    z = [KOPF, '#include "kern_draht.hpp"', '', 'namespace rechenkern::draht {', '']
    for name in s.geordnete_typen():
        art, eintraege = s.namen[name]
        q = '::rechenkern::' + name
        if art == 'record':
            z.append('%s Wandler<%s>::lies(Leser& l) {' % (q, q))
            z.append('    %s v;' % q)
            for n, t, _ in eintraege:
                z.append('    v.%s = %s;' % (n, draht_lese_ausdruck(seite, t, 'l')))
            z.append('    return v;')
            z.append('}')
            z.append('void Wandler<%s>::schreibe(Schreiber& s, const %s& v) {' % (q, q))
            for n, t, _ in eintraege:
                z.append('    Wandler<%s>::schreibe(s, v.%s);' % (seite.cpp(t), n))
            z.append('}')
        elif not s.hat_felder(name):
            z.append('%s Wandler<%s>::lies(Leser& l) {' % (q, q))
            z.append('    return static_cast<%s>(l.fallindex(%d, "%s"));' % (q, len(eintraege), name))
            z.append('}')
            z.append('void Wandler<%s>::schreibe(Schreiber& s, const %s& v) {' % (q, q))
            z.append('    s.i32(static_cast<std::int32_t>(v));')
            z.append('}')
        else:
            z.append('%s Wandler<%s>::lies(Leser& l) {' % (q, q))
            z.append('    switch (l.fallindex(%d, "%s")) {' % (len(eintraege), name))
            for i, (c, felder) in enumerate(eintraege, 1):
                z.append('    case %d: {' % i)
                z.append('        %s::%s c;' % (q, c))
                for n, t in felder:
                    z.append('        c.%s = %s;' % (n or 'wert', draht_lese_ausdruck(seite, t, 'l')))
                z.append('        return %s{%s::Fall{std::move(c)}};' % (q, q))
                z.append('    }')
            z.append('    }')
            z.append('    throw Unlesbar("unknown case");')
            z.append('}')
            z.append('void Wandler<%s>::schreibe(Schreiber& s, const %s& v) {' % (q, q))
            z.append('    s.i32(static_cast<std::int32_t>(v.fall.index() + 1));')
            z.append('    switch (v.fall.index()) {')
            for i, (c, felder) in enumerate(eintraege):
                z.append('    case %d: {' % i)
                z.append('        [[maybe_unused]] const auto& c = std::get<%d>(v.fall);' % i)
                for n, t in felder:
                    z.append('        Wandler<%s>::schreibe(s, c.%s);' % (seite.cpp(t), n or 'wert'))
                z.append('        break;')
                z.append('    }')
            z.append('    }')
            z.append('}')
        z.append('')
    z += ['}  // namespace rechenkern::draht', '', 'namespace rechenkern {', '']
    for name in s.geordnete_typen():
        art, _ = s.namen[name]
        if art != 'error':
            continue
        z.append('%s::%s(Fall f) : fall(std::move(f)) {' % (name, name))
        z.append('    beschreibung_ = [this] {')
        z += ['    ' + x for x in beschreibung_code(s, seite, name, 'rechenkern', '::rechenkern::draht::als_text')]
        z.append('    }();')
        z.append('}')
        z.append('')
    z += ['}  // namespace rechenkern', '']
    return '\n'.join(z)


def kern_eintritt(s):
    seite = Seite('rechenkern', False)
    z = [KOPF, '#include "rechenkern.h"', '#include "eintritt.hpp"', '#include "kern_draht.hpp"', '',
         'using namespace rechenkern::eintritt;', '']

    def koerper(f, aufruf):
        z2 = []
        for n, t in f.args:
            if not t.ist_skalar():
                z2.append('    Besitz b_%s(p_%s);' % (n, n))
        fehler = '::rechenkern::%s' % f.fehler if f.fehler else 'KeinFehler'
        erg = 'std::uint64_t' if f.art == 'constructor' else c_form(f.ergebnis)
        z2.append('    return rufe<%s, %s>(call_status, [&]() -> %s {' % (erg, fehler, erg))
        werte = []
        for n, t in f.args:
            if t.ist_skalar():
                if t.teile[0] == 'bool':
                    z2.append('        const bool a_%s = hebe_flag(p_%s, "%s");' % (n, n, n))
                else:
                    z2.append('        const auto a_%s = p_%s;' % (n, n))
            elif t.art == 'string':
                z2.append('        const std::string a_%s = b_%s.text();' % (n, n))
            else:
                z2.append('        const auto a_%s = b_%s.hebe<%s>("%s");' % (n, n, seite.cpp(t), n))
            werte.append('a_' + n)
        z2 += aufruf(', '.join(werte))
        z2.append('    });')
        return z2

    def ergebnis_zeilen(f, ausdruck):
        if f.art == 'constructor':
            return ['        return Griff<::rechenkern::%s>::neu(%s);' % (f.objekt, ausdruck)]
        if f.ergebnis is None:
            return ['        %s;' % ausdruck, '        return;']
        t = f.ergebnis
        if t.ist_skalar():
            if t.teile[0] == 'bool':
                return ['        return %s ? 1 : 0;' % ausdruck]
            return ['        return %s;' % ausdruck]
        if t.art == 'string':
            return ['        return senke_text(%s);' % ausdruck]
        return ['        return senke<%s>(%s);' % (seite.cpp(t), ausdruck)]

    for f in s.funktionen:
        args = ['%s p_%s' % (c_form(t), n) for n, t in f.args] + ['KernelCallStatus* call_status']
        z.append('extern "C" %s %s(%s) {' % (c_form(f.ergebnis), eintrittsname(f), ', '.join(args)))
        z += koerper(f, lambda w, f=f: ergebnis_zeilen(f, '::rechenkern::%s(%s)' % (f.name, w)))
        z.append('}')
        z.append('')
    for objekt in s.objekte:
        name = objekt.name
        q = '::rechenkern::' + name
        for m in objekt.methoden:
            args = ['std::uint64_t object_handle'] + ['%s p_%s' % (c_form(t), n) for n, t in m.args] + ['KernelCallStatus* call_status']
            z.append('extern "C" %s %s(%s) {' % (c_form(m.ergebnis), eintrittsname(m, name), ', '.join(args)))
            z.append('    Referenz<%s> objekt(object_handle);' % q)
            z += koerper(m, lambda w, m=m: ergebnis_zeilen(m, 'objekt->%s(%s)' % (m.name, w)))
            z.append('}')
            z.append('')
        for kon in objekt.konstruktoren:
            args = ['%s p_%s' % (c_form(t), n) for n, t in kon.args] + ['KernelCallStatus* call_status']
            z.append('extern "C" std::uint64_t %s(%s) {' % (eintrittsname(kon, name), ', '.join(args)))
            z += koerper(kon, lambda w, kon=kon: ergebnis_zeilen(kon, '%s::%s(%s)' % (q, kon.name, w)))
            z.append('}')
            z.append('')
        o = name.lower()
        z.append('extern "C" std::uint64_t rechenkern_fn_clone_%s(std::uint64_t object_handle, KernelCallStatus*) {' % o)
        z.append('    return Griff<%s>::klone(object_handle);' % q)
        z.append('}')
        z.append('extern "C" void rechenkern_fn_free_%s(std::uint64_t object_handle, KernelCallStatus*) {' % o)
        z.append('    Griff<%s>::gib_frei(object_handle);' % q)
        z.append('}')
        z.append('')
    z.append('extern "C" std::uint32_t rechenkern_contract_version(void) { return %d; }' % s.vertrag)
    for f in s.alle_aufrufe():
        obj = f.objekt
        z.append('extern "C" std::uint16_t %s(void) { return 0x%04x; }' % (pruefsummenname(f, obj), s.pruefsumme(f)))
    z.append('')
    return '\n'.join(z)


def kern_offen(s, gebaut):
    seite = Seite('rechenkern', False)
    z = [KOPF, '// Kernel functions that are not built yet answer every call with a panic',
         '// that names them; nothing here invents a result.', '',
         '#include "eintritt.hpp"', '#include "kern_typen.hpp"', '', 'namespace rechenkern {', '']
    for f in s.funktionen:
        if f.name in gebaut:
            continue
        z.append('%s %s(%s) {' % (seite.cpp(f.ergebnis) if f.ergebnis else 'void', f.name,
                                  ', '.join(seite.param(t) for _, t in f.args)))
        z.append('    throw eintritt::NichtGebaut("%s");' % f.name)
        z.append('}')
    for objekt in s.objekte:
        name = objekt.name
        for kon in objekt.konstruktoren:
            if kon.gebaut_name() in gebaut:
                continue
            z.append('std::unique_ptr<%s> %s::%s(%s) {' % (name, name, kon.name,
                                                           ', '.join(seite.param(t) for _, t in kon.args)))
            z.append('    throw eintritt::NichtGebaut("%s");' % kon.gebaut_name())
            z.append('}')
    z += ['', '}  // namespace rechenkern', '']
    return '\n'.join(z)


# ---------------------------------------------------------------- binding

def bindung_hpp(s):
    seite = Seite('Rechenkern', True)
    z = [KOPF, '#pragma once', '', '#include <cstdint>', '#include <exception>', '#include <functional>',
         '#include <map>', '#include <memory>', '#include <optional>', '#include <string>', '#include <variant>',
         '#include <vector>', '', '#include "KernelBoundaryError.hpp"', '#include "Werte.hpp"', '',
         'namespace Rechenkern {', '']
    z += typdefinitionen(s, seite)
    z.append('// Equality and hashing of every value type.')
    for name in s.geordnete_typen():
        art, eintraege = s.namen[name]
        q = name
        if art == 'record' or s.hat_felder(name):
            z.append('bool operator==(const %s& a, const %s& b);' % (q, q))
        if s.hat_felder(name):
            for c, _ in eintraege:
                cn = '%s::%s' % (q, seite.fall(art, c))
                z.append('bool operator==(const %s& a, const %s& b);' % (cn, cn))
        z.append('void hashe(Hasher& h, const %s& v);' % q)
    z.append('')
    z.append('// Runs the start check once per process and stops the process unless it')
    z.append('// passed. Every call does so first; code that only uses the types may ask.')
    z.append('void ensureRechenkernInitialized();')
    z.append('')
    z.append('// One binding function per kernel function.')
    for f in s.funktionen:
        z.append('%s %s(%s);' % (seite.cpp(f.ergebnis) if f.ergebnis else 'void', seite.funktion(f.name),
                                 ', '.join('%s %s' % (seite.param(t), kamel(n)) for n, t in f.args)))
    for objekt in s.objekte:
        name, methoden = objekt.name, objekt.methoden
        proto = name + 'Protocol'
        z += ['', '// What code that only uses the object relies on, so that a substitute can stand in.',
              'class %s {' % proto, '  public:', '    virtual ~%s() = default;' % proto]
        for m in methoden:
            z.append('    virtual %s %s(%s) = 0;' % (seite.cpp(m.ergebnis) if m.ergebnis else 'void', kamel(m.name),
                                                       ', '.join('%s %s' % (seite.param(t), kamel(n)) for n, t in m.args)))
        z += ['};', '',
              '// The kernel object behind a u64 handle; the handle stands for one reference.',
              'class %s : public %s {' % (name, proto), '  public:',
              '    struct NoHandle {};', '    struct UnsafeFromHandle {};',
              '    %s(UnsafeFromHandle, std::uint64_t handle);' % name,
              '    explicit %s(NoHandle);' % name,
              '    %s(const %s&) = delete;' % (name, name),
              '    %s& operator=(const %s&) = delete;' % (name, name),
              '    ~%s() override;' % name]
        for kon in objekt.konstruktoren:
            z.append('    static std::shared_ptr<%s> %s(%s);' % (name, kamel(kon.name), ', '.join(
                '%s %s' % (seite.param(t), kamel(n)) for n, t in kon.args)))
        z += ['    virtual std::uint64_t cloneHandle() const;',
              '    std::uint64_t handle() const { return handle_; }']
        for m in methoden:
            z.append('    %s %s(%s) override;' % (seite.cpp(m.ergebnis) if m.ergebnis else 'void', kamel(m.name),
                                                  ', '.join('%s %s' % (seite.param(t), kamel(n)) for n, t in m.args)))
        z += ['  private:', '    const std::uint64_t handle_;', '};']
    z += ['', '}  // namespace Rechenkern', '', '// Hashing for standard containers.', '']
    for name in s.geordnete_typen():
        z.append('template <> struct std::hash<Rechenkern::%s> {' % name)
        z.append('    std::size_t operator()(const Rechenkern::%s& v) const noexcept { return Rechenkern::hashWert(v); }' % name)
        z.append('};')
    z.append('')
    return '\n'.join(z)


def bindung_wandler_hpp(s):
    """The converters of the records and enums: the binding's own business."""
    z = [KOPF, '#pragma once', '', '#include "KernelConverter.hpp"', '#include "Rechenkern.hpp"', '',
         'namespace Rechenkern {', '']
    for name in s.geordnete_typen():
        z.append('template <> struct KernelConverter<%s> : BufferForm<%s> {' % (name, name))
        z.append('    static %s read(Reader& r);' % name)
        z.append('    static void write(const %s& v, Writer& w);' % name)
        z.append('};')
    z += ['', '}  // namespace Rechenkern', '']
    return '\n'.join(z)


def bindung_werte(s):
    seite = Seite('Rechenkern', True)
    z = [KOPF, '#include "Rechenkern_wandler.hpp"', '', 'namespace Rechenkern {', '']
    for name in s.geordnete_typen():
        art, eintraege = s.namen[name]
        if art == 'record':
            z.append('bool operator==(const %s& a, const %s& b) {' % (name, name))
            teile = ['gleich(a.%s, b.%s)' % (seite.feld(n), seite.feld(n)) for n, _, _ in eintraege]
            z.append('    return %s;' % ('\n        && '.join(teile) if teile else 'true'))
            z.append('}')
            z.append('void hashe(Hasher& h, const %s& v) {' % name)
            for n, _, _ in eintraege:
                z.append('    hashe(h, v.%s);' % seite.feld(n))
            z.append('}')
            z.append('%s KernelConverter<%s>::read(Reader& r) {' % (name, name))
            z.append('    %s v;' % name)
            for n, t, _ in eintraege:
                z.append('    v.%s = KernelConverter<%s>::read(r);' % (seite.feld(n), seite.cpp(t)))
            z.append('    return v;')
            z.append('}')
            z.append('void KernelConverter<%s>::write(const %s& v, Writer& w) {' % (name, name))
            for n, t, _ in eintraege:
                z.append('    KernelConverter<%s>::write(v.%s, w);' % (seite.cpp(t), seite.feld(n)))
            z.append('}')
        elif not s.hat_felder(name):
            z.append('void hashe(Hasher& h, const %s& v) {' % name)
            z.append('    h.zahl(static_cast<std::uint64_t>(static_cast<std::int32_t>(v) - 1));')
            z.append('}')
            z.append('%s KernelConverter<%s>::read(Reader& r) {' % (name, name))
            z.append('    return static_cast<%s>(r.caseIndex(%d));' % (name, len(eintraege)))
            z.append('}')
            z.append('void KernelConverter<%s>::write(const %s& v, Writer& w) {' % (name, name))
            z.append('    w.i32(static_cast<std::int32_t>(v));')
            z.append('}')
        else:
            for c, felder in eintraege:
                cn = '%s::%s' % (name, seite.fall(art, c))
                z.append('bool operator==([[maybe_unused]] const %s& a, [[maybe_unused]] const %s& b) {' % (cn, cn))
                teile = ['gleich(a.%s, b.%s)' % (seite.feld(n) if n else 'wert', seite.feld(n) if n else 'wert')
                         for n, _ in felder]
                z.append('    return %s;' % (' && '.join(teile) if teile else 'true'))
                z.append('}')
            z.append('bool operator==(const %s& a, const %s& b) { return a.fall == b.fall; }' % (name, name))
            z.append('void hashe(Hasher& h, const %s& v) {' % name)
            z.append('    h.zahl(v.fall.index());')
            z.append('    switch (v.fall.index()) {')
            for i, (c, felder) in enumerate(eintraege):
                z.append('    case %d: {' % i)
                z.append('        [[maybe_unused]] const auto& c = std::get<%d>(v.fall);' % i)
                for n, _ in felder:
                    z.append('        hashe(h, c.%s);' % (seite.feld(n) if n else 'wert'))
                z.append('        break;')
                z.append('    }')
            z.append('    }')
            z.append('}')
            z.append('%s KernelConverter<%s>::read(Reader& r) {' % (name, name))
            z.append('    switch (r.caseIndex(%d)) {' % len(eintraege))
            for i, (c, felder) in enumerate(eintraege, 1):
                cn = '%s::%s' % (name, seite.fall(art, c))
                z.append('    case %d: {' % i)
                z.append('        %s c;' % cn)
                for n, t in felder:
                    z.append('        c.%s = KernelConverter<%s>::read(r);' % (seite.feld(n) if n else 'wert', seite.cpp(t)))
                z.append('        return %s{%s::Fall{std::move(c)}};' % (name, name))
                z.append('    }')
            z.append('    }')
            z.append('    throw KernelBoundaryError(KernelBoundaryError::unexpectedEnumCase);')
            z.append('}')
            z.append('void KernelConverter<%s>::write(const %s& v, Writer& w) {' % (name, name))
            z.append('    w.i32(static_cast<std::int32_t>(v.fall.index() + 1));')
            z.append('    switch (v.fall.index()) {')
            for i, (c, felder) in enumerate(eintraege):
                z.append('    case %d: {' % i)
                z.append('        [[maybe_unused]] const auto& c = std::get<%d>(v.fall);' % i)
                for n, t in felder:
                    z.append('        KernelConverter<%s>::write(c.%s, w);' % (seite.cpp(t), seite.feld(n) if n else 'wert'))
                z.append('        break;')
                z.append('    }')
            z.append('    }')
            z.append('}')
            if art == 'error':
                z.append('%s::%s(Fall f) : fall(std::move(f)) {' % (name, name))
                z.append('    beschreibung_ = [this] {')
                z += ['    ' + x for x in beschreibung_code(s, seite, name, 'Rechenkern', 'beschreibeFeld')]
                z.append('    }();')
                z.append('}')
        z.append('')
    z += ['}  // namespace Rechenkern', '']
    return '\n'.join(z)


def bindung_aufrufe(s):
    seite = Seite('Rechenkern', True)
    z = [KOPF, '#include "Rechenkern_wandler.hpp"', '#include "Aufruf.hpp"', '#include "rechenkern.h"', '',
         'namespace Rechenkern {', '']

    def koerper(f, eintritt, vorne=()):
        z2 = []
        for n, t in f.args:
            z2.append('        auto a_%s = KernelConverter<%s>::lower(%s);' % (n, seite.cpp(t), kamel(n)))
        werte = list(vorne) + ['a_' + n for n, _ in f.args]
        fehler = '&throwLifted<%s>' % f.fehler if f.fehler else 'nullptr'
        # The kernel function's name lets the call tell "not built yet" from a panic.
        aufruf = 'makeKernelCall("%s", %s, [&](KernelCallStatus* callStatus) { return %s(%s); })' % (
            f.gebaut_name(), fehler, eintritt, ', '.join(werte + ['callStatus']))
        if f.art == 'constructor':
            z2.append('        return %s;' % aufruf)
        elif f.ergebnis is None:
            z2.append('        %s;' % aufruf)
        else:
            z2.append('        return KernelConverter<%s>::lift(%s);' % (seite.cpp(f.ergebnis), aufruf))
        if f.fehler:
            return ['    return [&] {'] + z2 + ['    }();']
        return ['    return withoutDeclaredError([&] {'] + z2 + ['    });']

    for f in s.funktionen:
        z.append('%s %s(%s) {' % (seite.cpp(f.ergebnis) if f.ergebnis else 'void', seite.funktion(f.name),
                                  ', '.join('%s %s' % (seite.param(t), kamel(n)) for n, t in f.args)))
        z += koerper(f, eintrittsname(f))
        z.append('}')
        z.append('')
    for objekt in s.objekte:
        name, methoden = objekt.name, objekt.methoden
        o = name.lower()
        z += ['%s::%s(UnsafeFromHandle, std::uint64_t handle) : handle_(handle) {}' % (name, name),
              '%s::%s(NoHandle) : handle_(0) {}' % (name, name),
              '%s::~%s() {' % (name, name),
              '    if (handle_ == 0) return;',
              '    withoutDeclaredError([&] { makeKernelCall(nullptr, [&](KernelCallStatus* status) { rechenkern_fn_free_%s(handle_, status); }); });' % o,
              '}',
              'std::uint64_t %s::cloneHandle() const {' % name,
              '    return withoutDeclaredError([&] { return makeKernelCall(nullptr, [&](KernelCallStatus* status) { return rechenkern_fn_clone_%s(handle_, status); }); });' % o,
              '}']
        for kon in objekt.konstruktoren:
            z += ['std::shared_ptr<%s> %s::%s(%s) {' % (name, name, kamel(kon.name), ', '.join(
                      '%s %s' % (seite.param(t), kamel(n)) for n, t in kon.args)),
                  '    const std::uint64_t handle = [&] {']
            z += ['    ' + x for x in koerper(kon, eintrittsname(kon, name))]
            z += ['    }();', '    return std::make_shared<%s>(UnsafeFromHandle{}, handle);' % name, '}']
        for m in methoden:
            z.append('%s %s::%s(%s) {' % (seite.cpp(m.ergebnis) if m.ergebnis else 'void', name, kamel(m.name),
                                          ', '.join('%s %s' % (seite.param(t), kamel(n)) for n, t in m.args)))
            z.append('    const std::uint64_t referenz = cloneHandle();')
            z += koerper(m, eintrittsname(m, name), vorne=('referenz',))
            z.append('}')
        z.append('')
    z.append('// The start check compares these, in this order, with what the kernel reports.')
    z.append('const ChecksumEntry kChecksums[] = {')
    for f in s.alle_aufrufe():
        obj = f.objekt
        z.append('    {"%s", &%s, 0x%04x},' % (pruefsummenname(f, obj), pruefsummenname(f, obj), s.pruefsumme(f)))
    z.append('};')
    z.append('const std::size_t kChecksumCount = sizeof(kChecksums) / sizeof(kChecksums[0]);')
    z.append('const std::uint32_t kContractVersion = %d;' % s.vertrag)
    z += ['', '}  // namespace Rechenkern', '']
    return '\n'.join(z)


def bindung_muster(s):
    """Test support: a sample value of every type and a walk over all types."""
    seite = Seite('Rechenkern', True)
    z = [KOPF, '#pragma once', '', '#include "Rechenkern_wandler.hpp"', '#include "kern_draht.hpp"', '#include "muster.hpp"', '',
         'namespace RechenkernMuster {', '']
    for name in s.geordnete_typen():
        art, eintraege = s.namen[name]
        q = '::Rechenkern::' + name
        z.append('template <> struct Muster<%s> {' % q)
        z.append('    static %s wert([[maybe_unused]] int saat) {' % q)
        if art == 'record':
            z.append('        %s v;' % q)
            for i, (n, t, _) in enumerate(eintraege):
                z.append('        v.%s = Muster<%s>::wert(saat + %d);' % (seite.feld(n), seite.cpp(t), i))
            z.append('        return v;')
        elif not s.hat_felder(name):
            z.append('        return static_cast<%s>(saat %% %d + 1);' % (q, len(eintraege)))
        else:
            z.append('        switch (saat %% %d) {' % len(eintraege))
            for i, (c, felder) in enumerate(eintraege):
                z.append('        case %d: {' % i)
                z.append('            %s::%s c;' % (q, seite.fall(art, c)))
                for k, (n, t) in enumerate(felder):
                    z.append('            c.%s = Muster<%s>::wert(saat + %d);' % (seite.feld(n) if n else 'wert', seite.cpp(t), k))
                z.append('            return %s{%s::Fall{c}};' % (q, q))
                z.append('        }')
            z.append('        }')
            z.append('        return %s{%s::Fall{}};' % (q, q))
        z.append('    }')
        z.append('};')
    z.append('')
    z.append('// Calls f.template operator()<binding type, kernel type>(name, number of cases; 0 for a record).')
    z.append('template <class F>')
    z.append('void fuerJedenTyp(F&& f) {')
    for name in s.geordnete_typen():
        art, eintraege = s.namen[name]
        z.append('    f.template operator()<::Rechenkern::%s, ::rechenkern::%s>("%s", %d);' % (
            name, name, name, 0 if art == 'record' else len(eintraege)))
    z.append('}')
    z += ['', '}  // namespace RechenkernMuster', '']
    return '\n'.join(z)


def exportnamen(s):
    namen = ['rechenkern_contract_version', 'rechenkern_buffer_alloc', 'rechenkern_buffer_from_bytes',
             'rechenkern_buffer_free', 'rechenkern_buffer_reserve']
    for f in s.alle_aufrufe():
        namen += [eintrittsname(f, f.objekt), pruefsummenname(f, f.objekt)]
    for objekt in s.objekte:
        namen += ['rechenkern_fn_clone_' + objekt.name.lower(), 'rechenkern_fn_free_' + objekt.name.lower()]
    return sorted(namen)


# ---------------------------------------------------------------- main

def schreibe_wenn_anders(pfad, inhalt):
    if os.path.exists(pfad):
        with open(pfad, encoding='utf-8') as f:
            if f.read() == inhalt:
                return
    tmp = pfad + '.neu'
    with open(tmp, 'w', encoding='utf-8') as f:
        f.write(inhalt)
    os.replace(tmp, pfad)


def lies_gebaut(pfad, s):
    gebaut = set()
    if pfad and os.path.exists(pfad):
        for zeile in open(pfad, encoding='utf-8'):
            zeile = zeile.split('#', 1)[0].strip()
            if zeile:
                gebaut.add(zeile)
    bekannt = {f.name for f in s.funktionen}
    bekannt.update(k.gebaut_name() for o in s.objekte for k in o.konstruktoren)
    unbekannt = gebaut - bekannt
    if unbekannt:
        raise SystemExit('gebaut.txt names unknown functions: %s' % ', '.join(sorted(unbekannt)))
    return gebaut


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('--idl', required=True)
    ap.add_argument('--gebaut')
    ap.add_argument('--aus', help='output folder')
    ap.add_argument('--zaehle', action='store_true', help='print the counts')
    ap.add_argument('--erwarte', metavar='NAME=N,...',
                    help='with --zaehle: fail unless these counts are the given figures')
    ap.add_argument('--offen', action='store_true', help='list the kernel functions not built yet')
    ap.add_argument('--exporte', action='store_true', help='list the names the kernel library exports')
    a = ap.parse_args()
    s = Schnittstelle(a.idl)
    gebaut = lies_gebaut(a.gebaut, s)
    if a.zaehle:
        z = s.zaehlung()
        erwartet = {}
        for teil in (a.erwarte or '').split(','):
            if not teil.strip():
                continue
            name, _, zahl = teil.partition('=')
            if name.strip() not in z or not zahl.strip().isdigit():
                raise SystemExit('--erwarte: cannot read %r (counts: %s)' % (teil, ', '.join(z)))
            erwartet[name.strip()] = int(zahl)
        ok = True
        for k, v in z.items():
            if k in erwartet:
                print('%-10s %4d (expected %d)' % (k, v, erwartet[k]))
                ok = ok and v == erwartet[k]
            else:
                print('%-10s %4d' % (k, v))
        if not ok:
            sys.exit(1)
    if a.offen:
        for f in s.funktionen:
            if f.name not in gebaut:
                print('%s.%s' % (f.modul, f.name))
        for o in s.objekte:
            for k in o.konstruktoren:
                if k.gebaut_name() not in gebaut:
                    print('%s.%s (constructor)' % (o.name.lower(), k.name))
    if a.exporte:
        print('\n'.join(exportnamen(s)))
    if a.aus:
        dateien = {
            'rechenkern/oeffentlich/rechenkern.h': c_kopf(s),
            'rechenkern/intern/kern_typen.hpp': kern_typen(s, gebaut),
            'rechenkern/intern/kern_draht.hpp': kern_draht_hpp(s),
            'rechenkern/intern/kern_draht.cpp': kern_draht_cpp(s),
            'rechenkern/intern/kern_eintritt.cpp': kern_eintritt(s),
            'rechenkern/intern/kern_offen.cpp': kern_offen(s, gebaut),
            'bindung/oeffentlich/Rechenkern.hpp': bindung_hpp(s),
            'bindung/intern/Rechenkern_wandler.hpp': bindung_wandler_hpp(s),
            'bindung/intern/Rechenkern_werte.cpp': bindung_werte(s),
            'bindung/intern/Rechenkern_aufrufe.cpp': bindung_aufrufe(s),
            'tests/Rechenkern_muster.hpp': bindung_muster(s),
        }
        for name, inhalt in dateien.items():
            pfad = os.path.join(a.aus, name)
            os.makedirs(os.path.dirname(pfad), exist_ok=True)
            schreibe_wenn_anders(pfad, inhalt)


if __name__ == '__main__':
    main()
