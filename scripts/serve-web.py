#!/usr/bin/env python3
"""Serves the site as a school's web server would: compressed, with the right types, and
answering "not modified" to a browser that has the file already.

usage: serve-web.py FOLDER [PORT] [ADDRESS]   (default port 8080, address 127.0.0.1; port 0 takes a
free port, which the first line printed names)
"""
import email.utils
import gzip
import http.server
import mimetypes
import os
import sys
import threading

TYPES = {".wasm": "application/wasm", ".js": "text/javascript", ".webmanifest": "application/manifest+json",
         ".csv": "text/csv", ".chm": "application/octet-stream", ".wav": "audio/wav", ".svg": "image/svg+xml"}
COMPRESSED = {".wasm", ".js", ".html", ".css", ".csv", ".chm", ".webmanifest", ".svg", ".wav"}


class Handler(http.server.SimpleHTTPRequestHandler):
    # A browser asks again with the ETag (If-None-Match) only of an HTTP/1.1 answer.
    protocol_version = "HTTP/1.1"
    compressed = {}
    lock = threading.Lock()
    # The site's tests count the files sent whole.
    log_sent = os.environ.get("QUORVANE_SERVE_LOG") == "sent"

    def log_message(self, *args):
        pass

    def gzipped(self, path, stamp):
        with self.lock:
            known = self.compressed.get(path)
            if not known or known[0] != stamp:
                with open(path, "rb") as file:
                    known = (stamp, gzip.compress(file.read(), 9))
                self.compressed[path] = known
            return known[1]

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        try:
            info = os.stat(path)
        except OSError:
            self.send_error(404)
            return None
        stamp = f'"{info.st_mtime_ns:x}-{info.st_size:x}"'
        extension = os.path.splitext(path)[1]
        if self.headers.get("If-None-Match") == stamp:
            self.send_response(304)
            self.send_header("ETag", stamp)
            self.end_headers()
            return None
        accepts_gzip = "gzip" in self.headers.get("Accept-Encoding", "")
        if extension in COMPRESSED and accepts_gzip:
            body = self.gzipped(path, stamp)
        else:
            with open(path, "rb") as file:
                body = file.read()
        self.send_response(200)
        if self.log_sent:
            with self.lock:
                sys.stdout.write(f"sent {self.path}\n")
                sys.stdout.flush()
        self.send_header("Content-Type", TYPES.get(extension) or mimetypes.guess_type(path)[0] or "application/octet-stream")
        if extension in COMPRESSED and accepts_gzip:
            self.send_header("Content-Encoding", "gzip")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("ETag", stamp)
        self.send_header("Last-Modified", email.utils.formatdate(info.st_mtime, usegmt=True))
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        return _Body(body)


class _Body:
    def __init__(self, data):
        self.data = data

    def read(self, *args):
        data, self.data = self.data, b""
        return data

    def close(self):
        pass


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    folder = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8080
    address = sys.argv[3] if len(sys.argv) > 3 else "127.0.0.1"
    handler = lambda *args, **kwargs: Handler(*args, directory=folder, **kwargs)
    server = http.server.ThreadingHTTPServer((address, port), handler)
    print(f"Serving {folder} at http://{address}:{server.server_port}/", flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
