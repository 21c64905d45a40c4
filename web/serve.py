#!/usr/bin/env python3
"""Serves the web version of Korvane on this machine only (127.0.0.1).

    web/serve.py [--port N] [--dir build-web/site]

Serves the files of the folder as a well-configured static server would:
a .gz copy beside a file is sent compressed to browsers that accept it
(with Vary: Accept-Encoding); every answer carries an ETag and a
Last-Modified date, and a request that names them again gets 304 Not
Modified; files named by their contents (a 16-digit hash in the name) may
be kept for a year, the others are checked again every time; the page's
Content-Security-Policy goes with every answer. --port 0 picks a free port;
the address is printed either way.
"""
import argparse
import email.utils
import hashlib
import http.server
import os
import re
import sys

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
    ".gz": "application/gzip",
}
CSP = ("default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; "
       "object-src 'none'; base-uri 'none'")
HASHED = re.compile(r"\.[0-9a-f]{16}\.")


class Handler(http.server.BaseHTTPRequestHandler):
    root = "."
    protocol_version = "HTTP/1.1"

    def do_GET(self):
        self.send(head_only=False)

    def do_HEAD(self):
        self.send(head_only=True)

    def resolve(self):
        """The file asked for, inside the served folder only; None if not."""
        name = self.path.split("?", 1)[0].split("#", 1)[0].lstrip("/") or "index.html"
        if name.endswith("/"):
            name += "index.html"
        root = os.path.realpath(self.root)
        path = os.path.realpath(os.path.join(root, name))
        if not path.startswith(root + os.sep) or not os.path.isfile(path):
            return None, name
        return path, name

    def send(self, head_only):
        path, name = self.resolve()
        if path is None:
            self.send_error(404)
            return
        encoding = None
        accepts_gzip = "gzip" in self.headers.get("Accept-Encoding", "")
        has_copy = os.path.isfile(path + ".gz") and not name.endswith(".gz")
        if accepts_gzip and has_copy:
            path, encoding = path + ".gz", "gzip"
        try:
            with open(path, "rb") as f:
                body = f.read()
            mtime = os.stat(path).st_mtime
        except OSError:
            self.send_error(404)
            return
        etag = '"%s%s"' % (hashlib.sha256(body).hexdigest()[:24], "-gz" if encoding else "")
        modified = email.utils.formatdate(mtime, usegmt=True)
        cache = "public, max-age=31536000, immutable" if HASHED.search(name) else "no-cache"
        if self.not_modified(etag, mtime):
            self.send_response(304)
            self.common_headers(etag, modified, cache, has_copy)
            self.end_headers()
            return
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(name)[1], "application/octet-stream"))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(len(body)))
        self.common_headers(etag, modified, cache, has_copy)
        self.end_headers()
        if not head_only:
            self.wfile.write(body)

    def not_modified(self, etag, mtime):
        match = self.headers.get("If-None-Match")
        if match is not None:
            return etag in [m.strip() for m in match.split(",")] or match.strip() == "*"
        since = self.headers.get("If-Modified-Since")
        if since:
            try:
                return int(mtime) <= email.utils.parsedate_to_datetime(since).timestamp()
            except (TypeError, ValueError):
                return False
        return False

    def common_headers(self, etag, modified, cache, has_copy):
        self.send_header("ETag", etag)
        self.send_header("Last-Modified", modified)
        self.send_header("Cache-Control", cache)
        if has_copy:
            self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Security-Policy", CSP)
        self.send_header("X-Content-Type-Options", "nosniff")

    def log_message(self, fmt, *args):
        if self.server.verbose:
            sys.stderr.write("serve: " + (fmt % args) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--dir", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..",
                                                      "build-web", "site"))
    parser.add_argument("--quiet", action="store_true")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.dir, "index.html")):
        sys.exit("serve: no web build in %s (run make web)" % args.dir)
    Handler.root = args.dir
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
    server.daemon_threads = True
    server.verbose = not args.quiet
    print("Korvane is served at http://127.0.0.1:%d/ (Ctrl+C stops)" % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
