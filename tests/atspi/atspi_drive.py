#!/usr/bin/python3
"""Drive a desktop program through its accessibility tree (AT-SPI): by role and name, not by pixels.

Run with Debian's /usr/bin/python3 (it has python3-pyatspi) inside a session that has the
accessibility bus, e.g. the one atspi_session.sh makes. Library use:

    import atspi_drive as ad
    app = ad.wait_app("myprog")                  # the application as it names itself on the bus
    ad.click("About")                            # something named "About" that can be pressed
    box = ad.wait_window(app, role="alert")      # a message box is a new top-level of role "alert"
    print(ad.labels(box)); ad.click("OK", root=box)
    field = ad.find(app, role="text", name="Search")   # a line edit has role "text"
    ad.set_text(field, "word"); ad.click("Search")
    ad.wait_for(lambda: ad.find(app, role="label", name=re.compile("^Count: [0-9]")))

Names match exactly when given as a str; give a compiled regex (re.search) or a function of the
name for anything else. Hidden widgets are in the tree too: lookups skip them unless showing=None.

Command line:
    atspi_drive.py apps                          the applications on the accessibility bus
    atspi_drive.py dump APPNAME [DEPTH]          the tree: [role] 'name', its text, (hidden), (disabled)
    atspi_drive.py click APPNAME NAME            press the showing object named NAME
"""
import re
import signal
import sys
import time

import pyatspi

PRESS_ACTIONS = ("press", "click", "activate", "toggle", "jump", "showmenu")  # ShowMenu: a menu bar item
_last_app = None


def wait_for(check, timeout=10.0, interval=0.1, what="condition"):
    """Calls check() until it returns something true (and gives that back) or raises TimeoutError."""
    end = time.monotonic() + timeout
    while True:
        try:
            result = check()
        except (LookupError, RuntimeError):  # not there yet, or an object that went away meanwhile
            result = None
        if result:
            return result
        if time.monotonic() >= end:
            raise TimeoutError(f"{what} not met within {timeout:g} s")
        time.sleep(interval)


def apps():
    return [a for a in pyatspi.Registry.getDesktop(0) if a is not None]


def wait_app(name, timeout=15.0):
    """The application called name (as listed by `apps`); it also becomes the default root."""
    global _last_app
    _last_app = wait_for(lambda: next((a for a in apps() if a.name == name), None), timeout,
                         what=f"application {name!r} on the accessibility bus")
    return _last_app


def windows(app=None):
    """The top-level windows of an application, dialogs and message boxes included."""
    return [w for w in (app or _last_app) if w is not None]


def walk(root, depth=None, _level=0):
    """Yields (object, level) depth first, root first; objects that vanish meanwhile are skipped."""
    yield root, _level
    if depth is not None and _level >= depth:
        return
    try:
        children = list(root)
    except RuntimeError:
        return
    for child in children:
        if child is not None:
            yield from walk(child, depth, _level + 1)


def states(obj):
    return {pyatspi.stateToString(s) for s in obj.getState().getStates()}


def _name_ok(actual, wanted):
    if wanted is None or isinstance(wanted, str):
        return wanted is None or actual == wanted
    return bool(wanted.search(actual) if isinstance(wanted, re.Pattern) else wanted(actual))


def _matches(obj, role, name, showing):
    try:
        return ((role is None or obj.getRoleName() == role) and _name_ok(obj.name, name)
                and (showing is None or ("showing" in states(obj)) == showing))
    except RuntimeError:  # GLib.Error, an object that went away
        return False


def find_all(root=None, role=None, name=None, showing=True):
    """All objects under root (default: the last app waited for) with that role and name."""
    return [o for o, _ in walk(root or _last_app) if _matches(o, role, name, showing)]


def find(root=None, role=None, name=None, showing=True, timeout=0.0, nth=0):
    """The nth match of find_all, waiting up to timeout seconds for it; LookupError if none."""
    def look():
        found = find_all(root, role, name, showing)
        return found[nth] if len(found) > nth else None
    try:
        return wait_for(look, timeout, what="")
    except TimeoutError:
        raise LookupError(f"no object role={role!r} name={name!r} showing={showing}") from None


def _press_index(obj):
    try:
        action = obj.queryAction()
    except NotImplementedError:
        return None
    names = [action.getName(i).lower() for i in range(action.nActions)]
    return next((names.index(n) for n in PRESS_ACTIONS if n in names), None)


def window_of(obj):
    """The top-level window that holds obj (the child of its application)."""
    while obj.parent is not None and obj.parent.getRoleName() != "application":
        obj = obj.parent
    return obj


def open_dialogs(app=None):
    """The showing message boxes and dialogs of an application (roles alert and dialog)."""
    return [w for w in windows(app) if w.getRoleName() in ("alert", "dialog") and "showing" in states(w)]


