"""Reads search results and notes over AT-SPI, as a screen reader meets them:
the note's marker on the page, the search field opened with the slash key and
a reference typed into it, the result named by its chapter, verse and text, and
the notes list reached from the bookmark list, its row named by its note."""

import argparse
import subprocess
import time

import pyatspi

from check_tree import fail, find_app, key, named, press, showing, wait_for, walk


def safely(test):
    """A row that goes while it is read (the rows follow every letter typed) is no match."""
    def check(n):
        try:
            return test(n)
        except Exception:
            return False
    return check


def starting(prefix, role):
    return safely(lambda n: n.getRole() == role and showing(n) and n.name.startswith(prefix))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--book", required=True)
    parser.add_argument("--app-pid", type=int, required=True)
    parser.add_argument("--state", required=True)
    args = parser.parse_args()

    app = find_app(args.app_pid)
    wait_for(app, "the note's marker on page 3", named("This verse has a note"))

    key(args.app_pid, "slash")
    [field] = wait_for(app, "the search field focused",
                       safely(lambda n: n.getRole() == pyatspi.ROLE_TEXT and n.getState().contains(pyatspi.STATE_FOCUSED)))
    if field.name != "Find a verse":
        fail(f"the search field is named {field.name!r}")
    subprocess.run(["xdotool", "type", "--delay", "60", "Kahf 10"], check=True)
    [result] = wait_for(app, "the result for Kahf 10",
                        starting("Surah Al-Kahf, Verse 10: ", pyatspi.ROLE_PUSH_BUTTON))
    if "ٱلۡكَهۡفِ" not in result.name:
        fail(f"the result does not read the verse: {result.name!r}")
    key(args.app_pid, "Escape")
    end = time.time() + 10
    while any(starting("Surah Al-Kahf, Verse 10: ", pyatspi.ROLE_PUSH_BUTTON)(n) for n in walk(app)):
        if time.time() > end:
            fail("the search window stayed after Escape")
        time.sleep(0.3)

    [bookmarks] = wait_for(app, "the bookmarks button", named("Bookmarks"))
    press(bookmarks)
    [notes] = wait_for(app, "the notes button of the bookmark list", named("Notes"))
    press(notes)
    wait_for(app, "the note's row", starting("Surah Ar-Rahman, Verse 1: Remember the mercy", pyatspi.ROLE_PUSH_BUTTON))


if __name__ == "__main__":
    main()
