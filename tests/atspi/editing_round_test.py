#!/usr/bin/python3
"""One whole editing round through the accessibility tree, as a screen reader user makes it: edit a
record, APPLY, "Repair links" from the special functions, Edit > Undo, "Save to file", Quit; then
the saved catalogue, read with lmo, holds the edit and not the undone repair.

Run inside atspi_session.sh: editing_round_test.py LUMAREST LMO. Exits 77 (skipped) when the
accessibility packages are missing."""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

try:
    import atspi_drive as ad
except ImportError as missing:  # python3-pyatspi is not installed
    print(f"skipped: {missing}", file=sys.stderr)
    sys.exit(77)

# A loaded machine with sanitizers is slow; these only bound a failure.
PATIENCE = 60.0

RECORDS = [
    {"name": "Alpha", "comment": "first", "type": "game", "link": "alpha.example/a", "date": "2020-01-02"},
    {"name": "Beta", "comment": "second", "type": "game", "link": "https://beta.example/b", "date": "2020-01-03"},
    {"name": "Gamma", "comment": "third", "type": "program", "link": "gamma.example/", "date": "2020-01-04"},
]


def lmo(program, *args):
    return subprocess.run([program, *args], check=True, capture_output=True, text=True).stdout


def answer(app, button, text=None):
    """Presses button in the message box that opens next, after checking its text if given."""
    box = ad.wait_window(app, role="alert", timeout=PATIENCE)
    if text is not None:
        shown = " ".join(ad.labels(box))
        if not re.search(text, shown):
            raise AssertionError(f"the message box says {shown!r}, not {text!r}")
    ad.click(button, root=box)
    ad.wait_gone(box, PATIENCE)


def field(app, name):
    return ad.find(app, role="text", name=name, timeout=PATIENCE)


def editing_round(app, saved):
    ad.wait_for(lambda: ad.text_of(field(app, "Name")) == "Alpha", PATIENCE, what="record 1 shown")
    ad.set_text(field(app, "Name"), "Alpha Two")
    ad.click("APPLY", root=app)
    ad.wait_for(lambda: re.search(r"\*", ad.window_of(field(app, "Name")).name), PATIENCE,
                what="the caption's mark of a modified catalogue")

    ad.click("Spc functions", root=app)
    functions = ad.wait_window(app, name="Special automated functions", timeout=PATIENCE)
    ad.click("Repair links", root=functions)
    answer(app, "Yes", r"will change 2 records of 3")
    answer(app, "OK", r"2 records changed")

    ad.click(ad.find(app, role="menu item", name="Edit", timeout=PATIENCE))
    ad.click(ad.find(app, role="menu item", name="Undo Repair links", timeout=PATIENCE))

    ad.click("Save to file", root=app)
    dialog = ad.wait_window(app, role="dialog", timeout=PATIENCE)
    ad.set_text(ad.find(dialog, role="text", name=re.compile("File name"), timeout=PATIENCE), saved)
    ad.click(ad.find(dialog, role="push button", name="Save", timeout=PATIENCE))
    ad.wait_gone(dialog, PATIENCE)
    ad.click("Quit", root=app)
    answer(app, "Yes", r"Sure you want to quit")


def main(lumarest, lmo_program):
    with tempfile.TemporaryDirectory() as folder:
        program = os.path.join(folder, "lumarest")
        shutil.copy(lumarest, program)  # config.ini and data.lmo beside it
        with open(os.path.join(folder, "config.ini"), "w") as config:
            config.write("[Main]\nIsEditor=1\n")
        catalogue = os.path.join(folder, "catalogue.json")
        with open(catalogue, "w") as out:
            json.dump({"version": "1.0", "updaters": [], "startScript": "", "finishScript": "",
                       "records": RECORDS}, out)
        lmo(lmo_program, "build", catalogue, os.path.join(folder, "data.lmo"))
        saved = os.path.join(folder, "saved.lmo")

        run = subprocess.Popen([program], cwd=folder)
        try:
            editing_round(ad.wait_app("lumarest", PATIENCE), saved)
            run.wait(PATIENCE)
        finally:
            if run.poll() is None:
                run.kill()
                run.wait()
        records = json.loads(lmo(lmo_program, "dump", saved))["records"]
        expected = [dict(RECORDS[0], name="Alpha Two")] + RECORDS[1:]
        got = [{key: record[key] for key in expected[0]} for record in records]
        if got != expected:
            raise AssertionError(f"saved {got}, expected {expected}")
        if run.returncode != 0:
            raise AssertionError(f"lumarest ended with {run.returncode}")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
