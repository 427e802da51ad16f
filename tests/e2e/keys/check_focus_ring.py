"""The focus ring seen on screen: for each screen in each language the app is
started in a real X window, a real Tab is sent to it, and the window's pixels
before and after must differ by a ring (the ring's blue, in a small part of
the window) around the control that took the focus."""

import argparse
import os
import signal
import struct
import subprocess
import sys
import time
import zlib

RING_BLUE = (0x15, 0x65, 0xC0)

LANGUAGES = {"en": "btnEnglish", "hi": "btnHindi", "ur": "btnUrdu"}
READER = ["tap btnPlay", "wait 800"]
SCREENS = {
    "start": [],
    "contents": READER,
    "text-page": READER + ["tap btnCon1/btn1", "wait 300"],
    "about": READER + ["tap btnHelp", "wait 900"],
}


def fail(message):
    print(f"focus-ring check: {message}", file=sys.stderr)
    sys.exit(1)


def grab(window):
    """The window's pixels, as rows of (r, g, b) bytes."""
    data = subprocess.run(["xwd", "-id", window, "-silent"], check=True, capture_output=True).stdout
    fields = struct.unpack(">25I", data[:100])
    header, width, height, bits, line = fields[0], fields[4], fields[5], fields[11], fields[12]
    if bits != 32:
        fail(f"the display gives {bits} bits a pixel")
    pixels = data[header + fields[19] * 12:]
    rows = []
    for y in range(height):
        row = pixels[y * line:y * line + width * 4]
        rgb = bytearray(width * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = row[2::4], row[1::4], row[0::4]
        rows.append(bytes(rgb))
    return width, height, rows


def save_png(path, picture):
    width, height, rows = picture

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    raw = b"".join(b"\0" + row for row in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def changes(before, after):
    """How many pixels changed, how many of them turned ring blue, and the
    box around the changed ones."""
    changed = blue = 0
    box = [None, None, None, None]
    for y, (old, new) in enumerate(zip(before[2], after[2])):
        if old == new:
            continue
        for x in range(len(new) // 3):
            pixel = new[3 * x:3 * x + 3]
            if pixel == old[3 * x:3 * x + 3]:
                continue
            changed += 1
            blue += tuple(pixel) == RING_BLUE
            box = [x if box[0] is None else min(box[0], x), y if box[1] is None else min(box[1], y),
                   x if box[2] is None else max(box[2], x), y if box[3] is None else max(box[3], y)]
    return changed, blue, box


def wait_for_file(path, pid, timeout=30):
    end = time.time() + timeout
    while time.time() < end:
        if os.path.exists(path):
            return
        try:
            os.kill(pid, 0)
        except OSError:
            fail(f"the app ended before {os.path.basename(path)}")
        time.sleep(0.1)
    fail(f"the app never wrote {os.path.basename(path)}")


def check(app, out, lang, screen, steps):
    name = f"{screen}-{lang}"
    folder = os.path.join(out, name)
    os.makedirs(os.path.join(folder, "settings"))
    ready = os.path.join(folder, "ready.json")
    script = os.path.join(folder, "script.txt")
    with open(script, "w", encoding="utf-8") as f:
        # Held open until the check has seen it, then ended by its pid.
        f.write("\n".join(["wait 700", f"tap {LANGUAGES[lang]}"] + steps + ["wait 300", f"state {ready}", "wait 60000"]))
    with open(os.path.join(folder, "app.log"), "w") as log:
        process = subprocess.Popen([app, "--settings-dir", os.path.join(folder, "settings"), "--no-open",
                                    "--script", script], stdout=log, stderr=subprocess.STDOUT, cwd=folder)
    try:
        wait_for_file(ready, process.pid)
        window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(process.pid)],
                                check=True, capture_output=True, text=True).stdout.split()[0]
        before = grab(window)
        subprocess.run(["xdotool", "windowfocus", "--sync", window, "key", "--clearmodifiers", "Tab"], check=True)
        time.sleep(0.6)
        after = grab(window)
        save_png(os.path.join(folder, "before.png"), before)
        save_png(os.path.join(folder, "after.png"), after)
    finally:
        os.kill(process.pid, signal.SIGTERM)
        process.wait()
    changed, blue, box = changes(before, after)
    width, height = after[0], after[1]
    if blue < 150:
        return f"{name}: Tab left {changed} pixels changed, {blue} of them in the ring's blue"
    area = (box[2] - box[0] + 1) * (box[3] - box[1] + 1)
    if area > width * height // 4:
        return f"{name}: Tab changed {box} of the {width}x{height} window, more than a ring"
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--app", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    problems = [p for lang in LANGUAGES for screen, steps in SCREENS.items()
                if (p := check(args.app, args.out, lang, screen, steps))]
    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        fail(f"the ring was not seen on {len(problems)} screens")


if __name__ == "__main__":
    main()
