"""Reads the verse view over AT-SPI as a screen reader meets it, in English,
Hindi and Urdu: page 3's verse buttons, the view opened (by V or by its
button) with the focus on its first row, its rows named and described as the
page's verse buttons are, none of the page's covered controls left in the
tree or in the Tab order, a row pressed to recite from its verse, the
recitation stopped, the view closed and the page's buttons back with the
focus on the verse the list was at; then the next language chosen on the
start screen."""

import argparse
import json
import os
import time

import pyatspi

from check_tree import fail, find_app, key, press, walk

# Per interface language: what page 3's verse buttons and the verse view's
# rows are called, and the controls the check presses on the way.
LANGUAGES = [
    {
        "lang": "en",
        "page": "Page 3 of 126",
        "verses": ["Verses 1 and 2", "Verses 3 and 4", "Verse 5", "Verse 6", "Verse 7", "Verse 8", "Verse 9"],
        "view": "By verse",
        "page_view": "Page",
        "stop": "Stop",
        "back": "Back",
        "open": "key",
        "close": "key",
    },
    {
        "lang": "hi",
        "choose": "हिन्दी",
        "continue": "पन्ना 3 से आगे पढ़ें",
        "page": "126 में से पन्ना 3",
        "verses": ["आयतें 1 और 2", "आयतें 3 और 4", "आयत 5", "आयत 6", "आयत 7", "आयत 8", "आयत 9"],
        "view": "आयतें",
        "page_view": "पृष्ठ",
        "stop": "रोकें",
        "back": "वापस",
        "open": "button",
        "close": "key",
    },
    {
        "lang": "ur",
        "choose": "اردو",
        "continue": "صفحہ 3 سے آگے پڑھیں",
        "page": "126 میں سے صفحہ 3",
        "verses": ["آیات 1 اور 2", "آیات 3 اور 4", "آیت 5", "آیت 6", "آیت 7", "آیت 8", "آیت 9"],
        "view": "آیات",
        "page_view": "صفحہ",
        "stop": "روکیں",
        "open": "key",
        "close": "button",
    },
]
# The row pressed: verse 5, the page's third segment (the track counts segments).
PRESSED = 2
# The view has been open this long, with nothing reciting, before a row is pressed.
QUIET_SECONDS = 3.0


class Node:
    """One accessible object as read at one moment. Qt Quick gives an item's
    place on the screen but its size in the item's own units, here the
    stage's, so the size is scaled by the stage's scale in the window."""

    def __init__(self, accessible, scale):
        self.accessible = accessible
        self.role = accessible.getRole()
        self.role_name = accessible.getRoleName()
        self.name = accessible.name
        self.description = accessible.description
        states = accessible.getState()
        self.showing = states.contains(pyatspi.STATE_SHOWING)
        self.focused = states.contains(pyatspi.STATE_FOCUSED)
        self.box = None
        if self.showing and self.role != pyatspi.ROLE_APPLICATION:
            box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            scale = 1 if self.role == pyatspi.ROLE_FRAME else scale
            self.box = (box.x, box.y, box.width * scale, box.height * scale)
        self.in_view = False

    def key(self):
        return (self.role, self.name)

    def __repr__(self):
        return f"{self.name!r} ({self.role_name})"


def stage_scale(app):
    """The 750 × 1334 stage letterboxed into the window."""
    frame = app.getChildAtIndex(0).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return min(frame.width / 750, frame.height / 1334)


def read_tree(app, view_name):
    """Every object of the app's tree; those inside the verse view are marked."""
    nodes = []
    scale = stage_scale(app)

    def visit(accessible, in_view):
        try:
            node = Node(accessible, scale)
            count = accessible.childCount
        except Exception:
            return  # gone while it was read
        in_view = in_view or (node.role == pyatspi.ROLE_PANEL and node.name == view_name and node.showing)
        node.in_view = in_view
        nodes.append(node)
        for i in range(count):
            try:
                child = accessible.getChildAtIndex(i)
            except Exception:
                continue
            if child is not None:
                visit(child, in_view)

    visit(app, False)
    return nodes


