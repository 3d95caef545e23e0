#!/usr/bin/env python3
"""Local upload server for tests and the demo (standard library only).

POST (any path but /__control): a multipart/form-data upload with exactly the field
"originalfile" and then the file field "uploadfile". The body is checked strictly; a body
that breaks the layout is answered 400 with the reason. The file is stored under --store and
the reply text is its address (GET /uploads/<name> serves it back). The query parameter
charset=<name> (a Python codec name, such as windows-1253 or shift_jis) says in which
character set "originalfile" and the file name are written; without it the file name is read
as UTF-8 and "originalfile" as UTF-8, UTF-16LE or Latin-1, whichever fits first.

Failures on request, by query parameter or by rules set through POST /__control:
  fail=<status>  answer that HTTP status (500, 404, ...) with a short text
  fail=empty     answer 200 with an empty text
  fail=close     close the connection without answering
  fail=store_close  take the request in as usual (store the file or block), then close the
                 connection without answering: the client cannot tell whether it was stored
  fail=silent    never answer (the connection is held until the server stops)
  fail=hold      hold the request until POST /__control {"release": true} (a release given before
                 it came lets it through at once), then serve it as usual if its client still
                 waits; one whose client has gone meanwhile is logged as "abandoned" and dropped
  delay=<ms>     wait before answering
  fail=accept    answer 200 with a plausible name and store nothing (a handler that lies)
  crlf=1         end the reply text with CR LF
  read_rate=<n>  read the request body at no more than n bytes per second (a slow line; with a
                 tiny rate, a server that accepts the request and never takes it in); query only,
                 as it applies before the body is read
  headers={...}  (rules only) headers the reply carries, such as {"Set-Cookie": "a=b"} or, with
                 fail=401, {"WWW-Authenticate": "Negotiate"}
POST /__control with JSON {"rules": [{"rnd": "002", "name": "b.png", "fail": "500",
"delay": 0, "crlf": false, "count": 1}], "reset_log": true} adds rules and/or clears the log.
Criteria, all optional: "method" ("POST", the default, or "GET"), "path" (exact), "rnd" (the
request's rnd parameter), "name" (part of the uploaded file name), "has" (a query parameter the
request carries, such as "blockfile": a block after the first). A rule with "count" applies that
many times. {"clear_rules": true} drops all rules and a release given to held requests.

Block uploads (query action=mfu), as the multi-file upload control sends them: a POST without
"blockfile" opens a partial file and is answered with its name (a plain name, no address); a
POST with blockfile=<that name> appends its block; the one with blockflag=end also completes the
file under that name and answers it. A block naming a partial file that does not exist is
answered 400. GET with action=mfu&blockflag=cancel&blockfile=<name>.<ext> drops the partial file
<name>. Partial files are kept as <name>.part in the store; only complete files have their name.

GET /__log answers the JSON list of every request received so far. A request's "cookie" is the
Cookie header it carried, its "authorization" the scheme of its Authorization header; a request sent to the server as to a proxy (its target an absolute
address, "http://host/path") is served as if it were its own and logged with "proxied": that
address. A GET is logged with its "content_type" when it names one, and with its "body" as text
and as "body_hex" when it carries one (a Content-Length).
GET of any other path serves files from --static (200, 404; fail/delay apply too).

Sessions keep tests that run side by side apart: POST /__session answers the port of a new
listener with a log, rules, store (--store/<port>) and static folder (--static/<port>) of its own;
POST /__close on that port ends it. The first listener is never a session and is not closed.

The port (bind to port 0 for a free one) is printed on stdout as soon as the server listens.
"""

import argparse
import codecs
import hashlib
import http.server
import json
import mimetypes
import os
import re
import signal
import socket
import sys
import threading
import time
import urllib.parse

MAX_BODY = 512 * 1024 * 1024


class MultipartError(ValueError):
    pass