def click(target, root=None, timeout=5.0, force=False):
    """Presses target (an object, or the name of a showing object that can be pressed) through its
    Action interface. Returns at once: the program reacts a moment later, so wait for the effect.
    AT-SPI would press a button behind an open modal box, which a person cannot: unless force, this
    refuses a target outside the open dialog of its application."""
    def pressable():
        return next((o for o in find_all(root, name=target) if _press_index(o) is not None), None)
    obj = target if not isinstance(target, str) else wait_for(
        pressable, timeout, what=f"a showing, enabled object named {target!r} that can be pressed")
    index = _press_index(obj)
    if index is None or "sensitive" not in states(obj):
        raise RuntimeError(f"[{obj.getRoleName()}] {obj.name!r} cannot be pressed (disabled?)")
    if not force:
        window = window_of(obj)
        dialogs = open_dialogs(window.parent)
        if dialogs and not any(d == window for d in dialogs):
            raise RuntimeError(f"{obj.name!r} is behind the open {dialogs[0].getRoleName()} {dialogs[0].name!r}")
    obj.queryAction().doAction(index)
    return obj


def set_text(obj, text):
    """Replaces the whole text of an editable object (a line edit, text area) and checks it took."""
    obj.queryEditableText().setTextContents(text)
    wait_for(lambda: text_of(obj) == text, 2.0, what=f"text {text!r} in {obj.name!r}")


def text_of(obj):
    """The text an object shows: its Text content if it has one, else its name (labels, buttons)."""
    try:
        return obj.queryText().getText(0, -1)
    except NotImplementedError:
        return obj.name


def next_to(obj, offset=1):
    """The sibling offset places after obj (before, if negative): the value beside a caption label."""
    parent = obj.parent
    return parent[obj.getIndexInParent() + offset]


def labels(root):
    """The non-empty texts of the showing labels under root, in tree order (a message box's text)."""
    return [o.name for o in find_all(root, role="label") if o.name]


def wait_window(app=None, role=None, name=None, timeout=5.0):
    """A showing top-level window of app with that role and name, once it is there."""
    return wait_for(lambda: next((w for w in windows(app) if _matches(w, role, name, True)), None),
                    timeout, what=f"window role={role!r} name={name!r}")


def wait_gone(obj, timeout=5.0):
    """Waits until obj is no longer showing (a dialog that was closed)."""
    def gone():
        try:
            return "showing" not in states(obj) or obj.getIndexInParent() < 0
        except RuntimeError:
            return True
    wait_for(gone, timeout, what=f"{obj.name!r} closed")


KEYSYMS = {"Return": 0xFF0D, "Escape": 0xFF1B, "Tab": 0xFF09, "BackSpace": 0xFF08, "Delete": 0xFFFF}


def type_keys(text=None, key=None, into=None):
    """Real key presses (XTest, sent by the registry daemon): text as typed characters, then key as
    one name of KEYSYMS. into, if given, is given the focus first; the keys go wherever the keyboard
    focus is, so prefer set_text and click where they do the job."""
    if into is not None:
        into.queryComponent().grabFocus()
        time.sleep(0.2)
    if text:
        pyatspi.Registry.generateKeyboardEvent(0, text, pyatspi.KEY_STRING)
    if key:
        pyatspi.Registry.generateKeyboardEvent(KEYSYMS[key], None, pyatspi.KEY_SYM)


def dump_tree(root, depth=None, out=sys.stdout):
    """Prints root's tree, one object a line: [role] 'name', = 'text' where the text differs from
    the name, (hidden) when not showing, (disabled) when not sensitive."""
    for obj, level in walk(root, depth):
        try:
            line = f"{'  ' * level}[{obj.getRoleName()}] {obj.name!r}"
            text, st = text_of(obj), states(obj)
        except RuntimeError:
            continue
        if text != obj.name:
            line += f" = {text!r}"
        if "showing" not in st and obj.getRoleName() != "application":
            line += " (hidden)"
        if "sensitive" not in st and obj.getRoleName() != "application":
            line += " (disabled)"
        print(line, file=out)


def main(argv):
    try:
        return _command(argv)
    except (LookupError, RuntimeError, TimeoutError) as e:
        print(f"atspi_drive: {e}", file=sys.stderr)
        return 1


def _command(argv):
    if argv[:1] == ["apps"]:
        for a in apps():
            print(a.name)
    elif argv[:1] == ["dump"] and len(argv) in (2, 3):
        dump_tree(wait_app(argv[1]), int(argv[2]) if len(argv) == 3 else None)
    elif argv[:1] == ["click"] and len(argv) == 3:
        wait_app(argv[1])
        obj = click(argv[2])
        print(f"pressed [{obj.getRoleName()}] {obj.name!r}")
    else:
        print(__doc__.split("Command line:")[1].rstrip(), file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)  # quiet when piped into head
    sys.exit(main(sys.argv[1:]))
