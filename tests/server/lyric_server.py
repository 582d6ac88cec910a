#!/usr/bin/env python3
"""A local stand-in for the LRCLIB lyric server, for the tests.

Listens on 127.0.0.1 at an ephemeral port and prints "port N" on its first
line. The track name of a request chooses the answer: canned lyrics
("Synced Song", "Plain Song", "Instrumental Song", "Unicode Song", "Several")
or one of the faults a client must survive ("not found", "busy", "server
error", "not json", "wrong shape", "null fields", "no tag", "huge", "slow",
"timeout"). GET /_log answers the requests seen so far (path and
User-Agent, one JSON object each), GET /_reset forgets them.
Only the Python standard library is used.
"""
import json
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlparse

SYNCED = "[00:01.00] First line\n[00:02.50] Second line\n[00:04.00] Third line\n"
PLAIN = "First plain line\nSecond plain line\n\nThird plain line\n"


def record(track, artist, **fields):
    base = {
        "id": 1,
        "trackName": track,
        "artistName": artist or "Test Artist",
        "albumName": "Test Album",
        "duration": 185.0,
        "instrumental": False,
        "plainLyrics": None,
        "syncedLyrics": None,
    }
    base.update(fields)
    return base


def canned(track, artist):
    """The record for a canned track name, or None."""
    if track == "Synced Song":
        return record(track, artist, plainLyrics=PLAIN, syncedLyrics=SYNCED)
    if track == "Plain Song":
        return record(track, artist, id=2, plainLyrics=PLAIN)
    if track == "Instrumental Song":
        return record(track, artist, id=3, instrumental=True)
    if track == "Unicode Song":
        return record(track, "Пісняр", id=4, albumName="Альбом",
                      syncedLyrics="[00:01.00] Добрий вечір\n[00:03.00] тобі\n")
    return None


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    log_lock = threading.Lock()
    seen = []

    def log_message(self, *args):
        pass

    def send_body(self, status, body, content_type="application/json"):
        data = body.encode("utf-8") if isinstance(body, str) else body
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def do_GET(self):
        url = urlparse(self.path)
        if url.path == "/_log":
            with Handler.log_lock:
                self.send_body(200, json.dumps(Handler.seen))
            return
        if url.path == "/_reset":
            with Handler.log_lock:
                Handler.seen.clear()
            self.send_body(200, "[]")
            return
        with Handler.log_lock:
            Handler.seen.append({"path": self.path,
                                 "agent": self.headers.get("User-Agent", "")})
        query = parse_qs(url.query)
        track = query.get("track_name", [""])[0]
        artist = query.get("artist_name", [""])[0]
        search = url.path == "/api/search"
        if url.path not in ("/api/get", "/api/search"):
            self.send_body(404, '{"code":404}')
            return
        try:
            self.answer(track, artist, search)
        except (BrokenPipeError, ConnectionResetError):
            pass

    def answer(self, track, artist, search):
        found = canned(track, artist)
        if found is not None:
            self.send_body(200, json.dumps([found] if search else found))
            return
        if track == "Several":
            items = [canned(t, artist) for t in
                     ("Synced Song", "Plain Song", "Instrumental Song")]
            self.send_body(200, json.dumps(items if search else items[0]))
        elif track == "not found":
            self.send_body(404, '{"code":404,"name":"TrackNotFound"}')
        elif track == "busy":
            self.send_body(429, '{"code":429}')
        elif track == "server error":
            self.send_body(503, "<html>unavailable</html>", "text/html")
        elif track == "not json":
            self.send_body(200, "<html>this is no JSON</html>", "text/html")
        elif track == "wrong shape":
            self.send_body(200, '"just a string"' if not search else '{"a":1}')
        elif track == "null fields":
            nulls = {"id": None, "trackName": None, "artistName": None,
                     "albumName": None, "duration": None, "instrumental": None,
                     "plainLyrics": None, "syncedLyrics": None}
            self.send_body(200, json.dumps([nulls] if search else nulls))
        elif track == "no tag":
            bad = record(track, artist, syncedLyrics="[xx:yy] no valid tag\nplain words\n")
            self.send_body(200, json.dumps([bad] if search else bad))
        elif track == "huge":
            self.send_huge()
        elif track == "slow":
            self.send_slowly()
        elif track == "timeout":
            time.sleep(30)
        else:
            self.send_body(200, "[]") if search else self.send_body(404, '{"code":404}')

    def send_huge(self):
        # 50 MB announced and sent in pieces, as a broken server might.
        size = 50 * 1024 * 1024
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(size))
        self.end_headers()
        chunk = b" " * 65536
        sent = 0
        while sent < size:
            self.wfile.write(chunk)
            sent += len(chunk)

    def send_slowly(self):
        body = json.dumps(canned("Synced Song", "Test Artist")).encode()
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        for i in range(len(body)):
            self.wfile.write(body[i:i + 1])
            self.wfile.flush()
            time.sleep(1)


def main():
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    print("port", server.server_address[1], flush=True)
    # Ends with its parent: a closed standard input stops it.
    threading.Thread(target=server.serve_forever, daemon=True).start()
    try:
        sys.stdin.read()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