def parse_upload(content_type, body):
    """Checks the body against the upload layout; answers (boundary, original_bytes, filename_bytes, file_bytes)."""
    match = re.fullmatch(r'multipart/form-data;\s*boundary=([^\s;"]{1,70})', content_type or "")
    if not match:
        raise MultipartError("Content-Type is not multipart/form-data with a boundary: %r" % content_type)
    boundary = match.group(1).encode("ascii")
    delimiter = b"--" + boundary
    if not body.startswith(delimiter + b"\r\n"):
        raise MultipartError("body does not begin with the delimiter and CR LF")
    parts = []
    position = len(delimiter) + 2
    while True:
        head_end = body.find(b"\r\n\r\n", position)
        if head_end < 0:
            raise MultipartError("part %d has no end of headers" % (len(parts) + 1))
        headers = body[position:head_end].split(b"\r\n")
        content_end = body.find(b"\r\n" + delimiter, head_end + 4)
        if content_end < 0:
            raise MultipartError("part %d has no delimiter after it" % (len(parts) + 1))
        parts.append((headers, body[head_end + 4:content_end]))
        position = content_end + 2 + len(delimiter)
        if body[position:position + 2] == b"--":
            if body[position:] != b"--\r\n":
                raise MultipartError("bytes after the closing delimiter, or no CR LF after it")
            break
        if body[position:position + 2] != b"\r\n":
            raise MultipartError("delimiter not followed by CR LF")
        position += 2
    if len(parts) != 2:
        raise MultipartError("expected 2 parts, found %d" % len(parts))

    (first_headers, original), (second_headers, data) = parts
    if first_headers != [b'Content-Disposition: form-data; name="originalfile"']:
        raise MultipartError("first part is not the originalfile field: %r" % first_headers)
    if len(second_headers) != 2 or second_headers[1] != b"Content-Type: application/octet-stream":
        raise MultipartError("file part headers are not as expected: %r" % second_headers)
    file_match = re.fullmatch(rb'Content-Disposition: form-data; name="uploadfile"; filename="([^"\r\n]*)"',
                              second_headers[0])
    if not file_match:
        raise MultipartError("second part is not the uploadfile field: %r" % second_headers[0])
    return boundary.decode("ascii"), original, file_match.group(1), data


def safe_name(filename_bytes, charset="utf-8"):
    """The last path element of an uploaded name, reduced to characters safe in a file name."""
    text = filename_bytes.decode(charset, errors="replace").replace("\\", "/")
    base = text.rsplit("/", 1)[-1]
    base = re.sub(r"[^\w.\-]", "_", base).strip(".")
    return base or "file"


def decode_text(data):
    """A text field's bytes for the log: UTF-8 when valid, else UTF-16LE when it looks like it."""
    try:
        return data.decode("utf-8")
    except UnicodeDecodeError:
        if len(data) % 2 == 0:
            try:
                return data.decode("utf-16-le")
            except UnicodeDecodeError:
                pass
        return data.decode("latin-1")


