#!/usr/bin/python3
"""Fails when a translation has an unfinished or a missing entry.

    check_translations.py LUPDATE TRANSLATION.ts... -- SOURCE...

Each translation is brought up to date with the sources in a scratch copy, as
the update_translations target would do in place: a text added to the program
shows up there as unfinished, as does one whose translation was never written
or lacks a plural form. The committed files are not touched.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET


def problems(path):
    found = []
    for context in ET.parse(path).getroot().iter("context"):
        for message in context.iter("message"):
            source = message.findtext("source")
            translation = message.find("translation")
            where = f"{context.findtext('name')}: {source!r}"
            if translation is None or translation.get("type") == "unfinished":
                found.append(f"unfinished: {where}")
            elif message.get("numerus") == "yes":
                forms = translation.findall("numerusform")
                if not forms or any(not (form.text or "").strip() for form in forms):
                    found.append(f"a plural form is empty: {where}")
            elif not (translation.text or "").strip():
                found.append(f"empty: {where}")
    return found


def main():
    arguments = sys.argv[1:]
    if "--" not in arguments or len(arguments) < 4:
        sys.exit(__doc__)
    separator = arguments.index("--")
    lupdate, translations, sources = arguments[0], arguments[1:separator], arguments[separator + 1:]
    failed = False
    with tempfile.TemporaryDirectory() as scratch:
        for translation in translations:
            copy = os.path.join(scratch, os.path.basename(translation))
            shutil.copyfile(translation, copy)
            subprocess.run([lupdate, "-silent", "-locations", "none", "-no-obsolete", *sources, "-ts", copy],
                           check=True)
            found = problems(copy)
            name = os.path.basename(translation)
            if found:
                failed = True
                print(f"{name}: {len(found)} entries to finish (cmake --build build --target update_translations):")
                print("\n".join(f"  {problem}" for problem in found))
            else:
                count = sum(1 for _ in ET.parse(copy).getroot().iter("message"))
                print(f"{name}: all {count} entries translated")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
