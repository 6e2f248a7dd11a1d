#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Serves the browser build of nadi (build-web/site) as a plain static host would.

    tools/web/serve.py [--dir DIR] [--port 8080] [--lan | --bind ADDRESS]

Only this computer can reach it unless --lan is given: then it listens on every
network interface, so that a phone on the same network can open the game.
The program, its data package and the page go out gzip-compressed to a browser
that accepts it, as a real host would send them, so that what a first visit
costs can be measured here.
"""
import argparse
import email.utils
import gzip
import http.server
import os
import socket
import sys
import threading

COMPRESSED = {".wasm", ".js", ".data", ".html", ".json", ".webmanifest", ".svg", ".css", ".txt"}
TYPES = {
    ".wasm": "application/wasm",
    ".js": "text/javascript",
    ".data": "application/octet-stream",
    ".html": "text/html; charset=utf-8",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".svg": "image/svg+xml",
    ".png": "image/png",
    ".css": "text/css; charset=utf-8",
    ".txt": "text/plain; charset=utf-8",
}


class Compressed:
    """gzip copies made once per file version, kept while the file is unchanged."""

    def __init__(self):
        self.lock = threading.Lock()
        self.kept = {}

    def get(self, path, stat):
        key = (stat.st_mtime_ns, stat.st_size)
        with self.lock:
            hit = self.kept.get(path)
            if hit and hit[0] == key:
                return hit[1]
        with open(path, "rb") as f:
            body = gzip.compress(f.read(), compresslevel=9, mtime=0)
        with self.lock:
            self.kept[path] = (key, body)
        return body


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    protocol_version = "HTTP/1.1"  # kept-alive connections, as a real host gives
    compressed = Compressed()
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES)

    def log_message(self, fmt, *args):
        if not self.server.quiet:
            super().log_message(fmt, *args)

    def end_headers(self):
        # The service worker keeps the files and decides when to use them; the
        # browser's own cache must ask again each time, or a new build would
        # hide behind an old copy (sw.js above all).
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not self.path.split("?", 1)[0].endswith("/"):
                return super().send_head()  # the redirect to the folder
            path = os.path.join(path, "index.html")
        ext = os.path.splitext(path)[1].lower()
        accepts = "gzip" in self.headers.get("Accept-Encoding", "")
        if ext not in COMPRESSED or not os.path.isfile(path):
            return super().send_head()
        try:
            stat = os.stat(path)
        except OSError:
            return super().send_head()
        last_modified = self.date_time_string(stat.st_mtime)
        since = self.headers.get("If-Modified-Since")
        if since and "If-None-Match" not in self.headers:
            try:
                if int(stat.st_mtime) <= email.utils.parsedate_to_datetime(since).timestamp():
                    self.send_response(http.HTTPStatus.NOT_MODIFIED)
                    self.send_header("Vary", "Accept-Encoding")
                    self.end_headers()
                    return None
            except (TypeError, ValueError, IndexError, OverflowError):
                pass
        if accepts:
            body = self.compressed.get(path, stat)
        else:
            with open(path, "rb") as f:
                body = f.read()
        self.send_response(http.HTTPStatus.OK)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Last-Modified", last_modified)
        self.send_header("Vary", "Accept-Encoding")
        if accepts:
            self.send_header("Content-Encoding", "gzip")
        self.end_headers()
        return _Body(body)

    def guess_type(self, path):
        return TYPES.get(os.path.splitext(path)[1].lower()) or super().guess_type(path)


class _Body:
    """What send_head hands to copyfile: the bytes to send."""

    def __init__(self, data):
        self.data = data
        self.sent = False

    def read(self, n=-1):
        if self.sent:
            return b""
        self.sent = True
        return self.data

    def close(self):
        pass


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, address, handler, quiet):
        self.quiet = quiet
        if ":" in address[0]:
            self.address_family = socket.AF_INET6
        super().__init__(address, handler)


def lan_addresses():
    """This computer's addresses a phone on the same network may reach."""
    found = []
    try:
        with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
            # No packet is sent: connecting a datagram socket only picks the
            # interface the default route goes out of.
            s.connect(("192.0.2.1", 9))
            found.append(s.getsockname()[0])
    except OSError:
        pass
    return [a for a in found if not a.startswith("127.")]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default_dir = os.path.normpath(os.path.join(here, "..", "..", "build-web", "site"))
    parser = argparse.ArgumentParser(description="Serve nadi's browser build.")
    parser.add_argument("--dir", default=default_dir, help="the site folder (default: build-web/site)")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--bind", default="127.0.0.1", help="the address to listen on (default 127.0.0.1)")
    parser.add_argument("--lan", action="store_true", help="listen on every interface, for a phone on this network")
    parser.add_argument("--quiet", action="store_true", help="no line per request")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.dir, "index.html")):
        print(f"serve: no site in {args.dir} (build it with ./setup.sh web --no-serve)", file=sys.stderr)
        return 1
    bind = "0.0.0.0" if args.lan else args.bind

    def handler(*a, **kw):
        return SiteHandler(*a, directory=args.dir, **kw)

    try:
        server = Server((bind, args.port), handler, args.quiet)
    except OSError as e:
        print(f"serve: cannot listen on {bind}:{args.port}: {e.strerror}", file=sys.stderr)
        return 1
    port = server.server_address[1]
    print(f"nadi is served from {args.dir}", flush=True)
    print(f"Open http://127.0.0.1:{port}/ in a browser on this computer.", flush=True)
    if bind == "0.0.0.0":
        addresses = lan_addresses()
        for a in addresses:
            print(f"On a phone or tablet on the same network, open http://{a}:{port}/", flush=True)
        if not addresses:
            print(f"On a phone on the same network, open http://<this computer's address>:{port}/", flush=True)
        print("Every device on this network can reach it while this runs. Stop it with Ctrl+C.", flush=True)
    elif bind.startswith("127.") or bind == "localhost":
        print("Only this computer can reach it. For a phone or tablet on the same network,", flush=True)
        print("run again with --lan (./setup.sh web --lan) and open the address it prints.", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
