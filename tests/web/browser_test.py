#!/usr/bin/env python3
"""The browser build played in a real, headless Chromium, driven through its DevTools protocol.

  browser_test.py SITE REFERENCE_DIR OUT_DIR

SITE is the static site (scripts/web-build.sh makes build/web-dist), served here on 127.0.0.1 by
python3 -m http.server; REFERENCE_DIR holds the desktop's reference images (tests/ui/reference);
OUT_DIR receives what the browser showed at each step, to look at. Presses and keys are the
browser's own input events (Input.dispatchMouseEvent, Input.dispatchKeyEvent), what it shows is
its screenshots.

Checked: the page loads with no error on the console and shows the window; a click on 开始 deals
the same board as the desktop for the same seed (pixel for pixel at ratio 1); a swap that lines
up three clears and the clock runs; after the first press the audio runs and the mixer's output
holds sound; About opens and closes and the game goes on; a sound switch survives a reload; Quit
leaves the page's line on how to play again; at a device pixel ratio of 2 the board is drawn at
full resolution. What Chromium's accessibility tree
gets from the page is printed, not checked.

Needs Chromium (Debian's chromium), Python's websocket-client (python3-websocket).
"""
import base64
import collections
import json
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
import urllib.request

import websocket

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "installed_windows"))
from screen import read_png, write_png, crop, BOARD_LEFT, BOARD_RIGHT, BOARD_TOP, BOARD_BOTTOM  # noqa: E402

SEED = 99
WINDOW_W, WINDOW_H = 401, 462  # ui/window_layout.h
GROUND_TOP, CELL = 41, 50
STATUS_TOP = 443
START_BUTTON = (20, 21)   # 开始 (ui/toolbar/main_toolbar.cpp)
ABOUT_BUTTON = (150, 21)  # 关于
QUIT_BUTTON = (193, 21)   # 退出
MENU_AREA = (40, 30, 200, 140)
PROGRESS_PANEL = (101, STATUS_TOP, 199, WINDOW_H - STATUS_TOP)  # the status bar's second panel  # where the Sound menu drops (x, y, width, height)
# Every wait has its limit: a busy two-core machine compiling 14 MB of WebAssembly takes its time.
LOAD_LIMIT, STEP_LIMIT = 120, 20

# Counts the mixer's output: SDL's Web Audio backend fills a ScriptProcessorNode's buffers from
# its onaudioprocess handler, and this wraps the handler to measure what it wrote.
AUDIO_TAP = """
(() => {
  const tap = window.__tavimoAudioTap = { blocks: 0, loudBlocks: 0, peak: 0 };
  const create = BaseAudioContext.prototype.createScriptProcessor;
  const handler = Object.getOwnPropertyDescriptor(ScriptProcessorNode.prototype, "onaudioprocess");
  BaseAudioContext.prototype.createScriptProcessor = function (...args) {
    const node = create.apply(this, args);
    Object.defineProperty(node, "onaudioprocess", {
      configurable: true,
      get() { return handler.get.call(node); },
      set(fill) {
        handler.set.call(node, fill && function (event) {
          fill.call(this, event);
          let peak = 0;
          for (let c = 0; c < event.outputBuffer.numberOfChannels; ++c)
            for (const s of event.outputBuffer.getChannelData(c))
              peak = Math.max(peak, Math.abs(s));
          tap.blocks++;
          if (peak > 0) tap.loudBlocks++;
          tap.peak = Math.max(tap.peak, peak);
        });
      },
    });
    return node;
  };
})();
"""


