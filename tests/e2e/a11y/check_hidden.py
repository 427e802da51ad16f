"""Reads hide mode over AT-SPI: page 3's hidden words named "hidden word N of
verse V" in reading order, one revealed by its press action, a verse by its
end's, then Space, Shift+Space and Backspace sent as real key presses."""

import argparse
import json
import sys

import pyatspi

from check_tree import fail, find_app, key, press, showing, wait_for, walk

END_OF_AYAH = "\u06dd"


def hidden_names(app):
    return [n.name for n in walk(app)
            if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and showing(n) and n.name.startswith("hidden word")]


def expected_names(page):
    """Every word of the page's verses, counted from 1 in each verse."""
    names = []
    for segment in page["segments"]:
        refs = iter(segment["refs"])
        ref = next(refs)
        word = 0
        for token in segment["text"].split(" "):
            if token.startswith(END_OF_AYAH):
                ref = next(refs, None)
                word = 0
                continue
            word += 1
            names.append(f"hidden word {word} of verse {ref['ayah']}")
    return names


def wait_until(app, what, test, timeout=10):
    wait_for(app, what, lambda n: n is app and test(hidden_names(app)), timeout)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--book", required=True)
    parser.add_argument("--app-pid", type=int, required=True)
    parser.add_argument("--state", required=True)
    args = parser.parse_args()
    with open(args.book, encoding="utf-8") as f:
        page3 = json.load(f)["pages"][2]
    expected = expected_names(page3)

    app = find_app(args.app_pid)
    wait_for(app, "page 3's first hidden word", lambda n: n.name == "hidden word 1 of verse 1" and showing(n))
    if hidden_names(app) != expected:
        fail(f"page 3's hidden words are {hidden_names(app)}, its verses hold {expected}")

    [word] = [n for n in walk(app) if n.name == "hidden word 2 of verse 3" and showing(n)]
    press(word)
    wait_until(app, "word 2 of verse 3 revealed", lambda names: "hidden word 2 of verse 3" not in names)
    [end] = [n for n in walk(app) if n.name == "end of verse 4: reveal the verse" and showing(n)]
    press(end)
    wait_until(app, "verse 4 revealed", lambda names: not any(name.endswith("of verse 4") for name in names))

    key(args.app_pid, "space")
    wait_until(app, "verse 1 revealed by Space", lambda names: "hidden word 1 of verse 1" not in names)
    key(args.app_pid, "shift+space")
    wait_until(app, "verse 2 revealed by Shift+Space", lambda names: not any(n.endswith("of verse 2") for n in names))
    key(args.app_pid, "BackSpace")
    wait_until(app, "the last word hidden again by Backspace", lambda names: "hidden word 2 of verse 2" in names)
    if hidden_names(app) != [n for n in expected if not n.endswith(("of verse 1", "of verse 4"))
                             and n not in ("hidden word 2 of verse 3", "hidden word 1 of verse 2")]:
        fail(f"after the reveals the hidden words are {hidden_names(app)}")


if __name__ == "__main__":
    main()
