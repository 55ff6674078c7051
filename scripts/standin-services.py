#!/usr/bin/env python3
"""Stand-in download services on loopback, for the demo and the download benchmark.

Answers the three service paths (/media, /dl, /convert) with the answer shape each service gives, all
pointing at one file served under /files/<name>, and serves that file with its length (sendfile). Prints
"port <n>" on stdout once it listens.
"""
import argparse
import json
import os
import socketserver
import sys
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import urlsplit


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    video_path = ""
    quiet = False

    def file_address(self):
        host, port = self.server.server_address[:2]
        return "http://%s:%d/files/%s" % (host, port, os.path.basename(self.video_path))

    def answer_json(self, payload):
        body = json.dumps(payload).encode()
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        path = urlsplit(self.path).path
        address = self.file_address()
        if path == "/media":
            self.answer_json({"downloadUrl": address})
        elif path == "/dl":
            self.answer_json({"formats": [
                {"mimeType": "audio/webm", "url": address + "?audio"},
                {"mimeType": 'video/mp4; codecs="avc1.42E01E"', "url": address},
            ]})
        elif path == "/convert":
            self.answer_json({"media": [{"url": address}]})
        elif path == "/files/" + os.path.basename(self.video_path):
            self.send_file()
        else:
            self.send_error(404)

    def send_file(self):
        with open(self.video_path, "rb") as video:
            size = os.fstat(video.fileno()).st_size
            self.send_response(200)
            self.send_header("Content-Type", "video/mp4")
            self.send_header("Content-Length", str(size))
            self.end_headers()
            self.wfile.flush()
            self.connection.sendfile(video)

    def log_message(self, format, *args):
        if not self.quiet:
            sys.stderr.write("stand-in: %s\n" % (format % args))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--file", required=True, help="the video every answer points at")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--quiet", action="store_true")
    options = parser.parse_args()
    Handler.video_path = os.path.abspath(options.file)
    Handler.quiet = options.quiet
    socketserver.TCPServer.allow_reuse_address = True
    server = ThreadingHTTPServer(("127.0.0.1", options.port), Handler)
    print("port %d" % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