class Failure(Exception):
    pass


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Browser:
    """One headless Chromium with a fresh profile, and one page in it."""
    started = 0

    def __init__(self, out_dir, scale=1, before_page=""):
        self.profile = tempfile.mkdtemp(prefix="tavimo-chromium-")
        args = ["chromium", "--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                "--disable-gpu-sandbox", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--no-default-browser-check",
                f"--user-data-dir={self.profile}", "--remote-debugging-port=0",
                "--window-size=1000,700", f"--force-device-scale-factor={scale}", "about:blank"]
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")  # Chromium refuses to run as root with its sandbox
        Browser.started += 1
        self.log = open(os.path.join(out_dir, f"chromium-{Browser.started}-x{scale}.log"), "w")
        self.process = subprocess.Popen(args, stdout=self.log, stderr=subprocess.STDOUT)
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.monotonic() + 30
        while not os.path.exists(port_file) or len(open(port_file).read().split("\n")) < 2:
            if self.process.poll() is not None or time.monotonic() > deadline:
                raise Failure(f"Chromium did not start (see {self.log.name})")
            time.sleep(0.1)
        port, path = open(port_file).read().split("\n")[:2]
        self.ws = websocket.create_connection(f"ws://127.0.0.1:{port}{path}", timeout=STEP_LIMIT,
                                              suppress_origin=True)
        self.next_id = 0
        self.events = collections.deque()
        self.errors = []
        target = self.call("Target.createTarget", url="about:blank")["targetId"]
        self.session = self.call("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]
        for domain in ("Page", "Runtime", "Log"):
            self.send(f"{domain}.enable")
        self.send("Page.addScriptToEvaluateOnNewDocument", source=AUDIO_TAP + before_page)
        # Headless pages have no focus of their own; keys reach the page only with it.
        self.send("Emulation.setFocusEmulationEnabled", enabled=True)

    def close(self):
        try:
            self.ws.close()
        finally:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
            self.log.close()
            shutil.rmtree(self.profile, ignore_errors=True)

    # --- the protocol -----------------------------------------------------------------------
    def call(self, method, session=None, **params):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params}
        if session:
            message["sessionId"] = session
        self.ws.send(json.dumps(message))
        while True:
            reply = json.loads(self.ws.recv())
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise Failure(f"{method}: {reply['error']}")
                return reply.get("result", {})
            if "method" in reply:
                self.note(reply)

    def send(self, method, **params):
        return self.call(method, self.session, **params)

    def note(self, event):
        method, params = event["method"], event.get("params", {})
        if method == "Runtime.exceptionThrown":
            details = params["exceptionDetails"]
            thrown = details.get("exception", {})
            text = thrown.get("description") or json.dumps(thrown.get("value", thrown.get("className")))
            frames = details.get("stackTrace", {}).get("callFrames", [])
            where = f" at {frames[0].get('functionName') or '?'} ({frames[0]['url']}:{frames[0]['lineNumber'] + 1})" if frames else ""
            self.errors.append(f"exception: {details.get('text', '')} {text}{where}")
        elif method == "Runtime.consoleAPICalled" and params["type"] in ("error", "assert"):
            self.errors.append("console.error: " + " ".join(
                str(a.get("value", a.get("description", ""))) for a in params["args"]))
        elif method == "Log.entryAdded" and params["entry"]["level"] == "error":
            entry = params["entry"]
            self.errors.append(f"{entry['source']}: {entry['text']} {entry.get('url', '')}".strip())
        self.events.append(event)

    def pump(self, seconds):
        """Lets the page run, taking in its events."""
        deadline = time.monotonic() + seconds
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                return
            self.ws.settimeout(left)
            try:
                self.note(json.loads(self.ws.recv()))
            except websocket.WebSocketTimeoutException:
                return
            finally:
                self.ws.settimeout(STEP_LIMIT)

    def evaluate(self, expression, await_promise=False):
        result = self.send("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=await_promise)
        if "exceptionDetails" in result:
            raise Failure(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    # --- the player's side ------------------------------------------------------------------
    def open(self, url):
        self.send("Page.navigate", url=url)
        self.origin = None

    def window_origin(self):
        rect = self.evaluate("(() => { const c = document.getElementById('tavimo-canvas');"
                             " if (!c || c.hidden) return null; const r = c.getBoundingClientRect();"
                             " return [r.left, r.top, r.width, r.height]; })()")
        if rect is None:
            return None
        if [round(v) for v in rect[2:]] != [WINDOW_W, WINDOW_H]:
            raise Failure(f"the game's canvas is {rect[2]}x{rect[3]}, not {WINDOW_W}x{WINDOW_H}")
        return rect[0], rect[1]

    def click(self, x, y):
        """A left click at (x, y) of the game's window."""
        ox, oy = self.origin
        for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
            params = {"type": kind, "x": ox + x, "y": oy + y, "button": "left" if kind != "mouseMoved" else "none"}
            if kind != "mouseMoved":
                params["clickCount"] = 1
                params["buttons"] = 1 if kind == "mousePressed" else 0
            self.send("Input.dispatchMouseEvent", **params)
        self.pump(0.05)

    KEYS = {"h": ("h", "KeyH", 72), "s": ("s", "KeyS", 83), "Return": ("Enter", "Enter", 13),
            "Down": ("ArrowDown", "ArrowDown", 40), "Escape": ("Escape", "Escape", 27)}

    def key(self, name):
        key, code, vk = self.KEYS[name]
        down = {"type": "keyDown", "key": key, "code": code, "windowsVirtualKeyCode": vk,
                "nativeVirtualKeyCode": vk}
        if len(key) == 1:
            down["text"] = key
        elif key == "Enter":
            down["text"] = "\r"
        self.send("Input.dispatchKeyEvent", **down)
        self.send("Input.dispatchKeyEvent", type="keyUp", key=key, code=code, windowsVirtualKeyCode=vk,
                  nativeVirtualKeyCode=vk)
        self.pump(0.05)

    def shot(self, x=0, y=0, w=WINDOW_W, h=WINDOW_H, name=None, out_dir=None):
        """The window's pixels (device pixels), as rows of RGB bytes."""
        ox, oy = self.origin
        data = base64.b64decode(self.send("Page.captureScreenshot", format="png",
                                          clip={"x": ox + x, "y": oy + y, "width": w, "height": h, "scale": 1})["data"])
        if name:
            path = os.path.join(out_dir or tempfile.gettempdir(), name + ".png")
            with open(path, "wb") as f:
                f.write(data)
        else:
            # A file of this run's own: two runs at once on one machine must not read each other's.
            fd, path = tempfile.mkstemp(prefix="tavimo-shot-", suffix=".png")
            with os.fdopen(fd, "wb") as f:
                f.write(data)
        try:
            width, height, rows = read_png(path)
        finally:
            if not name:
                os.remove(path)
        return rows

    def check_no_errors(self, step):
        if self.errors:
            raise Failure(f"{step}: errors on the page's console:\n  " + "\n  ".join(self.errors))


# --- pictures ---------------------------------------------------------------------------------
def board_of(rows, scale):
    return crop(rows, BOARD_LEFT * scale, BOARD_TOP * scale, (BOARD_RIGHT - BOARD_LEFT) * scale,
                (BOARD_BOTTOM - BOARD_TOP) * scale)


def differing(a, b):
    if len(a) != len(b):
        return max(len(a), len(b)) * max(len(a[0]) if a else 0, len(b[0]) if b else 0) // 3
    count = 0
    for ra, rb in zip(a, b):
        if ra != rb:
            count += sum(1 for i in range(0, min(len(ra), len(rb)), 3) if ra[i:i + 3] != rb[i:i + 3])
    return count


def bounding_box(a, b):
    """(x, y, width, height) of the pixels that differ between two pictures of one size."""
    xs, ys = [], []
    for y, (ra, rb) in enumerate(zip(a, b)):
        if ra != rb:
            row = [i // 3 for i in range(0, len(ra), 3) if ra[i:i + 3] != rb[i:i + 3]]
            xs += [row[0], row[-1]]
            ys.append(y)
    return min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1


def cell_rows(rows, row, column, scale=1):
    y = (GROUND_TOP + row * CELL) * scale
    top = max(y, BOARD_TOP * scale)  # the top row's first pixels are under the toolbar
    return crop(rows, column * CELL * scale, top, CELL * scale, y + CELL * scale - top)


def changed_cells(before, after):
    return [(r, c) for r in range(8) for c in range(8) if cell_rows(before, r, c) != cell_rows(after, r, c)]


def wait_for(browser, what, test, limit=STEP_LIMIT, every=0.25):
    deadline = time.monotonic() + limit
    while True:
        value = test()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"{what}: not within {limit} s")
        browser.pump(every)


def wait_still(browser, out_dir, quiet=1.0, limit=STEP_LIMIT):
    """The window once its board has stopped changing for `quiet` seconds (pieces at rest)."""
    last, since = None, time.monotonic()
    deadline = since + limit
    while True:
        rows = browser.shot()
        board = board_of(rows, 1)
        if board != last:
            last, since = board, time.monotonic()
        elif time.monotonic() - since >= quiet:
            return rows
        if time.monotonic() > deadline:
            raise Failure(f"the board did not come to rest within {limit} s")
        browser.pump(0.2)


def load(browser, url, reference_board, scale, out_dir, label):
    started = time.monotonic()
    browser.open(url)

    def window_shown():
        status = browser.evaluate("(document.getElementById('tavimo-status') || {}).textContent")
        if status:
            raise Failure(f"the page says: {status}")
        origin = browser.window_origin()
        if origin is None:
            return False
        browser.origin = origin
        return board_of(browser.shot(), scale) == reference_board
    wait_for(browser, "the window with the board before the first game", window_shown, LOAD_LIMIT, 0.5)
    browser.shot(name=f"{label.replace(' ', '-')}-loaded", out_dir=out_dir)
    print(f"{label}: the window is shown {time.monotonic() - started:.1f} s after the page was opened")
    browser.check_no_errors(label)


def main(site, reference_dir, out_dir):
    os.makedirs(out_dir, exist_ok=True)
    for name in os.listdir(out_dir):  # what an earlier run showed, so nothing stale is looked at
        if name.endswith((".png", ".log")):
            os.remove(os.path.join(out_dir, name))
    references = {scale: read_png(os.path.join(reference_dir, f"{name}@{scale}x.png"))[2]
                  for scale in (1, 2) for name in ["window-before-first-game"]}
    dealt = {scale: read_png(os.path.join(reference_dir, f"window-after-start-seed-{SEED}@{scale}x.png"))[2]
             for scale in (1, 2)}
    port = free_port()
    server_log = open(os.path.join(out_dir, "http-server.log"), "w")
    server = subprocess.Popen([sys.executable, "-m", "http.server", str(port), "--bind", "127.0.0.1",
                               "--directory", site], stdout=server_log, stderr=subprocess.STDOUT)
    url = f"http://127.0.0.1:{port}/index.html?seed={SEED}"
    try:
        deadline = time.monotonic() + 10
        while True:
            try:
                urllib.request.urlopen(f"http://127.0.0.1:{port}/index.html", timeout=2).close()
                break
            except OSError:
                if time.monotonic() > deadline or server.poll() is not None:
                    raise Failure("the local web server did not answer")
                time.sleep(0.1)
        page_checks(f"http://127.0.0.1:{port}/index.html", out_dir)
        play(url, references, dealt, out_dir)
        crisp(url, references, dealt, out_dir)
    finally:
        server.terminate()
        server.wait()
        server_log.close()
    print("browser test: every check passed")
    return 0


def page_checks(url, out_dir):
    """The page's own parts: one line where the browser lacks what the game needs, the progress
    bar while the program downloads."""
    for lacking, word in (("WebAssembly", "WebAssembly"), ("WebGLRenderingContext", "WebGL")):
        browser = Browser(out_dir, before_page=f"delete window.{lacking};")
        try:
            browser.send("Network.enable")
            browser.open(url)
            line = wait_for(browser, f"the page's line for a browser without {word}", lambda: browser.evaluate(
                "(document.getElementById('tavimo-status') || {}).textContent"), limit=STEP_LIMIT)
            fetched = [e["params"]["request"]["url"] for e in browser.events if e["method"] == "Network.requestWillBeSent"]
            if word not in line or any(u.endswith((".wasm", ".js")) for u in fetched):
                raise Failure(f"without {word}: the page says {line!r} and fetched {fetched}")
            if browser.evaluate("document.getElementById('tavimo-window').hidden") is not True:
                raise Failure(f"without {word}: the window's place is still shown")
            print(f"without {word}: {line}")
            browser.check_no_errors(f"without {word}")
        finally:
            browser.close()

    # At 3 MB/s the program takes some seconds to arrive: the bar fills as it does.
    browser = Browser(out_dir)
    try:
        browser.send("Network.enable")
        browser.send("Network.emulateNetworkConditions", offline=False, latency=20,
                     downloadThroughput=3_000_000, uploadThroughput=-1)
        browser.open(url)
        values = []
        def loaded():
            state = browser.evaluate("(() => { const p = document.getElementById('tavimo-progress');"
                                     " const c = document.getElementById('tavimo-canvas');"
                                     " return [p ? (p.hasAttribute('value') ? p.value : -1) : null, !!c && !c.hidden]; })()")
            if state[0] is not None:
                values.append(state[0])
            return state[1]
        wait_for(browser, "the page through a slow network", loaded, LOAD_LIMIT, 0.2)
        between = [v for v in values if 0 < v < 1]
        if not between or values != sorted(values):
            raise Failure(f"the progress bar went {values}: it should fill up as the program arrives")
        print(f"progress bar at 3 MB/s: {len(between)} readings between empty and full, never back")
        fetched = collections.Counter(e["params"]["request"]["url"].rsplit("/", 1)[-1] for e in browser.events
                                      if e["method"] == "Network.requestWillBeSent")
        if any(fetched[name] != 1 for name in ("tavimo.wasm", "tavimo.data", "tavimo.js")):
            raise Failure(f"the program and its data should be fetched once each: {dict(fetched)}")

        # Centred on whole pixels, and a page just the window's size needs no scroll bar.
        for width, height in ((1001, 701), (WINDOW_W, WINDOW_H)):
            browser.send("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=1, mobile=False)
            browser.pump(0.3)
            shown = browser.evaluate("(() => { const r = document.getElementById('tavimo-canvas').getBoundingClientRect();"
                                     " const d = document.documentElement;"
                                     " return [r.left, r.top, d.scrollWidth, d.scrollHeight]; })()")
            expected = [(width - WINDOW_W) // 2, (height - WINDOW_H) // 2, width, height]
            if shown != expected:
                raise Failure(f"in a {width}x{height} page the window is at {shown[:2]} with the page's content"
                              f" {shown[2]}x{shown[3]}; expected at {expected[:2]} and no scroll bar")
        print("the window is centred on whole pixels, and a page of its size has no scroll bar")
        browser.check_no_errors("the slow network")
    finally:
        browser.close()


def play(url, references, dealt, out_dir):
    browser = Browser(out_dir)
    try:
        load(browser, url, board_of(references[1], 1), 1, out_dir, "ratio 1")

        # Sound starts at the first press, whatever it presses: an audio context made before any
        # press (browsers keep it suspended) runs after a click on the status bar.
        state = browser.evaluate("window.__earlyAudio = new AudioContext(); __earlyAudio.state")
        if state != "suspended":
            raise Failure(f"an audio context made before any press is {state}: this browser does not"
                          " hold sound back until a press, so the page's part cannot be seen")
        browser.click(200, STATUS_TOP + 9)
        wait_for(browser, "the audio context made before the first press running after it",
                 lambda: browser.evaluate("__earlyAudio.state") == "running", limit=5)
        browser.evaluate("__earlyAudio.close()", await_promise=True)
        print("sound: an audio context made before the first press runs once the page is pressed")

        # 开始 deals the seed's board, as the desktop does.
        browser.click(*START_BUTTON)
        expected = board_of(dealt[1], 1)
        wait_for(browser, f"the board dealt from seed {SEED} (as tests/ui/reference)",
                 lambda: board_of(browser.shot(), 1) == expected)
        browser.shot(name="ratio-1-dealt", out_dir=out_dir)
        print(f"开始: the board is pixel for pixel the desktop's for seed {SEED}")

        # The first press started the audio, and the mixer's output holds the start sound.
        wait_for(browser, "the audio context running after the first press", lambda: browser.evaluate(
            "(() => { const s = window.tavimo && tavimo.SDL2; return !!(s && s.audioContext &&"
            " s.audioContext.state === 'running'); })()"))
        tap = wait_for(browser, "non-zero samples from the mixer", lambda: (lambda t: t if t and t["loudBlocks"] else None)(
            browser.evaluate("window.__tavimoAudioTap")), limit=10)
        print(f"sound: the audio context runs; {tap['loudBlocks']} of {tap['blocks']} buffers hold sound, peak {tap['peak']:.2f}")

        # H frames a swap that lines up three; clicking its two cells makes it, and it clears.
        before = wait_still(browser, out_dir)
        browser.key("h")
        hinted = changed_cells(before, wait_still(browser, out_dir))
        browser.shot(name="ratio-1-hint", out_dir=out_dir)
        if len(hinted) != 2:
            raise Failure(f"H changed the cells {hinted}, not the two cells of a swap")
        (r1, c1), (r2, c2) = hinted
        for r, c in hinted:
            browser.click(c * CELL + CELL // 2, GROUND_TOP + r * CELL + CELL // 2)
            browser.pump(0.2)
        after = wait_still(browser, out_dir)
        browser.shot(name="ratio-1-after-swap", out_dir=out_dir)
        cleared = changed_cells(before, after)
        if len(cleared) < 3:
            raise Failure(f"the swap of {hinted} changed only the cells {cleared}: nothing cleared")
        print(f"swap {hinted}: {len(cleared)} cells changed as the line cleared and pieces fell")
        status = lambda: crop(browser.shot(), 0, STATUS_TOP, WINDOW_W, WINDOW_H - STATUS_TOP)
        progress_panel = lambda rows: crop(rows, *PROGRESS_PANEL)
        if progress_panel(after) == progress_panel(before):
            raise Failure("the progress in the status bar did not move after the swap")
        first = status()
        wait_for(browser, "the clock in the status bar moving on", lambda: status() != first, limit=5)
        print("the progress moved, and the clock runs")
        browser.check_no_errors("the game")

        # About opens over the game and closes again (its close button has the focus); the game
        # goes on: the board as it was, the clock running.
        at_rest = wait_still(browser, out_dir)
        browser.click(*ABOUT_BUTTON)
        wait_for(browser, "the About dialog", lambda: differing(browser.shot(), at_rest) > 2000)
        browser.shot(name="ratio-1-about", out_dir=out_dir)
        browser.key("Return")
        wait_for(browser, "the About dialog closed",
                 lambda: board_of(browser.shot(), 1) == board_of(at_rest, 1))
        first = status()
        wait_for(browser, "the clock after About", lambda: status() != first, limit=5)
        print("About: opened, closed, and the clock runs on")
        browser.check_no_errors("About")

        # A sound switch survives a reload: the Sound menu (S) shows it switched after the reload
        # as before it. (The first S also shows that keys reach the game after About.)
        menu_box = []
        def sound_menu():
            """The Sound menu dropped with S: its own pixels, the board around it left out."""
            plain = crop(browser.shot(), *MENU_AREA)
            browser.key("s")
            wait_for(browser, "the Sound menu (S)", lambda: differing(crop(browser.shot(), *MENU_AREA), plain) > 500)
            browser.pump(0.3)  # drawn whole
            shown = crop(browser.shot(), *MENU_AREA)
            if not menu_box:
                menu_box.extend(bounding_box(plain, shown))
            x, y, w, h = menu_box
            return crop(shown, x, y, w, h)
        as_first = sound_menu()
        browser.key("Down")
        browser.key("Return")  # a switch changes, and the menu closes
        browser.pump(0.5)
        switched = sound_menu()
        browser.key("Escape")
        if differing(switched, as_first) == 0:
            raise Failure("the Sound menu looks the same after a switch was turned")
        write_png(os.path.join(out_dir, "ratio-1-sound-menu-switched.png"), menu_box[2], switched)
        browser.pump(1.0)  # kept in the browser's storage meanwhile
        load(browser, url, board_of(references[1], 1), 1, out_dir, "reloaded")
        reloaded = sound_menu()
        browser.key("Escape")
        write_png(os.path.join(out_dir, "ratio-1-sound-menu-reloaded.png"), menu_box[2], reloaded)
        if differing(reloaded, switched):
            raise Failure(f"after a reload the Sound menu differs in {differing(reloaded, switched)} pixels"
                          " from before it: the switch was not kept")
        print("a sound switch turned is still turned after a reload")
        browser.check_no_errors("the reload")

        report_accessibility(browser)

        # Quit: a page cannot close itself; the window goes and a line says how to play again.
        browser.origin = browser.window_origin()
        browser.click(*QUIT_BUTTON)
        line = wait_for(browser, "the page's line after Quit", lambda: browser.evaluate(
            "(() => { const w = document.getElementById('tavimo-window');"
            " const t = document.getElementById('tavimo-status').textContent;"
            " return w.hidden && t ? t : null; })()"))
        with open(os.path.join(out_dir, "ratio-1-after-quit.png"), "wb") as f:
            f.write(base64.b64decode(browser.send("Page.captureScreenshot", format="png")["data"]))
        print(f"退出: the window is gone, and the page says: {line}")
        browser.check_no_errors("Quit")
    finally:
        browser.close()


# At a ratio of 2 the browser draws the animals from the baked 200 % pictures (as the Windows
# game does), the desktop from their SVG sources: the two differ only in the shading of edge
# pixels. Within 32 of each other in every channel, all but 0.07 % of the board's pixels agree;
# an enlarged 100 % board differs in 9 %, and a board shifted by a pixel in more.
CRISP_TOLERANCE, CRISP_MOST_DIFFERING = 32, 0.005


def share_differing(a, b, tolerance):
    total = differ = 0
    for ra, rb in zip(a, b):
        total += len(ra) // 3
        if ra == rb:
            continue
        for i in range(0, len(ra), 3):
            if (abs(ra[i] - rb[i]) > tolerance or abs(ra[i + 1] - rb[i + 1]) > tolerance
                    or abs(ra[i + 2] - rb[i + 2]) > tolerance):
                differ += 1
    return differ / total if len(a) == len(b) and total else 1.0


def crisp(url, references, dealt, out_dir):
    """At a device pixel ratio of 2 the board is the desktop's 200 % board, not an enlarged one."""
    browser = Browser(out_dir, scale=2)
    try:
        load(browser, url, board_of(references[2], 2), 2, out_dir, "ratio 2")
        browser.click(*START_BUTTON)
        expected = board_of(dealt[2], 2)
        share = []
        def dealt_crisp():
            share.append(share_differing(board_of(browser.shot(), 2), expected, CRISP_TOLERANCE))
            return share[-1] <= CRISP_MOST_DIFFERING
        try:
            wait_for(browser, f"the board dealt from seed {SEED} at ratio 2, as the desktop's 200 % board", dealt_crisp)
        finally:
            browser.shot(name="ratio-2-dealt", out_dir=out_dir)
        print(f"ratio 2: the board is the desktop's 200 % board for seed {SEED} "
              f"({100 * share[-1]:.2f} % of its pixels further than {CRISP_TOLERANCE} from it)")
        browser.check_no_errors("ratio 2")
    finally:
        browser.close()


def report_accessibility(browser):
    """What a screen reader would get from the page: printed for the README, not checked."""
    nodes = browser.send("Accessibility.getFullAXTree")["nodes"]
    shown = [n for n in nodes if not n.get("ignored")]
    roles = collections.Counter(n.get("role", {}).get("value", "?") for n in shown)
    names = [n["name"]["value"] for n in shown if n.get("name", {}).get("value")]
    print(f"accessibility tree: {len(nodes)} nodes, {len(shown)} not ignored; roles {dict(roles)}; names {names[:12]}")


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    signal.alarm(900)  # the whole test, on the slowest machine
    try:
        sys.exit(main(*sys.argv[1:]))
    except Failure as failure:
        print(f"browser test: {failure}", file=sys.stderr)
        sys.exit(1)