def inside(box, area):
    """Whether a box's centre lies in the area, the box not holding it all
    (as the window does)."""
    x, y, w, h = box
    ax, ay, aw, ah = area
    holds = x <= ax and y <= ay and x + w >= ax + aw and y + h >= ay + ah
    return not holds and ax < x + w / 2 < ax + aw and ay < y + h / 2 < ay + ah


def until(what, test, timeout=20):
    end = time.time() + timeout
    while time.time() < end:
        found = test()
        if found:
            return found
        time.sleep(0.3)
    fail(f"never saw {what}")


def showing_named(app, name, role=pyatspi.ROLE_PUSH_BUTTON, view_name=None, in_view=None):
    def test():
        return [n for n in read_tree(app, view_name) if n.showing and n.role == role and n.name == name
                and (in_view is None or n.in_view == in_view)]
    return test


def page_buttons(app, names):
    """The page's verse buttons that show, in the tree's order."""
    return [n for n in read_tree(app, None)
            if n.showing and n.role == pyatspi.ROLE_PUSH_BUTTON and n.name in names]


def read_state(path, timeout=20):
    end = time.time() + timeout
    while time.time() < end:
        try:
            with open(path, encoding="utf-8") as f:
                return json.load(f)
        except (OSError, ValueError):
            time.sleep(0.2)
    fail(f"the app never reported its recitation in {os.path.basename(path)}")


def check_covered(app, lang, before):
    """No control of the page the view covers is left in the tree, and none
    outside the view shows where it stands."""
    nodes = read_tree(app, lang["view"])
    [pane] = [n for n in nodes if n.in_view and n.role == pyatspi.ROLE_PANEL and n.name == lang["view"]]
    area = pane.box
    covered = {n.key() for n in before if n.box and inside(n.box, area)}
    if not covered:
        fail(f"{lang['lang']}: the page showed nothing where the verse view stands")
    left = [n for n in nodes if not n.in_view and n.key() in covered]
    if left:
        fail(f"{lang['lang']}: the verse view leaves the page's {left} in the accessibility tree")
    under = [n for n in nodes if not n.in_view and n.showing and n.box and inside(n.box, area)]
    if under:
        fail(f"{lang['lang']}: {under} show under the verse view")
    return area, covered


def focused_control(app, lang):
    """The control with the focus (the list that holds it is focused too)."""
    focused = [n for n in read_tree(app, lang["view"]) if n.focused and n.role == pyatspi.ROLE_PUSH_BUTTON]
    return focused[-1] if focused else None


def check_tab_order(app, pid, lang, area):
    """Tab goes round the bars and the view, never to what the view covers
    nor to a row out of sight."""
    seen = []
    for _ in range(60):
        key(pid, "Tab")
        time.sleep(0.15)
        node = focused_control(app, lang)
        if not node:
            fail(f"{lang['lang']}: Tab left nothing focused after {seen}")
        if not node.in_view and node.box and inside(node.box, area):
            fail(f"{lang['lang']}: Tab reached {node}, under the verse view, after {seen}")
        if node.in_view and not (node.box and inside(node.box, area)):
            fail(f"{lang['lang']}: Tab reached {node}, out of sight, after {seen}")
        if seen and node.key() == seen[0].key() and node.box == seen[0].box:
            break
        seen.append(node)
    else:
        fail(f"{lang['lang']}: Tab never came round: {seen}")
    if not any(n.in_view and n.name == lang["verses"][0] for n in seen):
        fail(f"{lang['lang']}: Tab never reached the first row: {seen}")


