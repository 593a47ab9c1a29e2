#!/usr/bin/env python3
"""The statistics engine through its exported C entries, as a foreign caller
that knows only the boundary's contract: big-endian buffers, the status codes
and the entry names."""
import ctypes
import struct
import sys


class KernelBuffer(ctypes.Structure):
    _fields_ = [('capacity', ctypes.c_uint64), ('len', ctypes.c_uint64), ('data', ctypes.POINTER(ctypes.c_uint8))]


class ForeignBytes(ctypes.Structure):
    _fields_ = [('len', ctypes.c_int32), ('data', ctypes.POINTER(ctypes.c_uint8))]


class KernelCallStatus(ctypes.Structure):
    _fields_ = [('code', ctypes.c_int8), ('errorBuf', KernelBuffer)]


kern = ctypes.CDLL(sys.argv[1])
kern.rechenkern_buffer_from_bytes.restype = KernelBuffer
kern.rechenkern_buffer_from_bytes.argtypes = [ForeignBytes, ctypes.POINTER(KernelCallStatus)]
kern.rechenkern_buffer_free.argtypes = [KernelBuffer, ctypes.POINTER(KernelCallStatus)]
kern.rechenkern_buffer_free.restype = None
rechne = kern.rechenkern_fn_func_rechne
rechne.restype = KernelBuffer
rechne.argtypes = [KernelBuffer] * 5 + [ctypes.POINTER(KernelCallStatus)]

fehler = []


def pruefe(bedingung, was):
    print(('ok   ' if bedingung else 'FAIL ') + was)
    if not bedingung:
        fehler.append(was)


def puffer(daten):
    feld = (ctypes.c_uint8 * max(len(daten), 1)).from_buffer_copy(daten or b'\0')
    st = KernelCallStatus()
    return kern.rechenkern_buffer_from_bytes(ForeignBytes(len(daten), feld if daten else None), ctypes.byref(st))


def inhalt(b):
    return bytes(ctypes.cast(b.data, ctypes.POINTER(ctypes.c_uint8 * b.len)).contents) if b.len else b''


def text(t):
    b = t.encode('utf-8')
    return struct.pack('>i', len(b)) + b


def liste(teile):
    return struct.pack('>i', len(teile)) + b''.join(teile)


def tabelle(zeilen):
    return liste([liste([text(z) for z in zeile]) for zeile in zeilen])


METRISCH, GEORDNET, GRUPPEN = 1, 2, 3


def niveaus(n):
    return liste([struct.pack('>i', x) for x in n])


def auftrag(fall, *felder):
    return struct.pack('>i', fall) + b''.join(felder)


def u32(x):
    return struct.pack('>I', x)


def lies_texte(daten, anzahl):
    aus, stelle = [], 0
    for _ in range(anzahl):
        (n,) = struct.unpack_from('>i', daten, stelle)
        aus.append(daten[stelle + 4:stelle + 4 + n].decode('utf-8'))
        stelle += 4 + n
    return aus


def ruf(zellen, n, a, sprache=b'de', labels=liste([])):
    st = KernelCallStatus()
    ergebnis = rechne(puffer(zellen), puffer(n), puffer(labels), puffer(a), puffer(sprache), ctypes.byref(st))
    if st.code == 0:
        daten = inhalt(ergebnis)
        kern.rechenkern_buffer_free(ergebnis, ctypes.byref(KernelCallStatus()))
        return 0, lies_texte(daten, 3)
    daten = inhalt(st.errorBuf)
    kern.rechenkern_buffer_free(st.errorBuf, ctypes.byref(KernelCallStatus()))
    if st.code == 1:
        (fall,) = struct.unpack_from('>i', daten, 0)
        return 1, (fall, lies_texte(daten[4:], 1)[0])
    return st.code, daten.decode('utf-8', 'replace')


zellen = tabelle([['Alter', 'Gruppe'],
                  ['12', 'Frauen'], ['14', 'Frauen'], ['11', 'Frauen'], ['15', 'Frauen'], ['13', 'Frauen'],
                  ['9', 'Männer'], ['10', 'Männer'], ['8', 'Männer'], ['11', 'Männer'], ['9', 'Männer']])

code, (verfahren, _, satz) = ruf(zellen, niveaus([METRISCH, GRUPPEN]), auftrag(1, liste([u32(0)])))
pruefe(code == 0 and verfahren == 'Beschreibende Statistik'
       and satz == 'Alter: *M* = 11,20, *SD* = 2,30 (*n* = 10).', 'describe: ' + satz)

code, (verfahren, _, satz) = ruf(zellen, niveaus([METRISCH, GRUPPEN]), auftrag(2, u32(0), u32(1)))
pruefe(code == 0 and verfahren == 't-Test nach Welch' and satz ==
       'Frauen (*M* = 13,00, *SD* = 1,58) und Männer (*M* = 9,40, *SD* = 1,14) unterschieden sich signifikant in Alter, '
       '*t*(7,27) = 4,13, *p* = ,004, *d* = 2,61.', 'Welch t: ' + satz)

