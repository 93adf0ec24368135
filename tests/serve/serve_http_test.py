"""lorikeet-cli serve over real sockets: every rule of its HTTP.

Usage: serve_http_test.py LORIKEET_CLI MAKE_GUIDE
"""

import email.utils
import gzip
import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from serve_support import Server, get, make_fixture, raw_request  # noqa: E402

CLI, MAKE_GUIDE = sys.argv[1], sys.argv[2]


class ServeHttp(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp()
        cls.root = make_fixture(MAKE_GUIDE, cls.folder)
        cls.server = Server(CLI, [cls.root])
        cls.port = cls.server.port

    @classmethod
    def tearDownClass(cls):
        code = cls.server.stop()
        shutil.rmtree(cls.folder)
        assert code == 0, code

    def entry_path(self):
        status, _, body = get(self.port, "/g/sample.ng/")
        self.assertEqual(status, 200)
        m = re.search(rb'href="(/g/sample\.ng/\d+)"', body)
        self.assertTrue(m, body)
        return m.group(1).decode()

    def test_types_and_charsets(self):
        for target, kind in [
            ("/", "text/html; charset=utf-8"),
            ("/style.css", "text/css; charset=utf-8"),
            ("/keys.js", "text/javascript; charset=utf-8"),
            (self.entry_path(), "text/html; charset=utf-8"),
            ("/api/guides", "application/json"),
            ("/nothing", "text/html; charset=utf-8"),
        ]:
            status, headers, body = get(self.port, target)
            self.assertEqual(headers.get("content-type"), kind, target)
            self.assertEqual(int(headers["content-length"]), len(body), target)
            self.assertEqual(headers.get("x-content-type-options"), "nosniff")
            sent = email.utils.parsedate_to_datetime(headers["date"])
            self.assertLess(abs(time.time() - sent.timestamp()), 60, headers["date"])

    def test_gzip_when_asked_with_its_own_tag(self):
        path = self.entry_path()
        _, plain_headers, plain = get(self.port, path)
        self.assertNotIn("content-encoding", plain_headers)
        status, headers, body = get(self.port, path, ["Accept-Encoding: gzip"])
        self.assertEqual(status, 200)
        self.assertEqual(headers.get("content-encoding"), "gzip")
        self.assertEqual(headers.get("vary"), "Accept-Encoding")
        self.assertEqual(gzip.decompress(body), plain)
        self.assertNotEqual(headers["etag"], plain_headers["etag"])
        # Each form revalidates with its own tag.
        status, again, body = get(self.port, path, ["Accept-Encoding: gzip", "If-None-Match: " + headers["etag"]])
        self.assertEqual((status, body), (304, b""))
        self.assertEqual(again["etag"], headers["etag"])
        status, _, _ = get(self.port, path, ["If-None-Match: " + plain_headers["etag"]])
        self.assertEqual(status, 304)

    def test_head_is_get_without_the_body(self):
        path = self.entry_path()
        _, got, body = get(self.port, path)
        status, headed, nothing = get(self.port, path, method="HEAD")
        self.assertEqual(status, 200)
        self.assertEqual(nothing, b"")
        self.assertEqual(headed["content-length"], str(len(body)))
        self.assertEqual(headed["etag"], got["etag"])

    def test_refusals_are_readable(self):
        for target, code in [
            ("/g/sample.ng/1", 404),
            ("/g/none.ng/", 404),
            ("/g/sample.ng/%zz", 400),
            ("/search?q=%28&e=1", 400),
            ("/lookup", 400),
            ("/search?q=a&page=nope", 400),
        ]:
            status, headers, body = get(self.port, target)
            self.assertEqual(status, code, target)
            self.assertIn(b"<h1 class=\"problem\">", body, target)
        status, headers, body = get(self.port, "/api/g/none.ng/")
        self.assertEqual((status, headers["content-type"]), (404, "application/json"))
        self.assertIn(b'"error"', body)
        status, headers, _ = get(self.port, "/", method="POST")
        self.assertEqual((status, headers.get("allow")), (405, "GET, HEAD"))

    def test_nothing_outside_the_folder_is_reached(self):
        for target in [
            "/g/../secret.ng/",
            "/g/%2e%2e/secret.ng/",
            "/g/..%2Fsecret.ng/",
            "/g/%2E%2E%2Fsecret.ng/",
            "/g/up/secret.ng/",
            "/g/out.ng/",
            "/g/sub/../../secret.ng/",
            "/g/secret.ng%00/",
            "/g//secret.ng/",
            "/g/%2Fsecret.ng/",
            "/api/g/%2e%2e/secret.ng/",
        ]:
            status, _, body = get(self.port, target)
            self.assertIn(status, (400, 404), target)
            self.assertNotIn(b"SECRET", body, target)
        _, _, home = get(self.port, "/")
        self.assertNotIn(b"SECRET", home)
        self.assertNotIn(b"out.ng", home)

    def test_a_damaged_guide_is_a_page_not_a_fault(self):
        status, _, body = get(self.port, "/g/damaged.ng/")
        self.assertEqual(status, 200)
        self.assertIn(b"cannot be read", body)

    def test_a_guide_changed_on_disk_is_read_again(self):
        path = os.path.join(self.root, "sub", "copy.ng")
        status, before, body = get(self.port, "/g/sub/copy.ng/")
        self.assertIn(b"Lorikeet Sample Guide", body)
        with open(path, "rb") as f:
            whole = f.read()
        with open(path + ".new", "wb") as f:
            f.write(whole.replace(b"Lorikeet Sample Guide", b"Lorikeet Second Guide"))
        os.replace(path + ".new", path)
        status, after, body = get(self.port, "/g/sub/copy.ng/", ["If-None-Match: " + before["etag"]])
        self.assertEqual(status, 200)
        self.assertIn(b"Lorikeet Second Guide", body)
        self.assertNotEqual(after["etag"], before["etag"])

    def test_request_sizes_are_bounded(self):
        status, _, _ = get(self.port, "/" + "a" * 9000)
        self.assertEqual(status, 414)
        status, _, _ = get(self.port, "/", ["X-Long: " + "b" * 9000])
        self.assertIn(status, (400, 431))
        # A body is refused unread, however long it says it is.
        status, headers, _ = raw_request(
            self.port, b"POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 1000000000\r\n\r\nabc", seconds=10)
        self.assertEqual(status, 405)

    def test_idle_and_slow_clients_are_let_go(self):
        for sent in (b"", b"GET / HT"):
            with socket.create_connection(("127.0.0.1", self.port), timeout=15) as s:
                s.sendall(sent)
                began = time.monotonic()
                closed = s.recv(1024)
                self.assertLess(time.monotonic() - began, 12)
                self.assertEqual(closed, b"")

    def test_more_idle_clients_than_workers_hold_nobody_up_for_long(self):
        idle = [socket.create_connection(("127.0.0.1", self.port), timeout=20) for _ in range(80)]
        try:
            began = time.monotonic()
            status, _, _ = raw_request(self.port, b"GET / HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", seconds=20)
            self.assertEqual(status, 200)
            self.assertLess(time.monotonic() - began, 15)
        finally:
            for s in idle:
                s.close()

    def test_access_log_in_common_log_format(self):
        get(self.port, "/?f=log-me")
        line = self.server.wait_for_log(r'"GET /\?f=log-me HTTP/1\.1"')
        self.assertIsNotNone(line, self.server.log())
        self.assertRegex(
            line, r'^127\.0\.0\.1 - - \[\d\d/[A-Z][a-z]{2}/\d{4}:\d\d:\d\d:\d\d [+-]\d{4}\] "GET /\?f=log-me HTTP/1\.1" 200 \d+$')
        # A client's quote cannot end the field early.
        raw_request(self.port, b'GET /a"b HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n')
        line = self.server.wait_for_log(r"GET /a")
        self.assertIsNotNone(line, self.server.log())
        self.assertIn('"GET /a\\x22b HTTP/1.1" 404', line)


class ServeLifetime(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.root = make_fixture(MAKE_GUIDE, self.folder)

    def tearDown(self):
        shutil.rmtree(self.folder)

    def test_sigterm_and_sigint_stop_it_cleanly(self):
        for which in (signal.SIGTERM, signal.SIGINT):
            server = Server(CLI, [self.root])
            # A keep-alive connection open meanwhile does not hold it up.
            s = socket.create_connection(("127.0.0.1", server.port), timeout=10)
            s.sendall(b"GET / HTTP/1.1\r\nHost: x\r\n\r\n")
            s.recv(100)
            server.signal(which)
            server.process.wait(10)
            s.close()
            self.assertEqual(server.stop(), 0)
            self.assertIsNotNone(server.wait_for_log("serve: stopped"))

    def test_quiet_keeps_no_log(self):
        server = Server(CLI, [self.root], quiet=True)
        get(server.port, "/")
        self.assertEqual(server.stop(), 0)
        self.assertFalse([l for l in server.log() if '"GET / ' in l], server.log())

    def test_a_path_that_names_nothing_is_refused(self):
        done = subprocess.run([CLI, "serve", "--port", "0", os.path.join(self.folder, "missing")],
                              capture_output=True, timeout=10)
        self.assertEqual(done.returncode, 2)
        self.assertIn(b"no guide or folder", done.stderr)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
