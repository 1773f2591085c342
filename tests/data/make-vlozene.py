#!/usr/bin/env python3
# Makes the MP3 fixtures with lyrics stored in the file (ID3v2), in tests/data/vlozene/: each is the
# silence of ticho.mp3 behind an ID3v2 tag written here byte by byte, so that nothing but Python is needed.
#   uslt-lrc-v23.mp3   ID3v2.3, USLT in UTF-16 with its byte-order mark, the text LRC with a header
#   uslt-prosty-v24.mp3 ID3v2.4, USLT in UTF-8, plain untimed text
#   sylt-v24.mp3       ID3v2.4, SYLT in UTF-8, times in milliseconds
#   sylt-v23.mp3       ID3v2.3, SYLT in UTF-16, times in milliseconds
#   oboje-v23.mp3      ID3v2.3 with an empty USLT, a USLT and a SYLT: the USLT with text counts
#   sylt-snimky-v24.mp3 ID3v2.4, SYLT timed in MPEG frames, which the program does not read
import os
import struct

TU = os.path.dirname(os.path.abspath(__file__))


def synchsafe(n):
    return bytes([(n >> 21) & 0x7F, (n >> 14) & 0x7F, (n >> 7) & 0x7F, n & 0x7F])


def text(s, kodovani):
    return s.encode('utf-16') if kodovani == 1 else s.encode('utf-8')


def konec(kodovani):
    return b'\0\0' if kodovani == 1 else b'\0'


def ramec(verze, ident, obsah):
    velikost = synchsafe(len(obsah)) if verze == 4 else struct.pack('>I', len(obsah))
    return ident.encode('ascii') + velikost + b'\0\0' + obsah


def uslt(verze, kodovani, slova):
    obsah = bytes([kodovani]) + b'ces' + text('', kodovani) + konec(kodovani) + text(slova, kodovani)
    return ramec(verze, 'USLT', obsah)


def sylt(verze, kodovani, radky, format_casu=2):
    obsah = bytes([kodovani]) + b'ces' + bytes([format_casu, 1]) + text('', kodovani) + konec(kodovani)
    for slova, cas in radky:
        obsah += text(slova, kodovani) + konec(kodovani) + struct.pack('>I', cas)
    return ramec(verze, 'SYLT', obsah)


def zapsat(nazev, verze, ramce):
    telo = b''.join(ramce)
    with open(os.path.join(TU, 'ticho.mp3'), 'rb') as f:
        zvuk = f.read()
    with open(os.path.join(TU, 'vlozene', nazev), 'wb') as f:
        f.write(b'ID3' + bytes([verze, 0, 0]) + synchsafe(len(telo)) + telo + zvuk)


LRC = '[ti:Kometa]\n[ar:Kalvora]\n[00:01.00]Letí kometa\n[00:02.50]nad krajinou'
RADKY = [('Letí kometa', 1000), ('nad krajinou', 2500)]
zapsat('uslt-lrc-v23.mp3', 3, [uslt(3, 1, LRC)])
zapsat('uslt-prosty-v24.mp3', 4, [uslt(4, 3, 'Letí kometa\nnad krajinou')])
zapsat('sylt-v24.mp3', 4, [sylt(4, 3, RADKY)])
zapsat('sylt-v23.mp3', 3, [sylt(3, 1, RADKY)])
zapsat('oboje-v23.mp3', 3, [uslt(3, 1, ''), uslt(3, 1, 'Žluťoučký kůň'), sylt(3, 1, RADKY)])
zapsat('sylt-snimky-v24.mp3', 4, [sylt(4, 3, RADKY, format_casu=1)])
