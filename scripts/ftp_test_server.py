#!/usr/bin/python3
"""A private FTP server for the tests, on loopback (started by scripts/servers).

Serves ROOT to virtual users given as --user NAME:PASSWORD (each sees the
whole of ROOT as its login folder). With --cert and --key it offers explicit
FTPS (AUTH TLS) without requiring it (with --require-tls it refuses a login
in clear); without them it knows no TLS at all.
"""
import argparse
import logging

from OpenSSL import SSL
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, TLS_DTPHandler, TLS_FTPHandler
from pyftpdlib.servers import FTPServer


class HandshakingDtpHandler(TLS_DTPHandler):
    """A private data connection whose client starts the TLS handshake as soon
    as it connects, before it sends the transfer command: the library's own
    handler takes the early bytes for a hang-up and closes."""

    def readable(self):
        if self._ssl_accepting:
            return True
        return super().readable()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", action="append", default=[])
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--log")
    parser.add_argument("--require-tls", action="store_true")
    args = parser.parse_args()

    authorizer = DummyAuthorizer()
    for user in args.user:
        name, password = user.split(":", 1)
        authorizer.add_user(name, password, args.root, perm="elradfmwMT")

    if args.cert:
        handler = TLS_FTPHandler
        handler.certfile = args.cert
        handler.keyfile = args.key
        # Clients resume the control connection's TLS session on the data
        # connections; without a session id context the server refuses that.
        context = SSL.Context(SSL.TLS_SERVER_METHOD)
        context.set_options(SSL.OP_NO_COMPRESSION)
        context.set_min_proto_version(SSL.TLS1_2_VERSION)
        context.use_certificate_chain_file(args.cert)
        context.use_privatekey_file(args.key)
        context.set_session_id(b"brimvale-test-ftp")
        handler.ssl_context = context
        handler.dtp_handler = HandshakingDtpHandler
        handler.tls_control_required = args.require_tls
        handler.tls_data_required = False
    else:
        handler = FTPHandler
    handler.authorizer = authorizer
    handler.banner = "Brimvale test FTP server ready."
    handler.masquerade_address = None

    if args.log:
        logging.basicConfig(filename=args.log, level=logging.INFO,
                            format="%(asctime)s %(message)s")
    server = FTPServer(("127.0.0.1", args.port), handler)
    server.serve_forever()


if __name__ == "__main__":
    main()
