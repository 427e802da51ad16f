#!/usr/bin/env python3
"""A small HTTP server for the download tests, on 127.0.0.1 only.

Serves the files of ROOT with Range requests, and misbehaves on demand by the
first segment of the path:
  /ok/NAME        serves NAME
  /drop/NAME      the first time, sends half of NAME and drops the connection
  /flaky/NAME     the first time, answers 500
  /stall/NAME     the first time, sends half of NAME and then nothing
  /slow/NAME      sends NAME in small pieces with pauses (to be killed mid-file)
  /endless/NAME   sends bytes without end and without a length (if NAME is there)
  /hop/N/NAME     redirects N times, then serves NAME
A missing NAME answers 404. Every answer is logged to LOG as one JSON line
{"path", "status", "range", "sent"}. The port is written to PORTFILE.
Usage: reciterserver.py ROOT PORTFILE LOG
"""
import http.server
import json
import os
import sys
import threading
import time

ROOT, PORTFILE, LOG = sys.argv[1], sys.argv[2], sys.argv[3]
seen = set()
lock = threading.Lock()


def first_time(key):
    with lock:
        if key in seen:
            return False
        seen.add(key)
        return True


def log(entry):
    with lock:
        with open(LOG, "a") as out:
            out.write(json.dumps(entry) + "\n")


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    # Small answers go out at once, not after the client's delayed ACK.
    disable_nagle_algorithm = True

    def log_message(self, *args):
        pass

    def answer(self, status, body=b"", headers=()):
        self.send_response(status)
        for k, v in headers:
            self.send_header(k, v)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
        log({"path": self.path, "status": status, "range": self.headers.get("Range"), "sent": 0})

    def do_GET(self):
        parts = self.path.strip("/").split("/")
        mode, rest = parts[0], parts[1:]
        if mode == "hop":
            hops = int(rest[0])
            target = "/ok/" + "/".join(rest[1:]) if hops <= 1 else "/hop/%d/%s" % (hops - 1, "/".join(rest[1:]))
            return self.answer(302, headers=[("Location", target)])
        name = "/".join(rest)
        path = os.path.join(ROOT, os.path.basename(name))
        if not os.path.isfile(path):
            return self.answer(404, b"not here")
        if mode == "endless":
            self.send_response(200)
            self.send_header("Connection", "close")
            self.end_headers()
            sent = 0
            try:
                while sent < 200 * 1024 * 1024:
                    self.wfile.write(b"\0" * 65536)
                    sent += 65536
            except (BrokenPipeError, ConnectionResetError):
                pass
            log({"path": self.path, "status": 200, "range": None, "sent": sent})
            self.close_connection = True
            return
        if mode == "flaky" and first_time(self.path):
            return self.answer(500, b"try again")
        data = open(path, "rb").read()
        start = 0
        status = 200
        wanted = self.headers.get("Range")
        if wanted and wanted.startswith("bytes="):
            start = int(wanted[6:].split("-")[0])
            if start >= len(data):
                return self.answer(416, headers=[("Content-Range", "bytes */%d" % len(data))])
            status = 206
        body = data[start:]
        self.send_response(status)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Accept-Ranges", "bytes")
        if status == 206:
            self.send_header("Content-Range", "bytes %d-%d/%d" % (start, len(data) - 1, len(data)))
        self.end_headers()
        sent = 0
        try:
            if mode in ("drop", "stall") and first_time(self.path):
                half = body[: len(body) // 2]
                self.wfile.write(half)
                self.wfile.flush()
                sent = len(half)
                self.close_connection = True
                log({"path": self.path, "status": status, "range": wanted, "sent": sent})
                if mode == "stall":
                    time.sleep(20)
                return
            elif mode == "slow":
                for i in range(0, len(body), 2048):
                    self.wfile.write(body[i : i + 2048])
                    self.wfile.flush()
                    sent += len(body[i : i + 2048])
                    time.sleep(0.05)
            else:
                self.wfile.write(body)
                sent = len(body)
        except (BrokenPipeError, ConnectionResetError):
            self.close_connection = True
        log({"path": self.path, "status": status, "range": wanted, "sent": sent})


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
with open(PORTFILE + ".tmp", "w") as out:
    out.write(str(server.server_address[1]))
os.rename(PORTFILE + ".tmp", PORTFILE)
server.serve_forever()
