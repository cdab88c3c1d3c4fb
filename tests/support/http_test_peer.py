#!/usr/bin/env python3
"""The tests' HTTP(S) and TCP line peer, on loopback.

usage: http_test_peer.py http [--cert PEM --key KEY]
       http_test_peer.py tcp

Prints the port it listens on as its first line and serves until killed.

HTTP paths (query parameters in brackets):
  /echo                    200, the request as JSON: method, path, headers
                           (a list of [name, value]), body as hex
  /status/N [location]     status N, body "status N" (none for 204 and 304),
                           a Location header when given
  /headers [any]           200, each query parameter as an answer header
  /redirect [to]           302 to the given path
  /cookie/set [name value status]
                           Set-Cookie name=value; Path=/ with the status
  /cookie/show             200, the Cookie header that came ("" if none)
  /gzip                    200, a gzip-encoded body "compressed body"
  /stall [seconds]         waits, then 200
  /big [bytes]             200 with a body of that many "x"
  /json                    200, a JSON text with \\u escapes
  .../gateway/receiver.php  an SMS gateway taking an XML packet: the folder
                           before it picks the answer ("arctur-ok": status
                           ok, "arctur-error": status error, "arctur-500":
                           status 500), written with single quotes and
                           line breaks; the request is recorded
  .../sms/1/text/single    an SMS gateway taking JSON: "infobip-ok" 200,
                           "infobip-deny" 401 with a JSON error; recorded
  /recorded                200, the recorded requests as JSON: method,
                           path, headers, body as hex and, for a multipart
                           form, its fields read by Python's email package
  /canned/answer [path status method type when]
                           keeps the body as the answer to /canned<path>
                           (status 200 unless given; for every method unless
                           one is given; with that Content-Type). A path
                           with a query answers only that query; one
                           without answers any query that has no answer of
                           its own. With "when", the answer serves only
                           requests whose body holds that text, before any
                           answer without it (the last kept first)
  /canned/<path>           the kept answer for /<path> (404 without one); the
                           request is noted
  any other path           its kept answer and noted as under /canned, when
                           one was kept for it (for clients whose path is
                           fixed); else 404
  /canned/requests         200, the noted request targets one a line, then
                           forgets them
  /canned/recorded         200, the noted requests as JSON (method, target,
                           headers, body as hex), then forgets them

TCP: each line that comes (up to LF) is answered with "echo:" and the bytes
of the line (without CR LF); the line "stall" gets no answer, the line
"long" gets 2 MiB without a line end.
"""

import gzip
import json
from email import policy
from email.parser import BytesParser
import socket
import socketserver
import ssl
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlsplit


SMS_ANSWERS = {
    "arctur-ok": (200, "<?xml version='1.0' encoding='UTF-8'?>\r\n<response>\r\n\t<status>ok</status>\r\n</response>\r\n"),
    "arctur-error": (200, "<response><status>error</status><message>Invalid 'login'</message></response>"),
    "arctur-500": (500, "<response><status>failed</status></response>"),
    "infobip-ok": (200, '{"messages":[{"status":{"groupName":"PENDING"}}]}'),
    "infobip-deny": (401, '{"requestError":{"serviceException":{"messageId":"UNAUTHORIZED"}}}'),
}

RECORDED = []


