#!/usr/bin/python3
"""A web server on loopback addresses that answers each way a link can fare, for the link checker's
tests and benchmark.

Every address in --addresses serves the same paths on one port; the addresses stand for hosts.
--tls adds a server with a self-signed certificate made at start, --ftp an anonymous FTP server
(pyftpdlib) over --ftp-root. The first line on stdout is JSON: {"port", "tls_port", "ftp_port"}.
The server ends when its standard input closes.

Paths (the query string tunes some):
  /ok                 200
  /no-head            HEAD refused with 405; a GET with Range answers 206, without 200
  /moved              301 -> /moved-again -> 301 -> /ok
  /permanent          308 -> /ok
  /temporary          302 -> /ok
  /to-dead            301 -> /missing
  /loop               302 -> /loop
  /far?n=N            302 -> /far?n=N-1 ... -> /ok (N redirects)
  /missing, /gone     404, 410
  /forbidden          403
  /busy?after=S       429 with Retry-After: S on the first request for this path and host, then 200
  /unavailable        503
  /slow?ms=M          200 after M milliseconds
  /hold               waits until the client goes away (or 120 s), counting the abandoned
  /_stats             JSON: "hits" per "METHOD HOST PATH", "max_active" per host and "max_total"
                      (requests served at once), "abandoned", "agents" (User-Agent values seen),
                      "proxied" (requests with an absolute address, as proxies get them)
With --delay S every request waits S seconds first. With --mirror FILE the server stands in for
every host as a proxy: FILE lists absolute addresses, one a line, each optionally followed by the
status to answer (default 200) and a Location; any other address answers 404.
"""

import argparse
import collections
import http.server
import json
import os
import select
import socket
import ssl
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse


class State:
    def __init__(self, delay, mirror):
        self.delay = delay
        self.mirror = mirror
        self.lock = threading.Lock()
        self.hits = collections.Counter()
        self.active = collections.Counter()
        self.max_active = collections.Counter()
        self.total = 0
        self.max_total = 0
        self.abandoned = 0
        self.agents = set()
        self.proxied = 0

    def enter(self, host, key, agent, proxied):
        with self.lock:
            self.hits[key] += 1
            self.active[host] += 1
            self.max_active[host] = max(self.max_active[host], self.active[host])
            self.total += 1
            self.max_total = max(self.max_total, self.total)
            self.agents.add(agent)
            self.proxied += 1 if proxied else 0
            return self.hits[key]

    def leave(self, host):
        with self.lock:
            self.active[host] -= 1
            self.total -= 1

    def stats(self):
        with self.lock:
            return json.dumps({"hits": dict(self.hits), "max_active": dict(self.max_active),
                               "max_total": self.max_total, "abandoned": self.abandoned,
                               "agents": sorted(self.agents), "proxied": self.proxied}).encode()


def wait_for_hangup(connection, limit):
    end = time.monotonic() + limit
    while time.monotonic() < end:
        readable, _, _ = select.select([connection], [], [], 0.05)
        if readable:
            try:
                if not connection.recv(1, socket.MSG_PEEK):
                    return True
            except OSError:
                return True
    return False


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    state = None

    def log_message(self, *args):
        pass

    def do_HEAD(self):
        self.serve(head=True)

    def do_GET(self):
        self.serve(head=False)

    def serve(self, head):
        target = self.path
        proxied = target.startswith("http://")
        if proxied:
            target = urllib.parse.urlsplit(target)._replace(scheme="", netloc="").geturl()
        address = urllib.parse.urlsplit(target)
        query = dict(urllib.parse.parse_qsl(address.query))
        host = self.server.server_address[0]
        if address.path == "/_stats":
            self.answer(200, {"Content-Type": "application/json"}, self.state.stats(), head)
            return
        count = self.state.enter(host, f"{self.command} {host} {target}", self.headers.get("User-Agent", ""),
                                 proxied)
        try:
            if self.state.delay:
                time.sleep(self.state.delay)
            if proxied and self.state.mirror is not None:
                status, location = self.state.mirror.get(self.path, (404, None))
                headers = {"Location": location} if location else {}
            else:
                status, headers = self.route(address.path, query, head, count)
        finally:
            self.state.leave(host)
        if status is not None:
            self.answer(status, headers, b"x" * 100, head)

    def route(self, path, query, head, count):
        redirects = {"/moved": (301, "/moved-again"), "/moved-again": (301, "/ok"),
                     "/permanent": (308, "/ok"), "/temporary": (302, "/ok"),
                     "/to-dead": (301, "/missing"), "/loop": (302, "/loop")}
        codes = {"/ok": 200, "/missing": 404, "/gone": 410, "/forbidden": 403, "/unavailable": 503}
        if path in redirects:
            status, location = redirects[path]
            return status, {"Location": location}
        if path in codes:
            return codes[path], {}
        if path == "/no-head":
            if head:
                return 405, {"Allow": "GET"}
            if self.headers.get("Range") == "bytes=0-0":
                return 206, {"Content-Range": "bytes 0-0/100"}
            return 200, {}
        if path == "/far":
            left = int(query.get("n", "0"))
            return (302, {"Location": f"/far?n={left - 1}"}) if left > 0 else (200, {})
        if path == "/busy":
            return (429, {"Retry-After": query.get("after", "1")}) if count == 1 else (200, {})
        if path == "/slow":
            time.sleep(int(query.get("ms", "0")) / 1000)
            return 200, {}
        if path == "/hold":
            if wait_for_hangup(self.connection, 120):
                with self.state.lock:
                    self.state.abandoned += 1
                self.close_connection = True
                return None, {}
            return 200, {}
        return 404, {}

    def answer(self, status, headers, body, head):
        if status == 206:
            body = body[:1]
        self.send_response(status)
        for name, value in headers.items():
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if not head:
            self.wfile.write(body)


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True
    request_queue_size = 256


