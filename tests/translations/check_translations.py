#!/usr/bin/env python3
"""Every text the app translates has a finished translation in every shipped language.

Runs lupdate over the current sources into a scratch copy of each .ts file, so a text added to a screen after the
last refresh shows up as unfinished here, then checks that each translation is finished, not empty, and keeps the
source's %1, %2 ... placeholders.
"""
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

PLACEHOLDER = re.compile(r"%L?\d")


def problems_in(ts_file):
    for context in ElementTree.parse(ts_file).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = message.findtext("source") or ""
            translation = message.find("translation")
            kind = translation.get("type") if translation is not None else "missing"
            text = (translation.text or "") if translation is not None else ""
            if kind in ("unfinished", "missing") or not text.strip():
                yield f"{name}: no finished translation of {source!r}"
            elif sorted(PLACEHOLDER.findall(source)) != sorted(PLACEHOLDER.findall(text)):
                yield f"{name}: {text!r} does not keep the placeholders of {source!r}"


def main():
    lupdate, sources, translations = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
    ts_files = sorted(translations.glob("*.ts"))
    if not ts_files:
        print(f"no .ts files in {translations}")
        return 1
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        for ts_file in ts_files:
            current = pathlib.Path(scratch) / ts_file.name
            shutil.copy(ts_file, current)
            subprocess.run([lupdate, "-silent", "-locations", "none", "-no-obsolete", str(sources), "-ts", str(current)],
                           check=True)
            failures += [f"{ts_file.name}: {problem}" for problem in problems_in(current)]
    for failure in failures:
        print(failure)
    if failures:
        print(f"{len(failures)} texts need a translation: refresh the .ts files with lupdate and translate them")
        return 1
    print(f"every text is translated in {', '.join(f.name for f in ts_files)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