class State:
    def __init__(self, store, static, reply_prefix):
        self.store = store
        self.static = static
        self.reply_prefix = reply_prefix
        self.lock = threading.Lock()
        self.log = []
        self.rules = []
        self.stored = 0
        self.stopping = threading.Event()
        self.released = threading.Event()  # held requests may go on

    def add_log(self, entry):
        with self.lock:
            entry["seq"] = len(self.log) + 1
            self.log.append(entry)

    def take_rule(self, method, path, rnd=None, name=None, query=None):
        """The first rule that fits the request, used up when its count runs out."""
        with self.lock:
            for rule in self.rules:
                if rule.get("method", "POST") != method:
                    continue
                if "path" in rule and rule["path"] != path:
                    continue
                if "has" in rule and rule["has"] not in (query or {}):
                    continue
                if "rnd" in rule and rule["rnd"] != rnd:
                    continue
                if "name" in rule and (name is None or rule["name"] not in name):
                    continue
                if "count" in rule:
                    rule["count"] -= 1
                    if rule["count"] <= 0:
                        self.rules.remove(rule)
                return dict(rule)
        return {}

    def next_stored_name(self, base):
        with self.lock:
            self.stored += 1
            return "%04d_%s" % (self.stored, base)


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "PelmoraTestUpload/1.0"
    @property
    def state(self):
        return self.server.state

    def log_message(self, format, *args):  # quiet: tests read /__log instead
        pass

    # --- helpers ---
    def query(self):
        parsed = urllib.parse.urlsplit(self.path)
        return parsed.path, {k: v[-1] for k, v in urllib.parse.parse_qs(parsed.query, keep_blank_values=True).items()}

    def answer(self, status, body=b"", content_type="text/plain; charset=utf-8"):
        if getattr(self, "hang_up_instead", False):
            self.hang_up_instead = False
            self.drop_connection()
            return
        self.send_response(status)
        for name, value in self.extra_headers.items():
            self.send_header(name, value)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-store")
        try:
            self.end_headers()
            if self.command != "HEAD":
                self.wfile.write(body)
        except (BrokenPipeError, ConnectionResetError):
            self.close_connection = True  # the client gave up waiting (a watchdog, a test's timeout)

    def drop_connection(self):
        self.close_connection = True
        try:
            self.connection.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass

    def read_body(self, rate=None):
        length = self.headers.get("Content-Length")
        if length is None or not length.isdigit():
            return None
        length = int(length)
        if length > MAX_BODY:
            return None
        if not rate:
            return self.rfile.read(length)
        return self.read_slowly(length, rate)

    def read_slowly(self, length, rate):
        """The body taken in small pieces, each no earlier than the rate allows; what arrived when
        the client gives up or the server stops."""
        chunk = max(1, min(rate // 10, 64 * 1024))
        pieces = []
        got = 0
        start = time.monotonic()
        while got < length:
            piece = self.rfile.read1(min(chunk, length - got))
            if not piece:
                break
            pieces.append(piece)
            got += len(piece)
            if self.state.stopping.wait(max(0.0, start + got / rate - time.monotonic())):
                break
        return b"".join(pieces)

    def apply_failure(self, action, entry):
        """Carries out delay and fail; answers True when the request has been dealt with."""
        self.extra_headers = dict(action.get("headers") or {})
        delay = action.get("delay")
        if delay:
            self.state.stopping.wait(float(delay) / 1000.0)
        fail = action.get("fail")
        if not fail:
            return False
        entry["action"] = str(fail)
        if fail == "store_close":
            self.hang_up_instead = True  # the request goes on; its answer is never sent
            return False
        self.state.add_log(dict(entry) if fail == "hold" else entry)  # a held request is logged again at its end
        if fail == "empty":
            self.answer(200, b"")
        elif fail == "accept":
            self.answer(200, b"never_stored")
        elif fail == "close":
            self.drop_connection()
        elif fail == "silent":
            self.state.stopping.wait(self.server.silent_seconds)
            self.drop_connection()
        elif fail == "hold":
            return self.hold(entry)
        elif str(fail).isdigit():
            self.answer(int(fail), ("failure %s on request" % fail).encode())
        else:
            self.answer(400, ("unknown fail action %r" % fail).encode())
        return True

    def hold(self, entry):
        """Holds the request until released; answers True when it has been dealt with (dropped)."""
        deadline = time.monotonic() + self.server.silent_seconds
        while not self.state.released.wait(0.05):
            if self.state.stopping.is_set() or time.monotonic() > deadline:
                self.drop_connection()
                return True
        if self.client_waits():
            return False
        entry["abandoned"] = True
        self.state.add_log(entry)
        self.drop_connection()
        return True

    def client_waits(self):
        """Whether the client still holds its connection open: it has neither closed nor reset it."""
        try:
            self.connection.setblocking(False)
            try:
                return self.connection.recv(1, socket.MSG_PEEK) != b""
            finally:
                self.connection.setblocking(True)
        except BlockingIOError:
            return True  # open, with nothing more sent
        except OSError:
            return False

    # --- methods ---
    def new_entry(self, method, path, query):
        entry = {"method": method, "path": path, "query": query}
        if self.headers.get("Cookie") is not None:
            entry["cookie"] = self.headers.get("Cookie")
        if not self.path.startswith("/"):
            entry["proxied"] = self.path
        if self.headers.get("Authorization"):
            entry["authorization"] = self.headers.get("Authorization").split(" ", 1)[0]  # the scheme, no secret
        return entry

    def do_GET(self):
        self.extra_headers = {}  # the handler serves every request of its connection
        path, query = self.query()
        entry = self.new_entry("GET", path, query)
        if self.headers.get("Content-Type") is not None:
            entry["content_type"] = self.headers.get("Content-Type")
        body = self.read_body()  # taken in, or it would be read as the connection's next request
        if body is not None:
            entry.update(body=decode_text(body), body_hex=body.hex())
        if path == "/__log":
            with self.state.lock:
                data = json.dumps(self.state.log).encode()
            self.answer(200, data, "application/json")
            return
        action = dict(query)
        action.update(self.state.take_rule("GET", path, query=query))
        if self.apply_failure(action, entry):
            return
        if query.get("action") == "mfu" and query.get("blockflag") == "cancel":
            self.cancel_block_file(query.get("blockfile", ""), entry)
            return
        if path.startswith("/uploads/"):
            root, relative = self.state.store, path[len("/uploads/"):]
        else:
            root, relative = self.state.static, path.lstrip("/")
        target = None
        if root:
            root_real = os.path.realpath(root)
            candidate = os.path.realpath(os.path.join(root_real, urllib.parse.unquote(relative)))
            if candidate.startswith(root_real + os.sep) and os.path.isfile(candidate):
                target = candidate
        if target is None:
            entry["status"] = 404
            self.state.add_log(entry)
            self.answer(404, b"not found")
            return
        with open(target, "rb") as f:
            data = f.read()
        kind = mimetypes.guess_type(target)[0] or "application/octet-stream"
        if kind.startswith("text/"):
            kind += "; charset=utf-8"
        entry["status"] = 200
        self.state.add_log(entry)
        self.answer(200, data, kind)

    def do_POST(self):
        self.extra_headers = {}
        path, query = self.query()
        rate = query.get("read_rate", "")
        body = self.read_body(int(rate) if rate.isdigit() else None)
        if path == "/__control":
            self.control(body)
            return
        if path == "/__session":
            port = self.server.sessions.open(self.server.server_address[0])
            self.answer(200, str(port).encode())
            return
        if path == "/__close":
            closed = self.server.sessions.close(self.server)
            self.answer(200 if closed else 404, b"closed" if closed else b"not a session")
            return
        entry = self.new_entry("POST", path, query)
        entry.update(content_type=self.headers.get("Content-Type"), body_length=None if body is None else len(body))
        if body is None:
            self.close_connection = True
            entry.update(status=411, error="no usable Content-Length")
            self.state.add_log(entry)
            self.answer(411, b"Content-Length required")
            return
        try:
            boundary, original, filename, data = parse_upload(self.headers.get("Content-Type"), body)
        except MultipartError as e:
            entry.update(status=400, error=str(e))
            self.state.add_log(entry)
            self.answer(400, ("malformed upload: %s" % e).encode())
            return
        charset = query.get("charset")
        if charset is not None:
            try:
                codecs.lookup(charset)
            except LookupError:
                entry.update(status=400, error="unknown charset %r" % charset)
                self.state.add_log(entry)
                self.answer(400, ("unknown charset %r" % charset).encode())
                return
        entry.update(boundary=boundary,
                     originalfile=original.decode(charset, errors="replace") if charset else decode_text(original),
                     originalfile_hex=original.hex(), filename=filename.decode(charset or "utf-8", errors="replace"),
                     size=len(data), sha256=hashlib.sha256(data).hexdigest())
        action = dict(query)
        action.update(self.state.take_rule("POST", path, query.get("rnd"), entry["filename"], query))
        if self.apply_failure(action, entry):
            return
        if query.get("action") == "mfu":
            self.store_block(query, filename, charset, data, entry)
            return
        stored = self.state.next_stored_name(safe_name(filename, charset or "utf-8"))
        with open(os.path.join(self.state.store, stored), "wb") as f:
            f.write(data)
        host = self.server.server_address[0]
        address = self.state.reply_prefix or "http://%s:%d/uploads/" % (host, self.server.server_address[1])
        reply = address + stored
        if str(action.get("crlf", "")).lower() in ("1", "true"):
            reply += "\r\n"
        entry.update(status=200, stored=stored, reply=reply)
        self.state.add_log(entry)
        self.answer(200, reply.encode("utf-8"))

    def store_block(self, query, filename, charset, data, entry):
        """One block of a block upload: opens, extends or completes a partial file."""
        name = query.get("blockfile")
        if name is None:
            name = self.state.next_stored_name(safe_name(filename, charset or "utf-8"))
            mode = "wb"
        else:
            mode = "ab"
        partial = os.path.join(self.state.store, name + ".part")
        if name != safe_name(name.encode("utf-8")) or (mode == "ab" and not os.path.isfile(partial)):
            entry.update(status=400, error="unknown block file %r" % name)
            self.state.add_log(entry)
            self.answer(400, ("unknown block file %r" % name).encode())
            return
        with open(partial, mode) as f:
            f.write(data)
        if query.get("blockflag") == "end":
            os.replace(partial, os.path.join(self.state.store, name))
            entry["stored"] = name
        entry.update(status=200, reply=name, blockfile=query.get("blockfile"), blockflag=query.get("blockflag"))
        self.state.add_log(entry)
        self.answer(200, name.encode("utf-8"))

    def cancel_block_file(self, named, entry):
        """The cancel notice of a block upload: the saved name, "." and the extension."""
        name = named.rsplit(".", 1)[0]
        partial = os.path.join(self.state.store, name + ".part")
        dropped = name == safe_name(name.encode("utf-8")) and os.path.isfile(partial)
        if dropped:
            os.remove(partial)
        entry.update(status=200, cancelled=name, dropped=dropped)
        self.state.add_log(entry)
        self.answer(200, b"cancelled")

    def control(self, body):
        try:
            request = json.loads(body or b"{}")
        except ValueError as e:
            self.answer(400, ("bad JSON: %s" % e).encode())
            return
        with self.state.lock:
            if request.get("reset_log"):
                self.state.log.clear()
            if request.get("clear_rules"):
                self.state.rules.clear()
                self.state.released.clear()
            if request.get("release"):
                self.state.released.set()
            for rule in request.get("rules", []):
                self.state.rules.append(dict(rule))
        self.answer(200, b"ok")


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, address, state, sessions, silent_seconds):
        super().__init__(address, Handler)
        self.state = state
        self.sessions = sessions
        self.silent_seconds = silent_seconds


class Sessions:
    """Listeners of their own for tests that run side by side, each with its own State."""

    def __init__(self, store, static, reply_prefix, silent_seconds):
        self.store = store
        self.static = static
        self.reply_prefix = reply_prefix
        self.silent_seconds = silent_seconds
        self.lock = threading.Lock()
        self.servers = {}  # port -> Server

    def open(self, host):
        server = Server((host, 0), None, self, self.silent_seconds)
        port = server.server_address[1]
        store = os.path.join(self.store, str(port))
        static = os.path.join(self.static, str(port)) if self.static else None
        for folder in (store, static):
            if folder:
                os.makedirs(folder, exist_ok=True)
        server.state = State(store, static, self.reply_prefix)
        with self.lock:
            self.servers[port] = server
        threading.Thread(target=server.serve_forever, kwargs={"poll_interval": 0.1}, daemon=True).start()
        return port

    def close(self, server):
        """Ends a session from one of its own requests; False for the first listener."""
        with self.lock:
            if self.servers.get(server.server_address[1]) is not server:
                return False
            del self.servers[server.server_address[1]]
        server.state.stopping.set()  # held requests let go
        threading.Thread(target=self.stop_one, args=(server,), daemon=True).start()
        return True

    @staticmethod
    def stop_one(server):
        server.shutdown()
        server.server_close()

    def close_all(self):
        with self.lock:
            servers, self.servers = list(self.servers.values()), {}
        for server in servers:
            server.state.stopping.set()
            self.stop_one(server)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--store", required=True, help="folder that receives the uploaded files")
    parser.add_argument("--static", help="folder served to GET requests")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--reply-prefix", help="text put before the stored name in replies")
    parser.add_argument("--silent-seconds", type=float, default=60.0,
                        help="longest time a fail=silent request is held")
    args = parser.parse_args(argv)

    os.makedirs(args.store, exist_ok=True)
    state = State(args.store, args.static, args.reply_prefix)
    sessions = Sessions(args.store, args.static, args.reply_prefix, args.silent_seconds)
    server = Server((args.host, args.port), state, sessions, args.silent_seconds)

    def stop(*_):
        state.stopping.set()
        threading.Thread(target=server.shutdown, daemon=True).start()

    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)
    print(server.server_address[1], flush=True)
    try:
        server.serve_forever(poll_interval=0.1)
    finally:
        state.stopping.set()
        sessions.close_all()
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
