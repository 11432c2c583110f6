#!/usr/bin/env python3
"""Smoke test of the browser build in headless Chromium, driven over the DevTools protocol.

Serves build/web on 127.0.0.1, then:
  1. a first visit runs web/scripts/smoke_first.txt: the game reaches the game scene, a scripted walk
     moves the player and a setting is switched off; the page's screenshot must not be blank;
  2. a reload runs smoke_reload.txt in the same browser profile: the saved balance and the setting
     come back from IndexedDB, and hiding the tab saves at once;
  3. with garbage written over the stored save, smoke_damaged.txt starts fresh and the garbage is
     kept under a .corrupt- name, in the data folder and in IndexedDB.
Prints the first-frame time of each visit. Exit 0 passed, 1 failed, 77 Chromium could not start
(the caller reports the skip).  Usage: browser_test.py BUILD_WEB_DIR [OUT_DIR]
Standard library only: the protocol's WebSocket is spoken by hand.
"""
import base64
import functools
import http.server
import json
import os
import re
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request
import zlib

SKIP = 77
WIDTH, HEIGHT = 390, 844  # a phone's CSS size


class WebSocket:
    def __init__(self, url):
        m = re.match(r"ws://([^/:]+):(\d+)(/.*)", url)
        self.sock = socket.create_connection((m.group(1), int(m.group(2))), timeout=30)
        key = base64.b64encode(os.urandom(16)).decode()
        self.sock.sendall((f"GET {m.group(3)} HTTP/1.1\r\nHost: {m.group(1)}:{m.group(2)}\r\n"
                           f"Upgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: {key}\r\n"
                           "Sec-WebSocket-Version: 13\r\n\r\n").encode())
        head = b""
        while b"\r\n\r\n" not in head:
            chunk = self.sock.recv(4096)
            if not chunk:
                raise ConnectionError("DevTools closed the connection during the handshake")
            head += chunk
        if b" 101 " not in head.split(b"\r\n")[0]:
            raise ConnectionError("DevTools refused the WebSocket: " + head.split(b"\r\n")[0].decode())
        self.buf = head.split(b"\r\n\r\n", 1)[1]

    def _read(self, n):
        while len(self.buf) < n:
            chunk = self.sock.recv(1 << 20)
            if not chunk:
                raise ConnectionError("DevTools connection closed")
            self.buf += chunk
        out, self.buf = self.buf[:n], self.buf[n:]
        return out

    def send(self, text):
        data = text.encode()
        mask = os.urandom(4)
        n = len(data)
        header = bytes([0x81]) + (bytes([0x80 | n]) if n < 126 else
                                  bytes([0x80 | 126]) + struct.pack(">H", n) if n < 65536 else
                                  bytes([0x80 | 127]) + struct.pack(">Q", n))
        self.sock.sendall(header + mask + bytes(b ^ mask[i % 4] for i, b in enumerate(data)))

    def recv(self):
        message = b""
        while True:
            b0, b1 = self._read(2)
            n = b1 & 0x7F
            if n == 126:
                n = struct.unpack(">H", self._read(2))[0]
            elif n == 127:
                n = struct.unpack(">Q", self._read(8))[0]
            payload = self._read(n)
            opcode = b0 & 0x0F
            if opcode == 8:
                raise ConnectionError("DevTools closed the connection")
            if opcode in (0, 1, 2):
                message += payload
                if b0 & 0x80:
                    return message.decode()


class Page:
    """One tab: commands with replies, and the console lines as they arrive."""

    def __init__(self, ws, transcript):
        self.ws, self.next_id, self.console, self.transcript = ws, 0, [], transcript

    def call(self, method, **params):
        self.next_id += 1
        self.ws.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            msg = json.loads(self.ws.recv())
            if msg.get("id") == self.next_id:
                if "error" in msg:
                    raise RuntimeError(f"{method}: {msg['error']}")
                return msg.get("result", {})
            self._event(msg)

    def _event(self, msg):
        if msg.get("method") == "Runtime.consoleAPICalled":
            args = msg["params"]["args"]
            self._line(" ".join(str(a.get("value", a.get("description", ""))) for a in args))
        elif msg.get("method") == "Runtime.exceptionThrown":
            d = msg["params"]["exceptionDetails"]
            self._line("uncaught: " + d.get("exception", {}).get("description", d.get("text", "")))

    def _line(self, text):
        self.console.append(text)
        self.transcript.write(text + "\n")
        self.transcript.flush()

    def wait_console(self, pattern, timeout, start=0):
        """Waits for a console line from index start on matching pattern; the match, or None."""
        rx, seen, end = re.compile(pattern), start, time.time() + timeout
        self.ws.sock.settimeout(1.0)
        try:
            while True:
                for line in self.console[seen:]:
                    if m := rx.search(line):
                        return m
                seen = len(self.console)
                if time.time() > end:
                    return None
                try:
                    self._event(json.loads(self.ws.recv()))
                except socket.timeout:
                    pass
        finally:
            self.ws.sock.settimeout(30)


