"""Checks of the local upload server, run against a real instance on 127.0.0.1."""

import hashlib
import http.client
import json
import os
import select
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

SERVER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "upload_server.py")
TIMEOUT = 10


def multipart(original, filename, data, boundary="---------------------------7d510123409876"):
    """A body laid out as the upload engine lays it out."""
    b = boundary.encode()
    body = (b"--" + b + b"\r\n"
            b'Content-Disposition: form-data; name="originalfile"\r\n\r\n' + original + b"\r\n"
            b"--" + b + b"\r\n"
            b'Content-Disposition: form-data; name="uploadfile"; filename="' + filename + b'"\r\n'
            b"Content-Type: application/octet-stream\r\n\r\n" + data + b"\r\n"
            b"--" + b + b"--\r\n")
    return body, "multipart/form-data; boundary=" + boundary


class UploadServerTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="upload-server-test-")
        cls.store = os.path.join(cls.folder, "store")
        cls.static = os.path.join(cls.folder, "static")
        os.makedirs(cls.static)
        with open(os.path.join(cls.static, "style.css"), "wb") as f:
            f.write("body { color: red } /* \u4e2d */".encode("utf-8"))
        with open(os.path.join(cls.folder, "secret.txt"), "wb") as f:
            f.write(b"outside")
        cls.process = subprocess.Popen(
            [sys.executable, SERVER, "--store", cls.store, "--static", cls.static, "--silent-seconds", "30"],
            stdout=subprocess.PIPE, text=True)
        ready, _, _ = select.select([cls.process.stdout], [], [], TIMEOUT)
        if not ready:
            cls.process.kill()
            raise RuntimeError("the server did not report its port")
        cls.port = int(cls.process.stdout.readline())

    @classmethod
    def tearDownClass(cls):
        cls.process.terminate()
        try:
            cls.process.wait(TIMEOUT)
        except subprocess.TimeoutExpired:
            cls.process.kill()
            cls.process.wait()
        cls.process.stdout.close()
        shutil.rmtree(cls.folder, ignore_errors=True)

    def setUp(self):
        self.control({"reset_log": True, "clear_rules": True})

    # --- helpers ---
    def request(self, method, path, body=None, headers=None, timeout=TIMEOUT, port=None):
        connection = http.client.HTTPConnection("127.0.0.1", port or self.port, timeout=timeout)
        try:
            connection.request(method, path, body=body, headers=headers or {})
            response = connection.getresponse()
            return response.status, response.read()
        finally:
            connection.close()

    def upload(self, path="/up?action=local&type=local&rnd=001", original=b"C:\\p\\a.png", filename=b"C:\\p\\a.png",
               data=b"\x00\x01\xff", timeout=TIMEOUT, port=None):
        body, content_type = multipart(original, filename, data)
        return self.request("POST", path, body, {"Content-Type": content_type}, timeout, port)

    def control(self, command, port=None):
        status, _ = self.request("POST", "/__control", json.dumps(command).encode(),
                                 {"Content-Type": "application/json"}, port=port)
        self.assertEqual(status, 200)

    def log(self, port=None):
        status, data = self.request("GET", "/__log", port=port)
        self.assertEqual(status, 200)
        return json.loads(data)

    # --- uploads ---
    def test_stores_the_file_and_answers_its_address(self):
        data = bytes(range(256)) * 100 + b"\r\n--"
        status, reply = self.upload(data=data, original="C:\\\u56fe\\a b.png".encode("utf-8"),
                                    filename="C:\\\u56fe\\a b.png".encode("utf-8"))
        self.assertEqual(status, 200)
        address = reply.decode()
        self.assertTrue(address.startswith("http://127.0.0.1:%d/uploads/" % self.port), address)
        stored = address.rsplit("/", 1)[1]
        with open(os.path.join(self.store, stored), "rb") as f:
            self.assertEqual(f.read(), data)
        status, served = self.request("GET", "/uploads/" + stored)
        self.assertEqual((status, served), (200, data))
        entry = self.log()[0]
        self.assertEqual(entry["status"], 200)
        self.assertEqual(entry["originalfile"], "C:\\\u56fe\\a b.png")
        self.assertEqual(entry["sha256"], hashlib.sha256(data).hexdigest())
        self.assertEqual(entry["query"]["rnd"], "001")

    def test_block_uploads_assemble_the_file_and_a_cancel_drops_it(self):
        blocks = [b"\x00" * 10, bytes(range(10)), b"end"]
        base = "/up?id=7&action=mfu&type=image&rnd=001"
        status, name = self.upload(path=base, filename=b"C:\\p\\a.txt", data=blocks[0])
        self.assertEqual(status, 200)
        name = name.decode()
        self.assertFalse(os.path.exists(os.path.join(self.store, name)))
        status, reply = self.upload(path=base + "&blockfile=" + name, data=blocks[1])
        self.assertEqual((status, reply.decode()), (200, name))
        status, reply = self.upload(path=base + "&blockfile=" + name + "&blockflag=end", data=blocks[2])
        self.assertEqual((status, reply.decode()), (200, name))
        with open(os.path.join(self.store, name), "rb") as f:
            self.assertEqual(f.read(), b"".join(blocks))
        self.assertFalse(os.path.exists(os.path.join(self.store, name + ".part")))

        status, _ = self.upload(path=base + "&blockfile=no_such_file", data=b"x")
        self.assertEqual(status, 400)
        status, other = self.upload(path=base, data=b"first")
        other = other.decode()
        status, _ = self.request("GET", "/up?id=7&action=mfu&type=image&blockflag=cancel&blockfile=" + other + ".png")
        self.assertEqual(status, 200)
        self.assertFalse(os.path.exists(os.path.join(self.store, other + ".part")))
        self.assertTrue(self.log()[-1]["dropped"])

    def test_keeps_stored_files_inside_the_store(self):
        for name in (b"..\\..\\evil.png", b"../../evil.png", b"..", b""):
            status, reply = self.upload(filename=name)
            self.assertEqual(status, 200)
            stored = reply.decode().rsplit("/", 1)[1]
            self.assertTrue(os.path.isfile(os.path.join(self.store, stored)), stored)
            self.assertNotIn("..", stored)
        self.assertFalse(os.path.exists(os.path.join(self.folder, "evil.png")))

    def test_utf16_field_value_is_logged_as_text(self):
        status, _ = self.upload(original="C:\\\u56fe.png".encode("utf-16-le"))
        self.assertEqual(status, 200)
        self.assertEqual(self.log()[0]["originalfile"], "C:\\\u56fe.png")

    def test_refuses_bodies_that_break_the_layout(self):
        good, content_type = multipart(b"C:\\a.png", b"C:\\a.png", b"abc")
        boundary = content_type.split("=", 1)[1].encode()
        cases = {
            "leading line break": (b"\r\n" + good, content_type),
            "no closing delimiter": (good[: good.rindex(b"--\r\n")], content_type),
            "bytes after the end": (good + b"x", content_type),
            "other boundary": (good, "multipart/form-data; boundary=xyz"),
            "not multipart": (good, "application/octet-stream"),
            "fields swapped": (good.replace(b'name="originalfile"', b'name="other"'), content_type),
            "no file content type": (good.replace(b"Content-Type: application/octet-stream\r\n", b""), content_type),
            "three parts": (good.replace(b"--" + boundary + b"--\r\n",
                                         b"--" + boundary + b'\r\nContent-Disposition: form-data; name="x"\r\n\r\n1'
                                         b"\r\n--" + boundary + b"--\r\n"), content_type),
        }
        before = sorted(os.listdir(self.store))
        for reason, (body, kind) in cases.items():
            with self.subTest(reason):
                status, text = self.request("POST", "/up", body, {"Content-Type": kind})
                self.assertEqual(status, 400, text)
        entries = self.log()
        self.assertEqual(len(entries), len(cases))
        self.assertTrue(all(e["status"] == 400 and e["error"] for e in entries))
        self.assertEqual(sorted(os.listdir(self.store)), before)

    # --- failures on request ---
    def test_failure_modes_by_query(self):
        self.assertEqual(self.upload(path="/up?fail=500")[0], 500)
        self.assertEqual(self.upload(path="/up?fail=404")[0], 404)
        self.assertEqual(self.upload(path="/up?fail=empty"), (200, b""))
        self.assertEqual(self.upload(path="/up?fail=accept"), (200, b"never_stored"))
        self.assertEqual(self.upload(path="/up?delay=50")[0], 200)
        status, reply = self.upload(path="/up?crlf=1")
        self.assertTrue(reply.endswith(b"\r\n") and status == 200)
        with self.assertRaises((http.client.RemoteDisconnected, ConnectionError)):
            self.upload(path="/up?fail=close")
        with self.assertRaises(TimeoutError):
            self.upload(path="/up?fail=silent", timeout=0.5)
        actions = [e.get("action") for e in self.log()]
        self.assertEqual(actions, ["500", "404", "empty", "accept", None, None, "close", "silent"])

    def test_slow_reading_takes_the_whole_body(self):
        data = bytes(range(256)) * 120 + b"\r\n--"
        status, reply = self.upload(path="/up?read_rate=300000", data=data)
        self.assertEqual(status, 200)
        with open(os.path.join(self.store, reply.decode().rsplit("/", 1)[1]), "rb") as f:
            self.assertEqual(f.read(), data)
        # 20 KB at 8 KB/s: no answer for seconds, as from a slow line or a server that never reads.
        with self.assertRaises(TimeoutError):
            self.upload(path="/up?read_rate=8000", data=b"x" * 20000, timeout=0.5)
        # The server still takes in what the client left in the socket; wait for its log entry so
        # that it does not land in the next test's log.
        for _ in range(100):
            if len(self.log()) == 2:
                break
            time.sleep(0.1)
        self.assertEqual(len(self.log()), 2)

    def test_failure_rules_pick_requests_by_number_or_name(self):
        self.control({"rules": [{"rnd": "002", "fail": "500"}, {"name": "c.png", "fail": "empty", "count": 1}]})
        self.assertEqual(self.upload(path="/up?rnd=001")[0], 200)
        self.assertEqual(self.upload(path="/up?rnd=002")[0], 500)
        self.assertEqual(self.upload(path="/up?rnd=003", filename=b"C:\\c.png"), (200, b""))
        self.assertNotEqual(self.upload(path="/up?rnd=004", filename=b"C:\\c.png")[1], b"")  # count used up
        self.assertEqual(self.upload(path="/up?rnd=002")[0], 500)

    def test_a_block_can_be_stored_and_its_answer_never_sent(self):
        # Only a block after the first (one that names its partial file) is taken and hung up on.
        self.control({"rules": [{"has": "blockfile", "fail": "store_close", "count": 1}]})
        base = "/up?id=8&action=mfu&type=image&rnd=001"
        status, name = self.upload(path=base, data=b"first")
        self.assertEqual(status, 200)
        name = name.decode()
        with self.assertRaises((http.client.RemoteDisconnected, ConnectionError)):
            self.upload(path=base + "&blockfile=" + name, data=b"second")
        with open(os.path.join(self.store, name + ".part"), "rb") as f:
            self.assertEqual(f.read(), b"firstsecond")
        self.assertEqual(self.upload(path=base + "&blockfile=" + name + "&blockflag=end", data=b"end"),
                         (200, name.encode()))
        self.assertEqual([e.get("action") for e in self.log()], [None, "store_close", None])

    def test_a_held_request_is_served_once_released_unless_its_client_has_gone(self):
        self.control({"rules": [{"method": "GET", "has": "blockflag", "fail": "hold", "count": 2}]})
        status, name = self.upload(path="/up?action=mfu&type=image&rnd=001", data=b"first")
        self.assertEqual(status, 200)
        cancel = "/up?action=mfu&type=image&blockflag=cancel&blockfile=" + name.decode() + ".png"
        # A client that gives up while its request is held.
        with self.assertRaises(TimeoutError):
            self.request("GET", cancel, timeout=0.5)
        # A client that waits: it is served once the hold is released, the first one is not.
        waiting = http.client.HTTPConnection("127.0.0.1", self.port, timeout=TIMEOUT)
        try:
            waiting.request("GET", cancel)
            for _ in range(100):
                if len(self.log()) == 3:
                    break
                time.sleep(0.05)
            self.control({"release": True})
            response = waiting.getresponse()
            self.assertEqual((response.status, response.read()), (200, b"cancelled"))
        finally:
            waiting.close()
        entries = self.log()
        self.assertEqual([e.get("action") for e in entries[:3]], [None, "hold", "hold"])
        self.assertEqual(sorted(str(e.get("abandoned", e.get("dropped"))) for e in entries[3:]), ["True", "True"])
        self.assertEqual(sum(1 for e in entries if e.get("abandoned")), 1)
        self.assertEqual(sum(1 for e in entries if e.get("dropped")), 1)
        # A release stays given until the rules are cleared: a later hold lets its request through.
        self.control({"rules": [{"method": "GET", "fail": "hold", "count": 1}]})
        self.assertEqual(self.request("GET", "/style.css")[0], 200)

    def test_a_get_with_a_body_is_logged_with_its_content_type_and_body(self):
        body = "POST\u4fe1\u606f\uff1a".encode("utf-8")
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=TIMEOUT)
        try:
            # Two requests on one connection: the first one's body must not be read as the second.
            for path, sent in (("/style.css?exe=get_now", body), ("/style.css", None)):
                headers = {"Content-Type": "application/x-www-form-urlencoded"} if sent else {}
                connection.request("GET", path, body=sent, headers=headers)
                response = connection.getresponse()
                response.read()
                self.assertEqual(response.status, 200, path)
        finally:
            connection.close()
        first, second = self.log()
        self.assertEqual(first["content_type"], "application/x-www-form-urlencoded")
        self.assertEqual(first["body"], "POST\u4fe1\u606f\uff1a")
        self.assertEqual(first["body_hex"], body.hex())
        self.assertNotIn("body", second)

    def test_rules_add_reply_headers_and_the_log_shows_cookies_and_proxy_requests(self):
        self.control({"rules": [{"fail": "401", "headers": {"WWW-Authenticate": "Negotiate"}, "count": 1},
                                {"headers": {"Set-Cookie": "seen=1; path=/"}, "count": 1}]})
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=TIMEOUT)
        try:
            for expected in ((401, "WWW-Authenticate", "Negotiate"), (200, "Set-Cookie", "seen=1; path=/"),
                             (200, "Set-Cookie", None)):
                body, content_type = multipart(b"a", b"a.png", b"x")
                # The second and third in proxy form, as a client sends them to a proxy.
                target = "/up?rnd=001" if expected[0] == 401 else "http://upload.invalid/up?rnd=002"
                connection.request("POST", target, body=body, headers={"Content-Type": content_type, "Cookie": "k=v"})
                response = connection.getresponse()
                response.read()
                self.assertEqual((response.status, response.getheader(expected[1])), (expected[0], expected[2]))
        finally:
            connection.close()
        entries = self.log()
        self.assertEqual([e.get("proxied") for e in entries],
                         [None, "http://upload.invalid/up?rnd=002", "http://upload.invalid/up?rnd=002"])
        self.assertEqual([e.get("cookie") for e in entries], ["k=v"] * 3)
        self.assertEqual(entries[1]["query"]["rnd"], "002")

    def test_reads_names_in_the_charset_the_request_names(self):
        for charset, path in (("windows-1253", "C:\\\u0391\u03b8\u03ae\u03bd\u03b1.png"),
                              ("shift_jis", "C:\\\u5199\u771f\\\u65e5\u672c.png")):
            with self.subTest(charset):
                encoded = path.encode(charset)
                status, reply = self.upload(path="/up?charset=%s&rnd=001" % charset, original=encoded, filename=encoded)
                self.assertEqual(status, 200, reply)
                entry = self.log()[-1]
                self.assertEqual((entry["originalfile"], entry["filename"]), (path, path))
                self.assertTrue(reply.decode("utf-8").endswith("_" + path.rsplit("\\", 1)[1]), reply)
        self.assertEqual(self.upload(path="/up?charset=no-such-set")[0], 400)

    # --- bodies built by the library's own builder ---
    @unittest.skipUnless(os.environ.get("PELMORA_MULTIPART_SAMPLE"), "multipart sample program not given")
    def test_parses_bodies_of_the_library_builder(self):
        data = bytes(range(256)) * 300 + b"\r\n--" + b"-" * 27 + b"7d51"
        source = os.path.join(self.folder, "sample.bin")
        with open(source, "wb") as f:
            f.write(data)
        path = "C:\\\u56fe\u7247\\a b.png"
        for charset, value in (("utf-8", path.encode("utf-8")), ("unicode", path.encode("utf-16-le")),
                               ("gb2312", path.encode("gb2312"))):
            with self.subTest(charset):
                body_file = os.path.join(self.folder, "body-" + charset)
                content_type = subprocess.run([os.environ["PELMORA_MULTIPART_SAMPLE"], charset, source, body_file],
                                              check=True, capture_output=True, text=True, timeout=TIMEOUT).stdout
                with open(body_file, "rb") as f:
                    body = f.read()
                status, reply = self.request("POST", "/up?rnd=001", body, {"Content-Type": content_type.strip()})
                self.assertEqual(status, 200, reply)
                with open(os.path.join(self.store, reply.decode().rsplit("/", 1)[1]), "rb") as f:
                    self.assertEqual(f.read(), data)
                entry = self.log()[-1]
                self.assertEqual(bytes.fromhex(entry["originalfile_hex"]), value)
                expected_name = path if charset != "gb2312" else path.encode("gb2312").decode("utf-8", "replace")
                self.assertEqual(entry["filename"], expected_name)

    # --- static files ---
    def test_serves_static_files(self):
        status, data = self.request("GET", "/style.css")
        self.assertEqual(status, 200)
        self.assertIn("\u4e2d", data.decode("utf-8"))
        self.assertEqual(self.request("GET", "/missing.css")[0], 404)
        self.assertEqual(self.request("GET", "/../secret.txt")[0], 404)
        self.assertEqual(self.request("GET", "/%2e%2e/secret.txt")[0], 404)
        self.assertEqual(self.request("GET", "/style.css?delay=50")[0], 200)
        self.assertEqual(self.request("GET", "/style.css?fail=500")[0], 500)
        self.control({"rules": [{"method": "GET", "path": "/style.css", "fail": "404", "count": 1}]})
        self.assertEqual(self.upload()[0], 200)  # rules for GET leave uploads alone
        self.assertEqual(self.request("GET", "/style.css")[0], 404)
        self.assertEqual(self.request("GET", "/style.css")[0], 200)
        self.assertEqual([e["path"] for e in self.log()][:2], ["/style.css", "/missing.css"])

    # --- sessions ---
    def test_sessions_keep_their_log_rules_and_files_apart(self):
        ports = []
        for _ in range(2):
            status, reply = self.request("POST", "/__session", b"")
            self.assertEqual(status, 200)
            ports.append(int(reply))
        first, second = ports
        self.assertNotEqual(first, second)
        self.assertNotIn(self.port, ports)
        with open(os.path.join(self.static, str(first), "own.css"), "wb") as f:
            f.write(b"first")

        self.control({"rules": [{"fail": "500"}]}, port=first)
        self.assertEqual(self.upload(port=first)[0], 500)
        status, reply = self.upload(port=second, data=b"second's")
        self.assertEqual(status, 200, "a rule of one session leaves the other alone")
        address = reply.decode()
        self.assertTrue(address.startswith("http://127.0.0.1:%d/uploads/" % second), address)
        with open(os.path.join(self.store, str(second), address.rsplit("/", 1)[1]), "rb") as f:
            self.assertEqual(f.read(), b"second's")
        self.assertEqual(self.request("GET", "/uploads/" + address.rsplit("/", 1)[1], port=second)[1], b"second's")
        self.assertEqual(self.request("GET", "/own.css", port=first), (200, b"first"))
        self.assertEqual(self.request("GET", "/own.css", port=second)[0], 404)

        self.control({"reset_log": True}, port=second)
        self.assertEqual([(e["method"], e.get("action")) for e in self.log(port=first)], [("POST", "500"), ("GET", None)])
        self.assertEqual(self.log(), [], "the first listener saw none of it")

        for port in ports:
            self.assertEqual(self.request("POST", "/__close", b"", port=port)[0], 200)
        with self.assertRaises(ConnectionError):
            self.request("GET", "/__log", port=first, timeout=2)
        self.assertEqual(self.request("POST", "/__close", b"")[0], 404, "the first listener stays")
        self.assertEqual(self.request("GET", "/__log")[0], 200)


if __name__ == "__main__":
    unittest.main()
