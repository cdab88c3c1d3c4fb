#!/usr/bin/env python3
"""HTTPS peer of the About box tests, on loopback.

usage: about_test_peer.py CERT KEY FOLDER

Prints the port it listens on as its first line and serves until its
standard input closes. GET /name answers the file FOLDER/name (404 when
missing); /to-https/name redirects to /name on this server, /to-http/name to
http://localhost:port/name; /stall waits 60 s before it answers.
"""

import os
import ssl
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer


def main():
    cert, key, folder = sys.argv[1:4]

    class Handler(BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *args):
            pass

        def answer(self, status, body=b"", headers=()):
            self.send_response(status)
            for name, value in headers:
                self.send_header(name, value)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def do_GET(self):
            path = self.path.split("?")[0]
            port = self.server.server_address[1]
            if path.startswith("/to-https/"):
                return self.answer(302, b"", [("Location", path[len("/to-https"):])])
            if path.startswith("/to-http/"):
                return self.answer(302, b"", [("Location", "http://localhost:%d%s" % (port, path[len("/to-http"):]))])
            if path == "/stall":
                time.sleep(60)
                return self.answer(200, b"late")
            name = os.path.join(folder, os.path.basename(path))
            if not os.path.isfile(name):
                return self.answer(404, b"missing")
            with open(name, "rb") as source:
                return self.answer(200, source.read())

    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    print(server.server_address[1], flush=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    sys.stdin.read()


if __name__ == "__main__":
    main()
