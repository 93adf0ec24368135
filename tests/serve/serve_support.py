"""Starts lorikeet-cli serve on a free port for a test and talks to it."""

import os
import re
import signal
import socket
import subprocess
import threading
import time


class Server:
    """One `lorikeet-cli serve` process; its standard error is kept line by line."""

    def __init__(self, cli, paths, quiet=False):
        args = [cli, "serve", "--port", "0"] + (["--quiet"] if quiet else []) + [str(p) for p in paths]
        self.process = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        self.lines = []
        self._lock = threading.Lock()
        self._ready = threading.Event()
        self.port = None
        self._drainer = threading.Thread(target=self._drain, daemon=True)
        self._drainer.start()
        if not self._ready.wait(10) or self.port is None:
            self.stop()
            raise RuntimeError("the server did not say where it listens: %r" % self.lines)

    def _drain(self):
        for raw in self.process.stderr:
            line = raw.decode("utf-8", "replace").rstrip("\n")
            with self._lock:
                self.lines.append(line)
            m = re.search(r"serving \d+ guides at http://127\.0\.0\.1:(\d+)/", line)
            if m:
                self.port = int(m.group(1))
                self._ready.set()
        self._ready.set()

    def log(self):
        with self._lock:
            return list(self.lines)

    def wait_for_log(self, pattern, seconds=5):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            for line in self.log():
                if re.search(pattern, line):
                    return line
            time.sleep(0.05)
        return None

    def url(self, path="/"):
        return "http://127.0.0.1:%d%s" % (self.port, path)

    def signal(self, which):
        self.process.send_signal(which)

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(15)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self._drainer.join(5)
        self.process.stderr.close()
        return self.process.returncode


def raw_request(port, data, seconds=10):
    """Sends bytes as they are and reads until the server closes; (status, headers, body)."""
    with socket.create_connection(("127.0.0.1", port), timeout=seconds) as s:
        s.sendall(data)
        got = b""
        while True:
            try:
                chunk = s.recv(65536)
            except socket.timeout:
                break
            if not chunk:
                break
            got += chunk
            head, sep, body = got.partition(b"\r\n\r\n")
            if sep:
                m = re.search(rb"(?im)^content-length:\s*(\d+)", head)
                if m and len(body) >= int(m.group(1)):
                    break
    head, _, body = got.partition(b"\r\n\r\n")
    lines = head.split(b"\r\n")
    status = int(lines[0].split()[1]) if lines and lines[0].startswith(b"HTTP/") else 0
    headers = {}
    for line in lines[1:]:
        k, _, v = line.partition(b":")
        headers[k.strip().lower().decode()] = v.strip().decode("latin-1")
    return status, headers, body


def get(port, target, headers=(), method="GET"):
    lines = ["%s %s HTTP/1.1" % (method, target), "Host: 127.0.0.1", "Connection: close"] + list(headers)
    return raw_request(port, ("\r\n".join(lines) + "\r\n\r\n").encode("latin-1"))


def make_fixture(make_guide, folder):
    """The sample guide, a damaged one, and a guide outside the folder that links point to."""
    root = os.path.join(folder, "root")
    os.makedirs(os.path.join(root, "sub"))
    subprocess.run([make_guide, "sample", os.path.join(root, "sample.ng")], check=True)
    subprocess.run([make_guide, "sample", os.path.join(root, "sub", "copy.ng")], check=True)
    with open(os.path.join(root, "sample.ng"), "rb") as f:
        whole = f.read()
    with open(os.path.join(root, "damaged.ng"), "wb") as f:
        f.write(whole[:300])  # the menus cut short
    secret = os.path.join(folder, "secret.ng")
    with open(secret, "wb") as f:
        f.write(whole.replace(b"Lorikeet Sample Guide", b"SECRET SECRET SECRET!"))
    os.symlink(secret, os.path.join(root, "out.ng"))
    os.symlink(folder, os.path.join(root, "up"))
    return root
