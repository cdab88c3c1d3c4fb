#!/usr/bin/python3
"""The tests' SMTP listeners on loopback (started by scripts/servers).

usage: smtp_test_server.py --folder DIR --cert PEM --key KEY
                           --user NAME:PASSWORD --ports FILE

Runs four listeners in one process and writes their ports to FILE as
"name port" lines once all of them listen:
  plain     no TLS, no login
  starttls  offers STARTTLS (not required); login offered after it
  smtps     TLS from the first byte; login offered
  auth      no TLS; login required, offered in clear

Every message is saved in DIR as NAME.eml (the bytes after DATA) with
NAME.json beside it: listener, envelope sender and recipients, whether the
session ran under TLS and the user name that logged in (or null). Each MAIL
FROM is appended to DIR/mail-from.log as "listener address", so a test can
tell that a session never got that far.
"""
import argparse
import asyncio
import itertools
import json
import os
import ssl

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword

_counter = itertools.count(1)


class Saver:
    def __init__(self, listener, folder, implicit_tls):
        self.listener = listener
        self.folder = folder
        self.implicit_tls = implicit_tls

    async def handle_MAIL(self, server, session, envelope, address, mail_options):
        with open(os.path.join(self.folder, "mail-from.log"), "a", encoding="utf-8") as log:
            log.write("%s %s\n" % (self.listener, address))
        envelope.mail_from = address
        envelope.mail_options.extend(mail_options)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        name = "%s-%d-%d" % (self.listener, os.getpid(), next(_counter))
        base = os.path.join(self.folder, name)
        with open(base + ".eml.part", "wb") as message:
            message.write(envelope.original_content or envelope.content)
        os.rename(base + ".eml.part", base + ".eml")
        login = session.auth_data.login.decode() if isinstance(session.auth_data, LoginPassword) else None
        record = {
            "listener": self.listener,
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "tls": self.implicit_tls or session.ssl is not None,
            "login": login,
        }
        with open(base + ".json.part", "w", encoding="utf-8") as envelope_file:
            json.dump(record, envelope_file)
        os.rename(base + ".json.part", base + ".json")
        return "250 Message accepted"


def make_authenticator(users):
    def authenticator(server, session, envelope, mechanism, auth_data):
        if not isinstance(auth_data, LoginPassword):
            return AuthResult(success=False, handled=False)
        ok = users.get(auth_data.login.decode()) == auth_data.password.decode()
        # Not "handled": the listener itself answers a refusal with 535.
        return AuthResult(success=ok, handled=False, auth_data=auth_data if ok else None)

    return authenticator


async def serve(args):
    os.makedirs(args.folder, exist_ok=True)
    users = dict(user.split(":", 1) for user in args.user)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.minimum_version = ssl.TLSVersion.TLSv1_2
    context.load_cert_chain(args.cert, args.key)
    authenticator = make_authenticator(users)

    listeners = {
        "plain": (dict(), None),
        "starttls": (dict(tls_context=context, authenticator=authenticator), None),
        "smtps": (dict(authenticator=authenticator, auth_require_tls=False), context),
        "auth": (dict(authenticator=authenticator, auth_required=True, auth_require_tls=False), None),
    }
    loop = asyncio.get_running_loop()
    ports = []
    for name, (parameters, implicit) in listeners.items():
        handler = Saver(name, args.folder, implicit is not None)

        def factory(handler=handler, parameters=parameters):
            return SMTP(handler, hostname="brimvale-test-smtp", decode_data=False,
                        enable_SMTPUTF8=True, **parameters)

        server = await loop.create_server(factory, "127.0.0.1", 0, ssl=implicit)
        ports.append("%s %d" % (name, server.sockets[0].getsockname()[1]))
    with open(args.ports + ".part", "w", encoding="utf-8") as out:
        out.write("\n".join(ports) + "\n")
    os.rename(args.ports + ".part", args.ports)
    await asyncio.Event().wait()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--folder", required=True)
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--user", action="append", default=[])
    parser.add_argument("--ports", required=True)
    asyncio.run(serve(parser.parse_args()))


if __name__ == "__main__":
    main()