def png_pixels(png):
    """RGB(A) rows of an 8-bit, non-interlaced PNG (what Chromium writes)."""
    assert png[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, w = 8, b"", 0
    while pos < len(png):
        n, kind = struct.unpack(">I4s", png[pos:pos + 8])
        body = png[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, ctype = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and ctype in (2, 6), f"unexpected PNG format {depth}/{ctype}"
            bpp = 3 if ctype == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw, stride, rows, prev = zlib.decompress(idat), w * bpp, [], bytearray(w * bpp)
    for y in range(h):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if f == 1: line[i] = (line[i] + a) & 255
            elif f == 2: line[i] = (line[i] + b) & 255
            elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return w, h, bpp, rows


def distinct_colours(png):
    w, h, bpp, rows = png_pixels(png)
    return len({row[x:x + 3] for row in rows[::4] for x in range(0, w * bpp, bpp * 4)})


def start_server(root):
    class Quiet(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass

    handler = functools.partial(Quiet, directory=root)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def start_chromium(profile, log):
    chromium = shutil.which("chromium") or shutil.which("chromium-browser")
    if not chromium:
        return None, "no chromium on PATH (script/setup-web installs it)"
    proc = subprocess.Popen(
        [chromium, "--headless=new", "--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
         "--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run",
         "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
         "--remote-debugging-port=0", "--remote-debugging-address=127.0.0.1", f"--user-data-dir={profile}",
         f"--window-size={WIDTH},{HEIGHT}", "about:blank"],
        stdout=subprocess.DEVNULL, stderr=log)
    end = time.time() + 30
    while time.time() < end and proc.poll() is None:
        try:
            with open(os.path.join(profile, "DevToolsActivePort")) as f:
                port = int(f.readline())
            return (proc, port), None
        except (OSError, ValueError):
            time.sleep(0.1)
    proc.kill()
    proc.wait()
    return None, "chromium did not open its DevTools port"


def open_page(port, transcript):
    for _ in range(50):
        with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list", timeout=10) as r:
            pages = [t for t in json.load(r) if t.get("type") == "page"]
        if pages:
            page = Page(WebSocket(pages[0]["webSocketDebuggerUrl"]), transcript)
            page.call("Runtime.enable")
            page.call("Page.enable")
            page.call("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT, deviceScaleFactor=1,
                      mobile=True)
            page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
            return page
        time.sleep(0.1)
    raise RuntimeError("chromium has no page to drive")


# The paths IDBFS holds for the data folder (its database is named after the mount point).
STORED_KEYS = """new Promise((ok, fail) => { const r = indexedDB.open('/data'); r.onerror = () => fail(String(r.error));
  r.onsuccess = () => { const q = r.result.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA').getAllKeys();
    q.onsuccess = () => { ok(JSON.stringify(q.result)); r.result.close(); }; q.onerror = () => fail(String(q.error)); }; })"""


def evaluate(page, expression):
    result = page.call("Runtime.evaluate", expression=expression, awaitPromise=True, returnByValue=True)
    if "exceptionDetails" in result:
        raise RuntimeError("page script failed: " + json.dumps(result["exceptionDetails"])[:300])
    return result["result"].get("value")


# Hides the tab and shows it again (as a phone does when the player switches apps), with the save
# file removed first: the hidden notice must save at once, since a hidden tab draws no frames.
HIDE_AND_SHOW = """(() => { const save = '/data/loc_gd_v2_3.dat';
  if (Module.FS.analyzePath(save).exists) Module.FS.unlink(save);
  Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
  Object.defineProperty(document, 'hidden', { value: true, configurable: true });
  document.dispatchEvent(new Event('visibilitychange'));
  const saved = Module.FS.analyzePath(save).exists;
  delete document.visibilityState;
  delete document.hidden;
  document.dispatchEvent(new Event('visibilitychange'));
  return saved; })()"""


def visit(page, url, name, timeout=180, on_game_scene=None):
    """Loads url and waits for the script's end; returns (status, state dump, first-frame ms)."""
    mark = len(page.console)
    page.call("Page.navigate", url=url)
    first = page.wait_console(r"shardpaws: first frame at (\d+) ms", timeout, mark)
    # The game scene follows the start-up scene; its world logs the navmesh bake (a verbose line).
    if first and on_game_scene and page.wait_console(r"Navmesh baked", timeout, mark):
        on_game_scene()
    done = page.wait_console(r"shardpaws: finished, exit status (\d+)", timeout, mark)
    lines = page.console[mark:]
    if not done:
        print(f"browser test: {name}: the script did not finish within {timeout} s; console:")
        print("\n".join("  " + l for l in lines[-30:]))
        return None, None, None
    state = None
    for line in lines:
        if line.startswith("shardpaws: state "):
            state = json.loads(line[len("shardpaws: state "):])
    return int(done.group(1)), state, int(first.group(1)) if first else None


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    root = os.path.abspath(sys.argv[1])
    out = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else os.path.join(root, "test")
    os.makedirs(out, exist_ok=True)
    for f in ("index.html", "shardpaws.js", "shardpaws.wasm", "shardpaws.data"):
        if not os.path.isfile(os.path.join(root, f)):
            print(f"browser test: {root}/{f} is missing (run script/web)")
            return 1
    server = start_server(root)
    base = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    profile = tempfile.mkdtemp(prefix="shardpaws-chromium-")
    failures = []
    with open(os.path.join(out, "chromium.log"), "w") as log, open(os.path.join(out, "console.log"), "w") as transcript:
        started, why = start_chromium(profile, log)
        if not started:
            server.shutdown()
            shutil.rmtree(profile, ignore_errors=True)
            print(f"browser test: SKIPPED: Chromium cannot start here ({why})")
            return SKIP
        proc, port = started
        try:
            page = open_page(port, transcript)

            stored_mark = len(page.console)
            status, state, first_ms = visit(page, base + "?script=smoke_first", "first visit")
            shot = base64.b64decode(page.call("Page.captureScreenshot", format="png")["data"])
            with open(os.path.join(out, "first_visit.png"), "wb") as f:
                f.write(shot)
            if status != 0 or state is None:
                failures.append(f"first visit: exit status {status}, state dump {'missing' if state is None else 'read'}")
            else:
                print(f"browser test: first visit passed (first frame at {first_ms} ms, player at z = "
                      f"{state['player']['z']:.2f}, money {state['money']})")
            colours = distinct_colours(shot)
            if colours < 16:
                failures.append(f"the screenshot is blank ({colours} colours)")
            if not page.wait_console(r"shardpaws: data folder stored", 30, stored_mark):
                failures.append("the data folder was never stored in IndexedDB")

            reload_mark = len(page.console)
            hidden_saved = []

            def hide_and_show():
                # The save is loaded a frame or so after the world is built: until then a hidden tab
                # has nothing to save. Each try checks within the same turn of the page's event loop.
                for _ in range(30):
                    hidden_saved.append(evaluate(page, HIDE_AND_SHOW))
                    if hidden_saved[-1] is True:
                        return
                    page.wait_console(r"^$", 0.1, len(page.console))

            status2, state2, first_ms2 = visit(page, base + "?script=smoke_reload&verbose=1", "reload", on_game_scene=hide_and_show)
            if hidden_saved[-1:] != [True]:
                failures.append(f"hiding the tab never saved at once ({len(hidden_saved)} tries)")
            if status2 != 0 or state2 is None:
                failures.append(f"reload: exit status {status2}")
            elif state is not None and state2["money"] != state["money"]:
                failures.append(f"reload: money {state2['money']}, saved {state['money']}")
            else:
                print(f"browser test: reload passed (first frame at {first_ms2} ms, money {state2['money']}, "
                      f"music {state2['settings']['Music']})")

            # A damaged save in the browser's storage is moved aside there, as on a desktop.
            page.wait_console(r"shardpaws: data folder stored", 30, reload_mark)
            evaluate(page, "new Promise((ok, fail) => { Module.FS.writeFile('/data/loc_gd_v2_3.dat', "
                           "new Uint8Array(512).fill(120)); Module.FS.syncfs(false, e => e ? fail(String(e)) : ok(1)); })")
            damaged_mark = len(page.console)
            status3, state3, _ = visit(page, base + "?script=smoke_damaged", "damaged save")
            page.wait_console(r"shardpaws: data folder stored", 30, damaged_mark)
            stored = json.loads(evaluate(page, STORED_KEYS))
            aside = [k for k in stored if k.startswith("/data/loc_gd_v2_3.dat.corrupt-")]
            if status3 != 0 or state3 is None:
                failures.append(f"damaged save: exit status {status3}")
            elif len(aside) != 1 or "/data/loc_gd_v2_3.dat" not in stored:
                failures.append(f"damaged save: stored files {stored}")
            elif evaluate(page, f"Array.from(Module.FS.readFile('{aside[0]}'))"
                                ".every(b => b === 120)") is not True:
                failures.append("damaged save: the moved-aside file is not the damaged bytes")
            else:
                print(f"browser test: damaged save passed (kept as {aside[0]}, fresh money {state3['money']})")
        except (OSError, RuntimeError, ConnectionError, AssertionError, KeyError, ValueError) as e:
            failures.append(f"{type(e).__name__}: {e}")
        finally:
            proc.terminate()
            try:
                proc.wait(10)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait()
            server.shutdown()
            shutil.rmtree(profile, ignore_errors=True)
    for f in failures:
        print("browser test: FAILED: " + f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