drei = tabelle([['Wert', 'Gruppe']] + [[str(v), g] for g, werte in (('a', (1, 2, 3)), ('b', (4, 5, 6)), ('c', (7, 8, 9)))
                                        for v in werte])
code, (verfahren, _, satz) = ruf(drei, niveaus([GEORDNET, GRUPPEN]), auftrag(2, u32(0), u32(1)), b'en-GB')
pruefe(code == 0 and verfahren == 'Kruskal-Wallis-Test' and satz ==
       'The groups differed significantly in Wert, *H*(2) = 7.20, *p* = .027, η²H = .87. '
       'After Holm correction, no pair differed significantly.', 'Kruskal-Wallis: ' + satz)

code, meldung = ruf(zellen, niveaus([METRISCH, GRUPPEN]), auftrag(7, u32(0)))
pruefe(code == 2 and 'auftrag' in meldung, 'case 7 gives status 2 naming auftrag: ' + str(meldung))
code, meldung = ruf(zellen, niveaus([METRISCH, 4]), auftrag(1, liste([u32(0)])))
pruefe(code == 2 and 'niveaus' in meldung, 'level case 4 gives status 2 naming niveaus: ' + str(meldung))
code, meldung = ruf(zellen + b'\0', niveaus([METRISCH, GRUPPEN]), auftrag(1, liste([u32(0)])))
pruefe(code == 2 and 'zellen' in meldung, 'a byte left over gives status 2 naming zellen: ' + str(meldung))
code, meldung = ruf(zellen, niveaus([METRISCH, GRUPPEN]), auftrag(1, liste([u32(0)]))[:-2])
pruefe(code == 2 and 'auftrag' in meldung, 'cut bytes give status 2 naming auftrag: ' + str(meldung))

# The other three questions, one request each, and two grouping columns in a
# group comparison, which are an association.
mess = tabelle([['Alter', 'Gewicht', 'Item1', 'Item2', 'Item3']] +
               [[a, g, i1, i2, i3] for a, g, i1, i2, i3 in
                (('23', '61.5', '4', '4', '5'), ('35', '72.0', '5', '4', '5'), ('31', '70.2', '3', '3', '2'),
                 ('52', '80.1', '4', '5', '4'), ('44', '77.7', '2', '2', '1'), ('29', '64.3', '5', '5', '4'),
                 ('61', '79.0', '4', '3', '4'), ('38', '69.9', '3', '3', '2'), ('47', '75.5', '5', '4', '5'),
                 ('26', '66.0', '1', '2', '2'))])
metrisch = niveaus([METRISCH, METRISCH, GEORDNET, GEORDNET, GEORDNET])
code, (verfahren, _, satz) = ruf(mess, metrisch, auftrag(4, u32(0), u32(1)))
pruefe(code == 0 and verfahren == 'Korrelation nach Pearson' and satz ==
       'Alter und Gewicht hingen signifikant zusammen, *r*(8) = ,92, *p* < ,001, 95-%-KI [,71; ,98].', 'Pearson: ' + satz)
code, (verfahren, _, satz) = ruf(mess, metrisch, auftrag(5, u32(1), liste([u32(0)])), b'en')
pruefe(code == 0 and verfahren == 'Lineare Regression' and satz ==
       'The model explained 86% of the variance in Gewicht, *F*(1, 8) = 47.35, *p* < .001, *R*² = .86, adjusted *R*² = .84. '
       'Significant predictors: Alter (*β* = 0.92, *p* < .001).', 'linear model: ' + satz)
code, (verfahren, _, satz) = ruf(mess, metrisch, auftrag(6, liste([u32(2), u32(3), u32(4)])))
pruefe(code == 0 and verfahren == 'Cronbachs α' and satz ==
       'Die interne Konsistenz der 3 Items war exzellent, Cronbachs α = ,92.', 'Cronbach: ' + satz)
code, antwort = ruf(mess, metrisch, auftrag(5, u32(1), liste([])))
pruefe(code == 1 and antwort == (1, 'Wähle mindestens eine Einflussgröße.'), 'a prediction without predictors: ' + str(antwort))

kreuz = tabelle([['Rauchen', 'Husten']] + [['ja', 'ja']] * 15 + [['ja', 'nein']] * 5 + [['nein', 'ja']] * 5 + [['nein', 'nein']] * 15)
code, (verfahren, _, satz) = ruf(kreuz, niveaus([GRUPPEN, GRUPPEN]), auftrag(2, u32(0), u32(1)))
pruefe(code == 0 and verfahren == 'χ²-Test' and satz ==
       'Rauchen und Husten hingen signifikant zusammen, χ²(1, *N* = 40) = 10,00, *p* = ,002, *V* = ,50.',
       'two grouping columns compared: ' + satz)

code, antwort = ruf(zellen, niveaus([METRISCH, GRUPPEN]), auftrag(1, liste([u32(4294967295)])))
pruefe(code == 1 and antwort == (1, 'Diese Spalte gibt es nicht.'), 'a role without a column: ' + str(antwort))

if fehler:
    sys.exit(1)
