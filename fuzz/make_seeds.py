#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into corpus/<target>/.

Small valid files and the broken shapes that have tripped real readers.
Run it again after changing a seed; inputs found by fuzzing (regressions)
are kept beside the seeds under their own names and are not touched."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def put(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    if isinstance(data, str):
        data = data.encode("latin-1")
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


# ------------------------------------------------------------------ BMP

def bmp(w, h, bits, compression=0, colours=0, header=40, pixels=None, palette=None,
        offbits=None, planes=1, masks=b""):
    if header == 12:
        info = struct.pack("<IHHHH", 12, w & 0xFFFF, h & 0xFFFF, planes, bits)
        entry = 3
    else:
        info = struct.pack("<IiiHHIIiiII", header, w, h, planes, bits, compression, 0, 2835, 2835,
                           colours, 0)
        info += b"\0" * (header - 40)
        entry = 4
    if palette is None:
        n = colours if colours else (1 << bits if bits <= 8 else 0)
        if header == 12 and bits <= 8:
            n = 1 << bits
        palette = b"".join(bytes([i * 37 & 255, i * 91 & 255, i * 13 & 255] + ([0] if entry == 4 else []))
                           for i in range(min(n, 256)))
    if pixels is None:
        row = ((abs(w) * bits + 31) // 32) * 4
        pixels = bytes((i * 7) & 255 for i in range(row * abs(h) if abs(h) < 4096 else row))
    start = 14 + len(info) + len(masks) + len(palette)
    if offbits is None:
        offbits = start
    body = info + masks + palette + pixels
    return b"BM" + struct.pack("<IHHI", 14 + len(body), 0, 0, offbits) + body


put("bmp", "ok-24bit-2x2", bmp(2, 2, 24))
put("bmp", "ok-1bit", bmp(9, 3, 1))
put("bmp", "ok-4bit", bmp(5, 4, 4))
put("bmp", "ok-8bit", bmp(6, 5, 8))
put("bmp", "ok-16bit", bmp(3, 3, 16))
put("bmp", "ok-32bit", bmp(3, 2, 32))
put("bmp", "ok-32bit-bitfields", bmp(2, 2, 32, compression=3,
                                     masks=struct.pack("<III", 0xFF0000, 0xFF00, 0xFF)))
put("bmp", "ok-top-down", bmp(4, -3, 24))
put("bmp", "ok-core-header", bmp(4, 4, 8, header=12))
put("bmp", "ok-v5-header", bmp(2, 2, 24, header=124))
put("bmp", "ok-rle8", bmp(4, 2, 8, compression=1, colours=4,
                          pixels=bytes([4, 1, 0, 0, 2, 2, 2, 3, 0, 1])))
put("bmp", "ok-rle4", bmp(4, 2, 4, compression=2, colours=4,
                          pixels=bytes([4, 0x12, 0, 0, 4, 0x21, 0, 1])))
# Sizes that overflow, are too large or negative.
put("bmp", "bad-overflow-size", bmp(0x40000000, 0x40000000, 32, pixels=b"\0" * 16))
put("bmp", "bad-width-70000", bmp(70000, 1, 24, pixels=b"\0" * 16))
put("bmp", "bad-height-70000", bmp(1, 70000, 24, pixels=b"\0" * 16))
put("bmp", "bad-height-int-min", bmp(1, -2**31, 24, pixels=b"\0" * 16))
put("bmp", "bad-width-negative", bmp(-4, 4, 24, pixels=b"\0" * 64))
put("bmp", "bad-width-zero", bmp(0, 4, 24, pixels=b"\0" * 16))
for depth in (0, 2, 3, 5, 6, 7):
    put("bmp", "bad-depth-%d" % depth, bmp(4, 4, depth, palette=b"\0" * 64, pixels=b"\1" * 64))
put("bmp", "bad-palette-count-300", bmp(2, 2, 8, colours=300, palette=b"\0" * 1200))
put("bmp", "bad-palette-count-huge", bmp(2, 2, 8, colours=0xFFFFFFFF, palette=b"\0" * 64))
put("bmp", "bad-index-past-palette", bmp(4, 4, 8, colours=2, pixels=b"\xff" * 16))
put("bmp", "bad-rle8-run-past-row", bmp(4, 2, 8, compression=1, colours=2,
                                        pixels=bytes([255, 1, 0, 0, 0, 1])))
put("bmp", "bad-rle8-delta-out", bmp(4, 2, 8, compression=1, colours=2,
                                     pixels=bytes([0, 2, 200, 200, 4, 1, 0, 1])))
put("bmp", "bad-rle8-absolute-past", bmp(4, 2, 8, compression=1, colours=2,
                                         pixels=bytes([0, 250, 1, 1, 1])))
put("bmp", "bad-rle4-run-past", bmp(4, 2, 4, compression=2, colours=2,
                                    pixels=bytes([255, 0x11, 0, 2, 100, 100, 0, 1])))
put("bmp", "bad-rle-top-down", bmp(4, -2, 8, compression=1, colours=2, pixels=bytes([4, 1, 0, 1])))
put("bmp", "bad-header-size-41", bmp(2, 2, 24, header=40)[:14] + struct.pack("<I", 41) + bmp(2, 2, 24)[18:])
put("bmp", "bad-header-past-file", bmp(2, 2, 24)[:14] + struct.pack("<I", 124) + b"\0" * 20)
put("bmp", "bad-offbits-past-file", bmp(2, 2, 24, offbits=0x7FFFFFFF))
put("bmp", "bad-offbits-inside-header", bmp(2, 2, 24, offbits=10))
put("bmp", "bad-truncated-pixels", bmp(16, 16, 24)[:100])
put("bmp", "bad-truncated-header", bmp(2, 2, 24)[:20])
put("bmp", "bad-planes-2", bmp(2, 2, 24, planes=2))
put("bmp", "bad-compression-jpeg", bmp(2, 2, 24, compression=4))
put("bmp", "bad-bitfields-24", bmp(2, 2, 24, compression=3, masks=b"\0" * 12))
put("bmp", "bad-not-bmp", "GIF89a not a bitmap")
put("bmp", "bad-empty", b"")

# ------------------------------------------------------------------ WAVE

def chunk(cid, payload, size=None):
    if size is None:
        size = len(payload)
    data = cid + struct.pack("<I", size & 0xFFFFFFFF) + payload
    if len(payload) % 2:
        data += b"\0"
    return data


def fmt(tag=1, channels=1, rate=8000, bits=16, extra=None):
    align = channels * bits // 8
    body = struct.pack("<HHIIHH", tag, channels, rate, rate * align, align, bits)
    if extra is not None:
        body += extra
    return body


def riff(*chunks, size=None, form=b"WAVE"):
    body = form + b"".join(chunks)
    return b"RIFF" + struct.pack("<I", (len(body) if size is None else size) & 0xFFFFFFFF) + body


put("wave", "ok-16bit-mono", riff(chunk(b"fmt ", fmt()), chunk(b"data", b"\1\0\2\0\3\0")))
put("wave", "ok-8bit-stereo", riff(chunk(b"fmt ", fmt(channels=2, bits=8)), chunk(b"data", b"\x80" * 8)))
put("wave", "ok-list-before-data", riff(chunk(b"fmt ", fmt()), chunk(b"LIST", b"INFOsome"),
                                        chunk(b"data", b"\0" * 8)))
put("wave", "ok-data-before-fmt", riff(chunk(b"data", b"\0" * 4), chunk(b"fmt ", fmt())))
put("wave", "ok-odd-chunk-padded", riff(chunk(b"fmt ", fmt()), chunk(b"junk", b"abc"), chunk(b"data", b"\0\0")))
put("wave", "ok-non-pcm-extra", riff(chunk(b"fmt ", fmt(tag=3, bits=32, extra=b"\2\0ab")), chunk(b"data", b"\0" * 8)))
put("wave", "ok-empty-data", riff(chunk(b"fmt ", fmt(bits=8)), chunk(b"data", b"")))
put("wave", "bad-fmt-14-bytes", riff(chunk(b"fmt ", fmt()[:14]), chunk(b"data", b"\0" * 4)))
put("wave", "bad-chunk-size-minus-1", riff(chunk(b"fmt ", fmt()), chunk(b"data", b"\0" * 4, size=0xFFFFFFFF)))
put("wave", "bad-fmt-size-minus-1", riff(chunk(b"fmt ", fmt(), size=0xFFFFFFFF)))
put("wave", "bad-chunk-past-file", riff(chunk(b"fmt ", fmt()), chunk(b"data", b"\0" * 4, size=4000)))
put("wave", "bad-riff-size-past-file", riff(chunk(b"fmt ", fmt()), chunk(b"data", b"\0" * 4), size=100000))
put("wave", "bad-riff-size-minus-1", riff(chunk(b"fmt ", fmt()), chunk(b"data", b"\0" * 4), size=0xFFFFFFFF))
put("wave", "two-fmt-chunks", riff(chunk(b"fmt ", fmt()), chunk(b"fmt ", fmt(channels=2, bits=8)),
                                   chunk(b"data", b"\0" * 4)))
put("wave", "bad-odd-chunk-at-end", riff(chunk(b"fmt ", fmt()), b"junk" + struct.pack("<I", 3) + b"abc"))
put("wave", "bad-no-data", riff(chunk(b"fmt ", fmt())))
put("wave", "bad-no-fmt", riff(chunk(b"data", b"\0" * 4)))
put("wave", "bad-extra-size-huge", riff(chunk(b"fmt ", fmt(tag=2, extra=b"\xff\xff")), chunk(b"data", b"\0" * 4)))
put("wave", "bad-truncated-data", riff(chunk(b"fmt ", fmt()), chunk(b"data", b"\0" * 4000))[:60])
put("wave", "bad-truncated-header", b"RIFF\x10\0\0\0WA")
put("wave", "bad-not-wave", riff(chunk(b"fmt ", fmt()), form=b"AVI "))
put("wave", "bad-channels-zero", riff(chunk(b"fmt ", fmt(channels=0)), chunk(b"data", b"\0" * 4)))
put("wave", "bad-empty", b"")

# ------------------------------------------------------------------ text files

LONG = "w" * 300
LONGER = "x" * 2000
BIG = "99999999999"
SMALL = "-2147483649"

put("system_def", "ok-normal", "NORMAL secret 256 1200 60\n40 70\n")
put("system_def", "ok-guest-proxy", "PROXY guest 0 0 10 5 5\n")
put("system_def", "ok-random", "ATM rn16 512 2400 110 197 96\n")
put("system_def", "ok-scrambled", "FIREWALL XECC3<7@.D1@3 2048 1500 100 137 104\n")
put("system_def", "ok-xec-alone", "NORMAL XEC 0 0 30 1 1\n")
put("system_def", "bad-unknown-type", "MAINFRAME pw 1 2 3 4 5\n")
put("system_def", "bad-short", "NORMAL pw 12\n")
put("system_def", "bad-numbers-out-of-range", "NORMAL pw %s %s %s %s %s\n" % (BIG, SMALL, BIG, SMALL, BIG))
put("system_def", "bad-long-words", "%s %s 1 2 3 4 5\n" % (LONGER, LONGER))
put("system_def", "bad-garbled-numbers", "NORMAL pw 12abc 0x10 -- 4 5\n")
put("system_def", "bad-nul-bytes", b"NORMAL\0pw\0 1 2 3 4 5")
put("system_def", "bad-empty", "")

put("targetlist", "ok-two-hosts", "2\n1 bank\n0 vault\n")
put("targetlist", "ok-crlf", "1\r\n1 bank\r\n")
put("targetlist", "bad-count-past-capacity", "150\n" + "".join("1 h%d\n" % i for i in range(150)))
put("targetlist", "bad-count-more-than-entries", "5\n1 bank\n")
put("targetlist", "bad-count-huge", "%s\n1 bank\n" % BIG)
put("targetlist", "bad-count-negative", "-3\n1 bank\n")
put("targetlist", "bad-long-name", "2\n1 %s\n1 %s\n" % (LONG, LONGER))
put("targetlist", "bad-flag-not-number", "2\nyes bank\n1 bank\n")
put("targetlist", "bad-path-names", "3\n1 ../../etc\n1 /tmp\n1 bank/files\n")
put("targetlist", "bad-empty", "")

put("pm_list", "ok-all-sections", "1\n0 5 hello.pm\n1\nledger.txt bank up.pm\n1\nledger.txt bank gone.pm\n"
    "1\nledger.txt mine.pm\n")
put("pm_list", "ok-all-zero", "0\n0\n0\n0\n")
put("pm_list", "bad-count-past-capacity", "120\n" + "0 1 a.pm\n" * 120 + "0\n0\n0\n")
put("pm_list", "bad-count-more-than-entries", "3\n0 5 hello.pm\n")
put("pm_list", "bad-numbers-out-of-range", "1\n%s %s hello.pm\n%s\n" % (BIG, SMALL, BIG))
put("pm_list", "bad-long-words", "1\n0 1 %s\n1\n%s %s %s\n0\n0\n" % (LONGER, LONGER, LONGER, LONGER))
put("pm_list", "bad-timed-not-number", "1\nsoon later hello.pm\n0\n0\n0\n")
put("pm_list", "bad-empty", "")

put("goallist", "ok-every-kind", "500\n5\nledger.txt bank 1\nT1\nD1\nledger.txt bank 2\nT2\nD2\n"
    "ledger.txt - 3\nT3\nD3\n- bank 4\nT4\nD4\n- bank 5\nT5\nD5\n")
put("goallist", "ok-no-final-line-end", "0\n1\n- bank 4\nHack\nthe bank")
put("goallist", "bad-count-past-capacity", "0\n150\n" + "- bank 4\nT\nD\n" * 150)
put("goallist", "bad-count-more-than-lines", "0\n4\n- bank 4\nT\n")
put("goallist", "bad-short-goal-line", "0\n2\nbank\nT\nD\n- bank\nT\nD\n")
put("goallist", "bad-kind-out-of-range", "0\n2\n- bank %s\nT\nD\n- bank -7\nT\nD\n" % BIG)
put("goallist", "bad-money-out-of-range", "%s\n%s\n" % (BIG, SMALL))
put("goallist", "bad-long-lines", "0\n1\n%s %s 4\n%s\n%s\n" % (LONGER, LONGER, LONGER, LONGER))
put("goallist", "bad-empty", "")

put("level_ini", "ok-full", "5000 -1 2 -1 -1 -1 -1\n")
put("level_ini", "ok-short", "900\n")
put("level_ini", "bad-out-of-range", "%s %s %s %s %s %s %s\n" % (BIG, SMALL, BIG, SMALL, BIG, SMALL, BIG))
put("level_ini", "bad-versions-zero", "100 0 0 0 0 0 0\n")
put("level_ini", "bad-not-numbers", "lots of money\n")
put("level_ini", "bad-too-many", "1 1 1 1 1 1 1 1 1 1 1\n")
put("level_ini", "bad-empty", "")

put("profile", "ok-used", "1\nneo\n2\n5\n1500\n800\n2\n1\n1\n0\n1\n2317\n")
put("profile", "ok-empty-slot", "0")
put("profile", "ok-flag-2", "2\nneo\n0\n0\n100\n0\n1\n1\n1\n0\n1\n0\n")
put("profile", "bad-short", "1\nneo\n3\n")
put("profile", "bad-out-of-range", "1\nneo\n%s\n%s\n%s\n%s\n%s\n%s\n%s\n%s\n%s\n%s\n" % ((BIG, SMALL) * 5))
put("profile", "bad-level-negative", "1\nneo\n-5\n0\n100\n0\n1\n1\n1\n0\n1\n0\n")
put("profile", "bad-long-name", "1\n%s\n0\n" % LONGER)
put("profile", "bad-versions-huge", "1\nneo\n0\n0\n100\n0\n999\n-4\n2147483647\n0\n-2147483648\n0\n")
put("profile", "bad-empty", "")

put("mod", "ok-three-lines", "Tidewater\nkvn-mission-extra/tidewater\nThe ferry archive\n")
put("mod", "ok-long-name", "Operation Nightfall Extended\nkvn-mission-extra/heist\nA long description line\n")
put("mod", "ok-no-final-line-end", "Short\nfolder\ndesc")
put("mod", "bad-one-line", "Only a name")
put("mod", "bad-long-lines", "%s\n%s\n%s\n" % (LONGER, LONGER, LONGER))
put("mod", "bad-crlf", "Name\r\nfolder\r\ndesc\r\n")
put("mod", "bad-empty", "")

put("level_list", "ok-three", "3\nl01\nl02\nl03\n")
put("level_list", "bad-count-past-capacity", "60\n" + "".join("l%02d\n" % i for i in range(60)))
put("level_list", "bad-count-more-than-names", "9\nl01\n")
put("level_list", "bad-count-huge", "%s\nl01\n" % BIG)
put("level_list", "bad-count-negative", "-1\nl01\n")
put("level_list", "bad-long-names", "2\n%s\n%s\n" % (LONG, LONGER))
put("level_list", "bad-empty", "")

put("korvane_ini", "ok-full", "green.skin\n1\n0 255 0\nkvn-mission\n")
put("korvane_ini", "ok-short", "amber.skin\n")
put("korvane_ini", "bad-colour-out-of-range", "a.skin\n%s\n%s %s 999\nkvn-mission\n" % (BIG, SMALL, BIG))
put("korvane_ini", "bad-long-words", "%s\n1\n1 2 3\n%s\n" % (LONGER, LONGER))
put("korvane_ini", "bad-missing-folder", "a.skin 1 2 3 4\n")
put("korvane_ini", "bad-folder-elsewhere", "a.skin 1 2 3 4 /nonexistent/folder\n")
put("korvane_ini", "bad-empty", "")

put("sound_ini", "ok-written", "1\n0\n\n\n; First line 1 : music on / 0 : music off\n; Second line 1 : sfx on / 0 : sfx off")
put("sound_ini", "ok-sfx-only", "0\n1\n")
put("sound_ini", "bad-out-of-range", "%s\n%s\n" % (BIG, SMALL))
put("sound_ini", "bad-one-value", "7")
put("sound_ini", "bad-words", "on off\n")
put("sound_ini", "bad-empty", "")

put("playlist", "ok-three", "3\nkvn-music/track1.wav\nkvn-music/track2.wav\nkvn-music/track3.wav\n")
put("playlist", "ok-zero", "0\n")
put("playlist", "bad-count-past-capacity", "40\n" + "t.wav\n" * 40)
put("playlist", "bad-count-more-than-entries", "5\na.wav\n")
put("playlist", "bad-count-huge", "%s\na.wav\n" % BIG)
put("playlist", "bad-long-paths", "2\n%s\n%s\n" % ("p" * 1023, "q" * 3000))
put("playlist", "bad-empty", "")

# korvane-check's campaign reader: LevelList.txt, then "%%" lines before
# each further level file (targetlist, system.def, pm_list, goallist,
# level.ini, levelintro) of the level "l"; missing parts keep a good level.
SEP = "\n%%\n"
put("check_campaign", "ok-default", "1\nl\n")
put("check_campaign", "every-file", SEP.join([
    "1\nl\n", "2\n1 bank\n0 vault\n", "HACKER XECsecret 256 900 40 30 40\n",
    "1\n0 5 hello.pm\n0\n1\nledger.txt bank up.pm\n1\nledger.txt hello.pm\n",
    "0\n2\nledger.txt bank 2\nWipe the ledger\nfrom the bank\nx bank 4\nHack\nthe bank\n",
    "900 2 2 1 1 30 70\n", "Two hosts.\n"]))
put("check_campaign", "bad-levels-outside", "3\n..\n/etc\nl/../l\n")
put("check_campaign", "bad-counts", SEP.join([
    "%s\nl\n" % BIG, "-5\n1 bank\n", "NORMAL pw %s %s %s 1 2\n" % (BIG, SMALL, BIG),
    "%s\n0 5 hello.pm\n" % BIG, "%s\n%s\n" % (SMALL, BIG), "%s %s 0 0 0 0 0\n" % (BIG, SMALL)]))
put("check_campaign", "bad-long-names", SEP.join([
    "2\n%s\nl\n" % LONG, "1\n1 %s\n" % LONGER, "", "1\n0 5 %s.wav\n0\n0\n0\n" % LONGER]))
put("check_campaign", "bad-sound-message", SEP.join(["1\nl\n", "", "", "1\n0 5 ../bank/files/ledger.wav\n0\n0\n0\n"]))
put("check_campaign", "bad-empty", "")
