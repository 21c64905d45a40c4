#!/usr/bin/env python3
"""Serves the web version of Korvane on this machine only (127.0.0.1).

    web/serve.py [--port N] [--dir build-web]

Files with a .gz copy beside them are sent compressed to browsers that
accept it. --port 0 picks a free port; the address is printed either way.
"""
import argparse
import http.server
import os
import sys

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript",
    ".css": "text/css",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
}
# Only the page and what it loads are served, never the pack folder or
# anything else of the build.
SERVED = {"index.html", "korvane-page.js", "korvane-page.css", "korvane-data.js", "korvane.data",
          "korvane.js", "korvane.wasm"}


class Handler(http.server.BaseHTTPRequestHandler):
    root = "."

    def do_GET(self):
        self.send(head_only=False)

    def do_HEAD(self):
        self.send(head_only=True)

    def send(self, head_only):
        name = self.path.split("?", 1)[0].lstrip("/") or "index.html"
        if name == "favicon.ico":
            self.send_response(204)
            self.end_headers()
            return
        if name not in SERVED:
            self.send_error(404)
            return
        path = os.path.join(self.root, name)
        gz = path + ".gz"
        encoding = None
        if "gzip" in self.headers.get("Accept-Encoding", "") and os.path.isfile(gz):
            path, encoding = gz, "gzip"
        try:
            with open(path, "rb") as f:
                body = f.read()
        except OSError:
            self.send_error(404)
            return
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(name)[1], "application/octet-stream"))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        if not head_only:
            self.wfile.write(body)

    def log_message(self, fmt, *args):
        if self.server.verbose:
            sys.stderr.write("serve: " + (fmt % args) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--dir", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "build-web"))
    parser.add_argument("--quiet", action="store_true")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.dir, "index.html")):
        sys.exit("serve: no web build in %s (run make web)" % args.dir)
    Handler.root = args.dir
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
    server.verbose = not args.quiet
    print("Korvane is served at http://127.0.0.1:%d/ (Ctrl+C stops)" % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
