"""A loopback SMTP server for the mail tests, run with Debian's /usr/bin/python3.

Stores each message it accepts in STORE as NNN.eml (the bytes as received, dot-stuffing undone)
and NNN.json (the envelope and what Python's email package reads from the message). Prints its
port on the first line of standard output and ends when standard input closes.

  smtp_server.py STORE [--port N] [--silent] [--hold COMMAND=SECONDS ...] [--login USER:PASSWORD]

--silent accepts connections and never answers; --hold holds each reply to RCPT, DATA (the one
after the message text) or QUIT that long; --login requires that login (no TLS needed, unless
--tls CERT KEY offers STARTTLS with that certificate, after which the login needs it).
"""
import argparse
import asyncio
import email
import email.policy
import json
import logging
import os
import ssl
import sys
import warnings

from aiosmtpd.smtp import SMTP, AuthResult


def describe_part(part):
    payload = part.get_payload(decode=True) or b""
    info = {
        "content_type": part.get_content_type(),
        "charset": part.get_content_charset(),
        "transfer_encoding": part.get("Content-Transfer-Encoding"),
        "filename": part.get_filename(),
        "payload_hex": payload.hex(),
        "defects": [type(d).__name__ for d in part.defects],
    }
    if part.get_content_maintype() == "text":
        text = payload.decode(part.get_content_charset())
        info["lines"] = text[:-2].split("\r\n") if text.endswith("\r\n") else text.split("\r\n")
    return info


def describe(raw):
    message = email.message_from_bytes(raw, policy=email.policy.default)
    sender = message["From"].addresses[0]
    header_defects = [type(d).__name__ for name in message.keys() for d in message[name].defects]
    return {
  "headers" : {
  name: str(value) for name, value in message.items()
  },
        "from_name": sender.display_name,
        "from_address": sender.addr_spec,
        "defects": [type(d).__name__ for d in message.defects] + header_defects,
        "parts": [describe_part(p) for p in message.walk() if not p.is_multipart()],
    }


class Store:
    def __init__(self, folder, holds):
        self.folder = folder
        self.holds = holds
        self.count = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        await asyncio.sleep(self.holds.get("RCPT", 0))
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_QUIT(self, server, session, envelope):
        await asyncio.sleep(self.holds.get("QUIT", 0))
        return "221 Bye"

    async def handle_DATA(self, server, session, envelope):
        await asyncio.sleep(self.holds.get("DATA", 0))
        self.count += 1
        base = os.path.join(self.folder, "%03d" % self.count)
        raw = envelope.original_content
        with open(base + ".eml", "wb") as out:
            out.write(raw)
        record = {
  "mail_from" : envelope.mail_from, "rcpt_tos" : envelope.rcpt_tos,
      "login" : session.auth_data if session.authenticated else None, "message" : describe(raw),
        }
        with open(base + ".json.part", "w") as out:
            json.dump(record, out)
        os.rename(base + ".json.part", base + ".json")
        return "250 OK stored"


def authenticator(expected):
    def check(server, session, envelope, mechanism, auth_data):
        login = (auth_data.login.decode(), auth_data.password.decode())
        return AuthResult(success=login == expected, auth_data=login[0])
    return check


def hold_option(text):
    command, seconds = text.split("=")
    return command.upper(), float(seconds)


async def never_answer(reader, writer):
    await reader.read()
    writer.close()


async def main():
#The test server 's own login needs no TLS: keep the library' s warnings about it quiet.
    warnings.simplefilter("ignore")
    logging.getLogger("mail.log").setLevel(logging.CRITICAL)
    parser = argparse.ArgumentParser()
    parser.add_argument("store")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--silent", action="store_true")
    parser.add_argument("--hold", action="append", default=[], type=hold_option)
    parser.add_argument("--login")
    parser.add_argument("--tls", nargs=2)
    args = parser.parse_args()

    loop = asyncio.get_running_loop()
    if args.silent:
        server = await asyncio.start_server(never_answer, "127.0.0.1", args.port)
    else:
        options = {}
        if args.login:
            options = dict(authenticator=authenticator(tuple(args.login.split(":", 1))),
                           auth_required=True, auth_require_tls=bool(args.tls))
        if args.tls:
            context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
            context.load_cert_chain(*args.tls)
            options["tls_context"] = context
        handler = Store(args.store, dict(args.hold))
        server = await loop.create_server(lambda: SMTP(handler, hostname="lumarest-test", **options),
                                          "127.0.0.1", args.port)
    print(server.sockets[0].getsockname()[1], flush=True)

    stdin_closed = loop.create_future()
    loop.add_reader(sys.stdin, lambda: sys.stdin.buffer.read1(4096) or stdin_closed.done()
                    or stdin_closed.set_result(None))
    await stdin_closed
    server.close()


if __name__ == "__main__":
    asyncio.run(main())