def read_verse_view(app, pid, lang, texts, state_dir, first):
    name = lang["lang"]
    until(f"{name}: the announcement of page 3", showing_named(app, lang["page"], pyatspi.ROLE_LABEL))
    # The bars and tools take the language once the reader is wired.
    [control] = until(f"{name}: the verse view control", showing_named(app, lang["view"]))
    page = page_buttons(app, lang["verses"])
    if [n.name for n in page] != lang["verses"] or [n.description for n in page] != texts:
        fail(f"{name}: page 3's verse buttons read {[(n.name, n.description) for n in page]}")
    before = read_tree(app, None)

    if lang["open"] == "key":
        key(pid, "v")
    else:
        press(control.accessible)
    until(f"{name}: the verse view", showing_named(app, lang["view"], pyatspi.ROLE_LIST, lang["view"], True))
    opened = time.time()

    rows = [n for n in read_tree(app, lang["view"])
            if n.in_view and n.showing and n.role == pyatspi.ROLE_PUSH_BUTTON and n.name in lang["verses"]]
    read_as = [(n.name, n.description) for n in rows]
    if read_as != [(n.name, n.description) for n in page]:
        fail(f"{name}: the rows read {read_as}, the page's verse buttons {[(n.name, n.description) for n in page]}")
    area, covered = check_covered(app, lang, before)
    # Opened from the keyboard, the focus is on the row it opens at.
    if lang["open"] == "key":
        focused = until(f"{name}: the focus on the first row", lambda: focused_control(app, lang), timeout=5)
        if not focused.in_view or focused.name != lang["verses"][0]:
            fail(f"{name}: the verse view opened with the focus on {focused}")
    if first:
        check_tab_order(app, pid, lang, area)

    time.sleep(max(0.0, QUIET_SECONDS - (time.time() - opened)))
    if showing_named(app, lang["stop"])():
        fail(f"{name}: a recitation started by itself with the verse view open")
    press(rows[PRESSED].accessible)
    until(f"{name}: the stop control after pressing {rows[PRESSED]}", showing_named(app, lang["stop"]))
    state = read_state(os.path.join(state_dir, f"reciting-{name}.json"))
    if state["page"] != 3 or not state["track"]["running"] or state["track"]["verse"] != PRESSED + 1:
        fail(f"{name}: pressing {rows[PRESSED]} left the recitation at page {state['page']}: {state['track']}")
    [stop] = showing_named(app, lang["stop"])()
    press(stop.accessible)
    if read_state(os.path.join(state_dir, f"stopped-{name}.json"))["track"]["running"]:
        fail(f"{name}: the stop control left the recitation running")

    if lang["close"] == "key":
        key(pid, "v")
    else:
        [control] = showing_named(app, lang["page_view"], view_name=lang["view"], in_view=True)()
        press(control.accessible)
    def all_back():
        found = page_buttons(app, lang["verses"])
        return found if len(found) == len(texts) else None
    back = until(f"{name}: page 3's verse buttons back", all_back)
    if [(n.name, n.description) for n in back] != [(n.name, n.description) for n in page]:
        fail(f"{name}: page 3's verse buttons came back as {[(n.name, n.description) for n in back]}")
    # Closed from the keyboard, the focus is on the page's button of the row the list was at.
    if lang["close"] == "key":
        focused = until(f"{name}: the focus back on the page", lambda: focused_control(app, lang), timeout=5)
        if focused.name != lang["verses"][0] or not any(n.accessible == focused.accessible for n in back):
            fail(f"{name}: the verse view closed with the focus on {focused}")
    shown = {n.key() for n in read_tree(app, None) if n.showing}
    if not covered <= shown:
        fail(f"{name}: {covered - shown} did not come back as the verse view closed")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--book", required=True)
    parser.add_argument("--app-pid", type=int, required=True)
    parser.add_argument("--state", required=True)
    args = parser.parse_args()
    with open(args.book, encoding="utf-8") as f:
        texts = [segment["text"] for segment in json.load(f)["pages"][2]["segments"]]
    state_dir = os.path.dirname(args.state)

    app = find_app(args.app_pid)
    for i, lang in enumerate(LANGUAGES):
        if i > 0:
            # Back to the contents, back to the start screen, the language,
            # and on at page 3, the place kept.
            earlier = LANGUAGES[i - 1]
            [back] = showing_named(app, earlier["back"])()
            press(back.accessible)
            until("the contents page", lambda: not showing_named(app, earlier["page"], pyatspi.ROLE_LABEL)())
            [back] = until("the back button", showing_named(app, earlier["back"]))
            press(back.accessible)
            [choose] = until(f"the {lang['lang']} button", showing_named(app, lang["choose"]))
            press(choose.accessible)
            [resume] = until(f"{lang['continue']!r}", showing_named(app, lang["continue"]))
            press(resume.accessible)
        read_verse_view(app, args.app_pid, lang, texts, state_dir, i == 0)


if __name__ == "__main__":
    main()
