#!/usr/bin/env python3
"""Makes the publishable web folder of Korvane from the packed game folder.

    web/pack.py --pack PACK_DIR --program DIR --out SITE_DIR

PACK_DIR is the game folder as the page gets it (scripts/web-pack makes it),
DIR holds korvane.js and korvane.wasm from emscripten. SITE_DIR receives
everything a static server needs and nothing else:

  index.html, korvane-sw.js, korvane.webmanifest  (fixed names, never cached long)
  korvane.<hash>.js, korvane-page.<hash>.js, korvane-page.<hash>.css,
  korvane-wasm.<hash>.gz, korvane-data.<hash>.gz, korvane-icon-<size>.<hash>.png
                                                   (named by their contents)
  a .gz copy of each text file, for servers that send compressed copies.

The same inputs give the same bytes: files are packed in sorted order, gzip
carries no time or name, and nothing of the building machine's paths goes
in. The page unpacks the two .gz files itself, so a server that knows
nothing of compression still sends them compressed.
"""
import argparse
import gzip
import hashlib
import json
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
CSP = ("default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; "
       "object-src 'none'; base-uri 'none'")
ICON_SIZES = (48, 128, 192)
# Text files get a compressed copy beside them for the servers that send one.
COMPRESSIBLE = (".html", ".js", ".css", ".webmanifest")


def content_name(stem, data, ext):
    return "%s.%s%s" % (stem, hashlib.sha256(data).hexdigest()[:16], ext)


def gz(data):
    return gzip.compress(data, compresslevel=9, mtime=0)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def pack_folder(folder):
    """The game folder as one blob: magic, index length, index, the files."""
    names = []
    for root, dirs, found in os.walk(folder):
        dirs.sort()
        for name in found:
            full = os.path.join(root, name)
            names.append(os.path.relpath(full, folder).replace(os.sep, "/"))
    names.sort()
    index, blobs = [], []
    for name in names:
        data = read(os.path.join(folder, name))
        index.append([name, len(data)])
        blobs.append(data)
    index_bytes = json.dumps(index, separators=(",", ":")).encode("utf-8")
    return b"KVPACK1\n" + struct.pack("<I", len(index_bytes)) + index_bytes + b"".join(blobs)


def recompress_png(data):
    """The icon with its pixel data deflated (the tool that draws it stores
    them uncompressed); every other chunk as it was."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return data
    out, idat, pos = [data[:8]], [], 8
    chunks = []
    while pos + 8 <= len(data):
        length = struct.unpack(">I", data[pos:pos + 4])[0]
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        chunks.append((kind, body))
        pos += 12 + length
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xffffffff)
    wrote_idat = False
    for kind, body in chunks:
        if kind == b"IDAT":
            idat.append(body)
            continue
        if idat and not wrote_idat:
            out.append(chunk(b"IDAT", zlib.compress(zlib.decompress(b"".join(idat)), 9)))
            wrote_idat = True
        out.append(chunk(kind, body))
    return b"".join(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--pack", required=True)
    parser.add_argument("--program", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()

    site = {}  # published name -> bytes

    def publish(stem, data, ext):
        name = content_name(stem, data, ext)
        site[name] = data
        return name

    names = {}
    names["korvane-data"] = publish("korvane-data", gz(pack_folder(args.pack)), ".gz")
    names["korvane-wasm"] = publish("korvane-wasm", gz(read(os.path.join(args.program, "korvane.wasm"))), ".gz")
    names["korvane.js"] = publish("korvane", read(os.path.join(args.program, "korvane.js")), ".js")
    names["korvane-page.js"] = publish("korvane-page", read(os.path.join(HERE, "korvane-page.js")), ".js")
    names["korvane-page.css"] = publish("korvane-page", read(os.path.join(HERE, "korvane-page.css")), ".css")
    icons = []
    for size in ICON_SIZES:
        path = os.path.join(args.pack, "kvn-graphics", "korvane-icon-%d.png" % size)
        if not os.path.isfile(path):
            sys.exit("web-pack: the icon %s is missing" % path)
        name = publish("korvane-icon-%d" % size, recompress_png(read(path)), ".png")
        names["icon-%d" % size] = name
        icons.append({"src": name, "sizes": "%dx%d" % (size, size), "type": "image/png", "purpose": "any"})

    page = read(os.path.join(HERE, "index.html")).decode("utf-8")
    page = page.replace("@CSP@", CSP)
    for key, name in names.items():
        page = page.replace("@%s@" % key, name)
    page = page.replace('data-pack="%s"' % names["korvane-data"],
                        'data-pack="%s" data-pack-bytes="%d"' % (names["korvane-data"], len(site[names["korvane-data"]])))
    page = page.replace('data-wasm="%s"' % names["korvane-wasm"],
                        'data-wasm="%s" data-wasm-bytes="%d"' % (names["korvane-wasm"], len(site[names["korvane-wasm"]])))
    if "@" in page.replace("@media", ""):
        sys.exit("web-pack: index.html names a file the pack does not make")
    site["index.html"] = page.encode("utf-8")

    manifest = {
        "id": "./",
        "name": "Korvane",
        "short_name": "Korvane",
        "description": "A hacking game played at a console with the keyboard.",
        "start_url": "./",
        "scope": "./",
        "display": "standalone",
        "background_color": "#000000",
        "theme_color": "#000000",
        "icons": icons,
    }
    site["korvane.webmanifest"] = (json.dumps(manifest, indent=1) + "\n").encode("utf-8")

    # The service worker keeps this version's files: its own text changes
    # with every version, which is how the browser learns of a new one.
    cached = sorted(n for n in site if n != "index.html") + ["./"]
    version = hashlib.sha256(b"\n".join(n.encode() + b" " + hashlib.sha256(site[n]).digest()
                                        for n in sorted(site))).hexdigest()[:16]
    worker = read(os.path.join(HERE, "korvane-sw.js")).decode("utf-8")
    worker = worker.replace("@VERSION@", version).replace("@FILES@", json.dumps(cached, indent=1))
    site["korvane-sw.js"] = worker.encode("utf-8")

    for name in list(site):
        if name.endswith(COMPRESSIBLE):
            site[name + ".gz"] = gz(site[name])

    # The folder holds this version and nothing else.
    os.makedirs(args.out, exist_ok=True)
    for old in os.listdir(args.out):
        if old not in site and os.path.isfile(os.path.join(args.out, old)):
            os.remove(os.path.join(args.out, old))
    for name, data in site.items():
        path = os.path.join(args.out, name)
        if os.path.isfile(path) and read(path) == data:
            continue
        with open(path + ".new", "wb") as f:
            f.write(data)
        os.replace(path + ".new", path)
    total = sum(len(site[n]) for n in site if not n.endswith(".gz") or n.startswith(("korvane-data", "korvane-wasm")))
    print("web-pack: %s ready, version %s (%.1f MB sent by any server)" % (args.out, version, total / 1e6))


if __name__ == "__main__":
    main()
