"""lorikeet-cli serve in headless Chromium, driven over the DevTools protocol on a pipe.

Usage: serve_browser_test.py LORIKEET_CLI MAKE_GUIDE CHROMIUM
"""

import base64
import json
import os
import select
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import zlib

sys.path.insert(0, os.path.dirname(__file__))
from serve_support import Server  # noqa: E402

CLI, MAKE_GUIDE, CHROMIUM = sys.argv[1], sys.argv[2], sys.argv[3]


class Browser:
    """Chromium with --remote-debugging-pipe: commands on its fd 3, answers on its fd 4, NUL after each."""

    def __init__(self, profile):
        to_browser_r, self._to_browser = os.pipe()
        self._from_browser, from_browser_w = os.pipe()

        def plumb():
            # Copied out of the way first: either end may be 3 or 4 already.
            reads, writes = os.dup(to_browser_r), os.dup(from_browser_w)
            os.dup2(reads, 3)
            os.dup2(writes, 4)

        args = [CHROMIUM, "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
                "--remote-debugging-pipe", "--user-data-dir=" + profile, "--window-size=1000,800",
                "--hide-scrollbars", "--force-device-scale-factor=1", "about:blank"]
        self.process = subprocess.Popen(args, pass_fds=(3, 4), preexec_fn=plumb,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self._buffer = b""
        self._next = 0
        target = self.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        self.session = self.call("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        self.call("Page.enable", session=True)

    def call(self, method, params=None, session=False, seconds=30):
        self._next += 1
        message = {"id": self._next, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = self.session
        os.write(self._to_browser, json.dumps(message).encode() + b"\0")
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            while b"\0" in self._buffer:
                raw, _, self._buffer = self._buffer.partition(b"\0")
                reply = json.loads(raw)
                if reply.get("id") == self._next:
                    if "error" in reply:
                        raise RuntimeError("%s: %s" % (method, reply["error"]))
                    return reply.get("result", {})
            ready, _, _ = select.select([self._from_browser], [], [], max(0.0, end - time.monotonic()))
            if ready:
                chunk = os.read(self._from_browser, 1 << 20)
                if not chunk:
                    raise RuntimeError("the browser went away")
                self._buffer += chunk
        raise RuntimeError("no answer to " + method)

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True}, session=True)
        if "exceptionDetails" in result:
            raise RuntimeError(str(result["exceptionDetails"]))
        return result["result"].get("value")

    def wait_for(self, expression, seconds=15):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            try:
                if self.evaluate("document.readyState === 'complete' && !!(%s)" % expression):
                    return True
            except RuntimeError:
                pass  # a page between two documents
            time.sleep(0.05)
        return False

    def navigate(self, url):
        self.call("Page.navigate", {"url": url}, session=True)

    def key(self, key, code, keycode, text=None):
        down = {"type": "keyDown", "key": key, "code": code, "windowsVirtualKeyCode": keycode}
        if text:
            down["text"] = text
        self.call("Input.dispatchKeyEvent", down, session=True)
        self.call("Input.dispatchKeyEvent", {"type": "keyUp", "key": key, "code": code,
                                             "windowsVirtualKeyCode": keycode}, session=True)

    def pixels(self, clip):
        shot = self.call("Page.captureScreenshot", {"format": "png", "clip": dict(clip, scale=1)}, session=True)
        return decode_png(base64.b64decode(shot["data"]))

    def close(self):
        try:
            self.call("Browser.close", seconds=5)
        except RuntimeError:
            pass
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        os.close(self._to_browser)
        os.close(self._from_browser)


def decode_png(data):
    """The colours of an 8-bit RGB or RGBA PNG, as a set of (r, g, b)."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    at, idat = 8, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), (depth, colour)
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    step = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * step
    previous = bytearray(stride)
    colours = set()
    for y in range(height):
        kind = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = row[i - step] if i >= step else 0
            b = previous[i]
            c = previous[i - step] if i >= step else 0
            if kind == 1:
                row[i] = (row[i] + a) & 255
            elif kind == 2:
                row[i] = (row[i] + b) & 255
            elif kind == 3:
                row[i] = (row[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        for x in range(width):
            colours.add(tuple(row[x * step:x * step + 3]))
        previous = row
    return colours


class ServeInChromium(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp()
        root = os.path.join(cls.folder, "guides")
        os.makedirs(root)
        subprocess.run([MAKE_GUIDE, "sample", os.path.join(root, "sample.ng")], check=True)
        cls.server = Server(CLI, [root], quiet=True)
        cls.browser = Browser(os.path.join(cls.folder, "profile"))

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.server.stop()
        shutil.rmtree(cls.folder)

    def test_home_to_an_entry_in_colour(self):
        b = self.browser
        b.navigate(self.server.url("/"))
        self.assertTrue(b.wait_for("document.querySelector('table.guides a')"))
        self.assertEqual(b.evaluate("document.title"), "Guides")
        self.assertEqual(b.evaluate("document.querySelector('table.guides a').textContent"), "Lorikeet Sample Guide")
        # Follow the guide's link, then the menu's Welcome.
        b.evaluate("document.querySelector('table.guides a').click()")
        self.assertTrue(b.wait_for("location.pathname === '/g/sample.ng/'"))
        self.assertTrue(b.wait_for("document.querySelector('nav.menus a')"))
        b.evaluate("Array.from(document.querySelectorAll('nav.menus a')).find(a => a.textContent === 'Welcome').click()")
        self.assertTrue(b.wait_for("/^\\/g\\/sample\\.ng\\/\\d+$/.test(location.pathname) && document.querySelector('pre.entry')"))
        # Yellow on red, as the DOS palette draws ^A4E.
        rect = b.evaluate("""(() => { const s = Array.from(document.querySelectorAll('pre.entry span.f14.k4'))
                                .find(e => e.textContent.includes('yellow on red'));
                              s.scrollIntoView(); const r = s.getBoundingClientRect();
                              return {x: r.left, y: r.top, width: r.width, height: r.height}; })()""")
        self.assertGreater(rect["width"], 10)
        colours = b.pixels(rect)
        self.assertIn((0xAA, 0x00, 0x00), colours)
        self.assertIn((0xFF, 0xFF, 0x55), colours)
        # White on blue beside it.
        rect = b.evaluate("""(() => { const r = document.querySelector('pre.entry span.f15.k1').getBoundingClientRect();
                              return {x: r.left, y: r.top, width: r.width, height: r.height}; })()""")
        colours = b.pixels(rect)
        self.assertIn((0x00, 0x00, 0xAA), colours)
        self.assertIn((0xFF, 0xFF, 0xFF), colours)

    def test_a_search_submitted_from_the_bar(self):
        b = self.browser
        b.navigate(self.server.url("/"))
        self.assertTrue(b.wait_for("document.querySelector('header.bar input[aria-label=Search]')"))
        b.evaluate("const i = document.querySelector('header.bar input[aria-label=Search]'); i.focus(); i.value = 'colours'")
        b.key("Enter", "Enter", 13, "\r")
        self.assertTrue(b.wait_for("location.pathname === '/search' && document.querySelector('ol.hits')"))
        self.assertEqual(b.evaluate("new URLSearchParams(location.search).get('q')"), "colours")
        marks = b.evaluate("Array.from(document.querySelectorAll('ol.hits mark')).map(m => m.textContent)")
        self.assertTrue(marks)
        self.assertTrue(all(m == "colours" for m in marks), marks)
        # The hit leads to its entry.
        b.evaluate("document.querySelector('ol.hits a').click()")
        self.assertTrue(b.wait_for("/^\\/g\\/sample\\.ng\\/\\d+$/.test(location.pathname)"))

    def test_up_down_and_enter_walk_the_links(self):
        b = self.browser
        b.navigate(self.server.url("/g/sample.ng/"))
        self.assertTrue(b.wait_for("document.querySelector('ul.entry a')"))
        b.evaluate("document.activeElement.blur()")
        b.key("ArrowDown", "ArrowDown", 40)
        b.key("ArrowDown", "ArrowDown", 40)
        b.key("ArrowUp", "ArrowUp", 38)
        first = b.evaluate("document.querySelector('main ul a').getAttribute('href')")
        self.assertEqual(b.evaluate("document.activeElement.getAttribute('href')"), first)
        b.key("Enter", "Enter", 13, "\r")
        self.assertTrue(b.wait_for("location.pathname === %s" % json.dumps(first)))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
