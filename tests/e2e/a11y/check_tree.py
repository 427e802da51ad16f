"""Reads the app's accessible tree over AT-SPI: the page announcement, the
verse hotspots of page 3 with their names and texts, a verse pressed by its
action, and Space (held and told), Page Down, Tab, Ctrl+G and Escape sent as
real key presses."""

import argparse
import json
import os
import subprocess
import sys
import time

import pyatspi

PAGE3_NAMES = ["Verses 1 and 2", "Verses 3 and 4", "Verse 5", "Verse 6", "Verse 7", "Verse 8", "Verse 9"]


def fail(message):
    print(f"screen-reader check: {message}", file=sys.stderr)
    sys.exit(1)


def walk(node):
    if node is None:
        return
    yield node
    for i in range(node.childCount):
        yield from walk(node.getChildAtIndex(i))


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def alive(pid):
    try:
        os.kill(pid, 0)
    except OSError:
        return False
    return True


def find_app(pid, timeout=30):
    end = time.time() + timeout
    while time.time() < end and alive(pid):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            try:
                if app is not None and app.get_process_id() == pid:
                    return app
            except Exception:
                pass
        time.sleep(0.3)
    fail("the app never joined the accessibility bus")


def wait_for(app, what, test, timeout=20):
    end = time.time() + timeout
    while time.time() < end:
        found = [n for n in walk(app) if test(n)]
        if found:
            return found
        time.sleep(0.3)
    fail(f"never saw {what}")


def named(name):
    return lambda n: n.name == name and showing(n)


def press(node):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i).lower() == "press":
            action.doAction(i)
            return
    fail(f"{node.name!r} has no press action")


def read_state(path, timeout=20):
    """The state the app's script reports once the recitation runs."""
    end = time.time() + timeout
    while time.time() < end:
        try:
            with open(path, encoding="utf-8") as f:
                return json.load(f)
        except (OSError, ValueError):
            time.sleep(0.2)
    fail("the app never reported a running recitation")


def key(window_pid, keysym):
    window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(window_pid)],
                            check=True, capture_output=True, text=True).stdout.split()[0]
    subprocess.run(["xdotool", "windowfocus", "--sync", window, "key", "--clearmodifiers", keysym], check=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--book", required=True)
    parser.add_argument("--app-pid", type=int, required=True)
    parser.add_argument("--state", required=True)
    args = parser.parse_args()
    with open(args.book, encoding="utf-8") as f:
        page3 = json.load(f)["pages"][2]
    texts = [segment["text"] for segment in page3["segments"]]

    app = find_app(args.app_pid)
    [title] = wait_for(app, "the announcement of page 3", named("Page 3 of 126"))
    if title.description != "Surah Ar-Rahman, verses 1 to 9":
        fail(f"page 3 describes itself as {title.description!r}")
    wait_for(app, "the chapter and verses of page 3", named("Surah Ar-Rahman, verses 1 to 9"))

    verses = [n for n in walk(app)
              if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and showing(n) and n.name.startswith("Verse")]
    names = [n.name for n in verses]
    if names != PAGE3_NAMES:
        fail(f"page 3's verse buttons are {names}")
    descriptions = [n.description for n in verses]
    if descriptions != texts:
        fail(f"page 3's verse texts are {descriptions}, the pack holds {texts}")

    if any(named("Stop")(n) for n in walk(app)):
        fail("the stop control shows before any verse was pressed")
    press(verses[0])
    wait_for(app, "the stop control once the first verse was pressed", named("Stop"))
    state = read_state(args.state)
    if state["page"] != 3 or not state["track"]["running"] or state["track"]["verse"] != 1:
        fail(f"pressing verses 1 and 2 left the recitation at {state['page']}: {state['track']}")

    # Space holds the recitation, which is told; a second Space goes on.
    def paused_alert(n):
        return n.getRole() == pyatspi.ROLE_ALERT and n.name == "Recitation paused" and showing(n)

    key(args.app_pid, "space")
    wait_for(app, "the paused alert after Space", paused_alert)
    [stop] = wait_for(app, "the stop control", named("Stop"))
    if stop.description != "Recitation paused":
        fail(f"the held stop control describes itself as {stop.description!r}")
    key(args.app_pid, "space")
    end = time.time() + 10
    while any(paused_alert(n) for n in walk(app)):
        if time.time() > end:
            fail("the paused alert stayed after the second Space")
        time.sleep(0.3)

    key(args.app_pid, "Next")
    wait_for(app, "page 4 after Page Down", named("Page 4 of 126"))

    def focused(role):
        return lambda n: n.getState().contains(pyatspi.STATE_FOCUSED) and n.getRole() == role

    key(args.app_pid, "Tab")
    [first] = wait_for(app, "a focused button after Tab", focused(pyatspi.ROLE_PUSH_BUTTON))
    # The dialog takes the focus into its field and gives it back as it closes.
    key(args.app_pid, "ctrl+g")
    [field] = wait_for(app, "the go-to-page field focused", focused(pyatspi.ROLE_TEXT))
    if field.name != "Page number, 1 to 126":
        fail(f"the go-to-page field is named {field.name!r}")
    key(args.app_pid, "Escape")
    wait_for(app, f"the focus back on {first.name!r}",
             lambda n: focused(pyatspi.ROLE_PUSH_BUTTON)(n) and n.name == first.name, timeout=5)


if __name__ == "__main__":
    main()