def form_fields(content_type, body):
    if not content_type.startswith("multipart/"):
        return None
    form = BytesParser(policy=policy.HTTP).parsebytes(
        b"Content-Type: " + content_type.encode() + b"\r\n\r\n" + body)
    return [{"name": part.get_param("name", header="content-disposition"),
             "headers": [[k, v] for k, v in part.items()],
             "content": part.get_payload(decode=True).decode("utf-8")}
            for part in form.iter_parts()]


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def answer(self, status, body=b"", headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        if status not in (204, 304):
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if status not in (204, 304) and self.command != "HEAD":
            self.wfile.write(body)

    def handle_any(self):
        length = int(self.headers.get("Content-Length", "0") or "0")
        body = self.rfile.read(length) if length else b""
        url = urlsplit(self.path)
        query = {k: v[0] for k, v in parse_qs(url.query, keep_blank_values=True).items()}
        path = url.path
        if path == "/echo":
            record = {
                "method": self.command,
                "path": self.path,
                "headers": [[k, v] for k, v in self.headers.items()],
                "body": body.hex(),
            }
            self.answer(200, json.dumps(record).encode(), [("Content-Type", "application/json")])
        elif path.startswith("/status/"):
            status = int(path.rsplit("/", 1)[1])
            headers = [("Location", query["location"])] if "location" in query else []
            self.answer(status, ("status %d" % status).encode(), headers)
        elif path == "/headers":
            self.answer(200, b"headers", list(query.items()))
        elif path == "/redirect":
            self.answer(302, b"", [("Location", query.get("to", "/echo"))])
        elif path == "/cookie/set":
            cookie = "%s=%s; Path=/" % (query.get("name", "c"), query.get("value", "v"))
            self.answer(int(query.get("status", "200")), b"cookie", [("Set-Cookie", cookie)])
        elif path == "/cookie/show":
            self.answer(200, self.headers.get("Cookie", "").encode())
        elif path == "/gzip":
            self.answer(200, gzip.compress(b"compressed body"), [("Content-Encoding", "gzip")])
        elif path == "/stall":
            time.sleep(float(query.get("seconds", "30")))
            self.answer(200, b"late")
        elif path == "/big":
            self.answer(200, b"x" * int(query.get("bytes", "0")))
        elif path.endswith("/gateway/receiver.php") or path.endswith("/sms/1/text/single"):
            RECORDED.append({"method": self.command, "path": self.path,
                             "headers": [[k, v] for k, v in self.headers.items()],
                             "body": body.hex(),
                             "form": form_fields(self.headers.get("Content-Type", ""), body)})
            status, text = SMS_ANSWERS.get(path.strip("/").split("/")[0], (404, "no such gateway"))
            self.answer(status, text.encode())
        elif path == "/recorded":
            self.answer(200, json.dumps(RECORDED).encode(), [("Content-Type", "application/json")])
        elif path == "/json":
            self.answer(200, b'{"name":"caf\\u00e9 \\u20ac"}', [("Content-Type", "application/json")])
        elif path == "/canned/answer":
            key = (query.get("method", "*"), query.get("path", ""))
            kept = (int(query.get("status", "200")), body, query.get("type"))
            if "when" in query:
                self.server.canned_when.insert(0, (key, query["when"].encode(), kept))
            else:
                self.server.canned[key] = kept
            self.answer(200, b"kept")
        elif path == "/canned/requests":
            noted, self.server.noted = self.server.noted, []
            self.answer(200, "\n".join(request["target"] for request in noted).encode())
        elif path == "/canned/recorded":
            noted, self.server.noted = self.server.noted, []
            self.answer(200, json.dumps(noted).encode(), [("Content-Type", "application/json")])
        elif path.startswith("/canned/") or self.canned_answer(self.path, path, body)[0] != 404:
            self.server.noted.append({"method": self.command, "target": self.path,
                                      "headers": [[k, v] for k, v in self.headers.items()],
                                      "body": body.hex()})
            prefix = len("/canned") if path.startswith("/canned/") else 0
            status, canned, content_type = self.canned_answer(self.path[prefix:], path[prefix:], body)
            self.answer(status, canned, [("Content-Type", content_type)] if content_type else [])
        else:
            self.answer(404, b"not found")

    def canned_answer(self, target, path, body=b""):
        keys = ((self.command, target), ("*", target), (self.command, path), ("*", path))
        for key, when, kept in self.server.canned_when:
            if key in keys and when in body:
                return kept
        for key in keys:
            if key in self.server.canned:
                return self.server.canned[key]
        return 404, b"no canned answer", None

    do_GET = do_POST = do_PUT = do_DELETE = do_HEAD = do_PATCH = handle_any


class TcpLineHandler(socketserver.StreamRequestHandler):
    def handle(self):
        while True:
            line = self.rfile.readline()
            if not line:
                return
            line = line.rstrip(b"\r\n")
            if line == b"stall":
                time.sleep(30)
                return
            if line == b"long":
                self.wfile.write(b"y" * (2 * 1024 * 1024))
                self.wfile.flush()
                time.sleep(30)
                return
            self.wfile.write(b"echo:" + line + b"\r\n")
            self.wfile.flush()


class TcpServer(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    mode = sys.argv[1] if len(sys.argv) > 1 else "http"
    if mode == "tcp":
        server = TcpServer(("127.0.0.1", 0), TcpLineHandler)
    else:
        server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        server.daemon_threads = True
        server.canned, server.noted = {}, []
        server.canned_when = []
        args = sys.argv[2:]
        if "--cert" in args:
            context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
            context.load_cert_chain(args[args.index("--cert") + 1], args[args.index("--key") + 1])
            server.socket = context.wrap_socket(server.socket, server_side=True)
    print(server.server_address[1], flush=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    try:
        sys.stdin.read()  # ends when the test closes our input or dies
    finally:
        server.shutdown()


if __name__ == "__main__":
    main()