def serve_addresses(addresses, handler):
    """One server per address, all on one port."""
    for _ in range(20):
        servers = []
        try:
            port = 0
            for address in addresses:
                servers.append(Server((address, port), handler))
                port = servers[0].server_address[1]
            return servers, port
        except OSError:
            for server in servers:
                server.server_close()
    raise OSError("no port free on every address")


def make_certificate(folder):
    cert, key = os.path.join(folder, "cert.pem"), os.path.join(folder, "key.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                    "-nodes", "-keyout", key, "-out", cert, "-days", "2", "-subj", "/CN=127.0.0.1"],
                   check=True, capture_output=True)
    return cert, key


def serve_ftp(root):
    from pyftpdlib.authorizers import DummyAuthorizer
    from pyftpdlib.handlers import FTPHandler
    from pyftpdlib.servers import FTPServer
    import logging
    logging.getLogger("pyftpdlib").setLevel(logging.ERROR)
    authorizer = DummyAuthorizer()
    authorizer.add_anonymous(root)
    handler = FTPHandler
    handler.authorizer = authorizer
    handler.passive_ports = None
    server = FTPServer(("127.0.0.1", 0), handler)
    return server, server.socket.getsockname()[1]


def read_mirror(path):
    """Address -> (status, Location or None)."""
    mirror = {}
    with open(path, encoding="utf-8") as listing:
        for words in map(str.split, listing):
            if words:
                mirror[words[0]] = (int(words[1]) if len(words) > 1 else 200, words[2] if len(words) > 2 else None)
    return mirror


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--addresses", default="127.0.0.1")
    parser.add_argument("--delay", type=float, default=0)
    parser.add_argument("--tls", action="store_true")
    parser.add_argument("--ftp-root")
    parser.add_argument("--mirror")
    options = parser.parse_args()

    state = State(options.delay, read_mirror(options.mirror) if options.mirror else None)
    handler = type("BoundHandler", (Handler,), {"state": state})
    servers, port = serve_addresses(options.addresses.split(","), handler)
    ports = {"port": port, "tls_port": None, "ftp_port": None}
    folder = tempfile.TemporaryDirectory()
    if options.tls:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(*make_certificate(folder.name))
        tls = Server(("127.0.0.1", 0), handler)
        tls.socket = context.wrap_socket(tls.socket, server_side=True)
        servers.append(tls)
        ports["tls_port"] = tls.server_address[1]
    if options.ftp_root:
        ftp, ports["ftp_port"] = serve_ftp(options.ftp_root)
        threading.Thread(target=ftp.serve_forever, kwargs={"handle_exit": False}, daemon=True).start()
    for server in servers:
        threading.Thread(target=server.serve_forever, daemon=True).start()
    print(json.dumps(ports), flush=True)
    sys.stdin.read()
    folder.cleanup()


if __name__ == "__main__":
    main()
