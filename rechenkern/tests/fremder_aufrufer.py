#!/usr/bin/env python3
"""A foreign C client of the kernel, written only against the boundary's
contract: the buffer and status layout, big-endian encoding, the entry names."""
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
kern.rechenkern_contract_version.restype = ctypes.c_uint32
kern.rechenkern_buffer_from_bytes.restype = KernelBuffer
kern.rechenkern_buffer_from_bytes.argtypes = [ForeignBytes, ctypes.POINTER(KernelCallStatus)]
kern.rechenkern_buffer_free.argtypes = [KernelBuffer, ctypes.POINTER(KernelCallStatus)]
kern.rechenkern_buffer_free.restype = None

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


def frei(b):
    kern.rechenkern_buffer_free(b, ctypes.byref(KernelCallStatus()))


pruefe(kern.rechenkern_contract_version() == 30, 'contract version is 30')

b = puffer(b'\x01\x02\x03')
pruefe(b.len == 3 and b.capacity == 3 and inhalt(b) == b'\x01\x02\x03', 'buffer_from_bytes copies the bytes')
frei(b)

leer = puffer(b'')
pruefe(leer.len == 0 and leer.capacity == 0, 'an empty buffer has capacity and length 0')
frei(leer)

for name in ['rechenkern_checksum_func_angaben', 'rechenkern_checksum_method_diktat_hoeren',
             'rechenkern_checksum_constructor_diktat_neu']:
    f = getattr(kern, name)
    f.restype = ctypes.c_uint16
    pruefe(isinstance(f(), int), name + ' answers a 16-bit value')

# budget_satz with a flag byte 2: the kernel refuses the argument and names it.
f = kern.rechenkern_fn_func_budget_satz
f.restype = KernelBuffer
f.argtypes = [KernelBuffer, ctypes.c_int64, ctypes.c_int32, ctypes.c_int8, ctypes.POINTER(KernelCallStatus)]
tag = b'2026-01-01'
budget = struct.pack('>i', len(tag)) + tag + struct.pack('>QQ', 0, 100000)
st = KernelCallStatus()
ergebnis = f(puffer(budget), 0, 0, 2, ctypes.byref(st))
meldung = inhalt(st.errorBuf).decode('utf-8', 'replace')
pruefe(st.code == 2 and 'mit_schluessel' in meldung, 'flag 2 gives status 2 naming mit_schluessel: ' + meldung)
pruefe(not ergebnis.data, 'a failed call returns a buffer with null data')
frei(st.errorBuf)

# A buffer argument with a byte too many is refused as well.
st = KernelCallStatus()
f(puffer(budget + b'\0'), 0, 0, 1, ctypes.byref(st))
meldung = inhalt(st.errorBuf).decode('utf-8', 'replace')
pruefe(st.code == 2 and 'budget' in meldung, 'a left-over byte gives status 2 naming budget: ' + meldung)
frei(st.errorBuf)

sys.exit(1 if fehler else 0)
