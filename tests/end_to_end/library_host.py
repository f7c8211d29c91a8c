#!/usr/bin/env python3
"""A host that opens the engine's library by the name that it is given, as a program loads a plugin, may then go to
another folder, and reads a PDF into a text file. Prints the status of the call.

library_host.py LIBRARY DATA_FOLDER INPUT OUTPUT [FOLDER]"""
import ctypes
import os
import sys

IMAGE_PDF = 8
FORMAT_TEXT_UTF8 = 5


class OutputOption(ctypes.Structure):
    _fields_ = [('format', ctypes.c_int32), ('sizeLimit', ctypes.c_int16), ('layered', ctypes.c_uint8),
                ('pageMode', ctypes.c_uint8), ('jpegQuality', ctypes.c_int32), ('reserved', ctypes.c_int32)]


library, data, source, target = sys.argv[1:5]
engine = ctypes.CDLL(library)
if len(sys.argv) > 5 and sys.argv[5]:
    os.chdir(sys.argv[5])
# The description has more fields than a PDF needs, and all the others are zero.
image = (ctypes.c_int32 * 64)(IMAGE_PDF)
option = OutputOption(FORMAT_TEXT_UTF8, 0, 0, 1, 75, 0)
handle = ctypes.c_void_p()
status = engine.QAVLEXOEngine_InitializationA(ctypes.byref(handle), data.encode())
if status == 0:
    status = engine.QAVLEXOEngine_ProcessFileA(handle, source.encode(), image, target.encode(), ctypes.byref(option))
    engine.QAVLEXOEngine_Close(handle)
print('status', status, flush=True)
