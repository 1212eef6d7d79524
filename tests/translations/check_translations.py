#!/usr/bin/python3
"""Fails when a translation has an unfinished or a missing entry.

    check_translations.py LUPDATE TRANSLATION.ts... -- SOURCE...

Each translation is brought up to date with the sources in a scratch copy, as
the update_translations target would do in place: a text added to the program
shows up there as unfinished, as does one whose translation was never written
or lacks a plural form. The committed files are not touched.

Then every string literal of the sources that holds Chinese must be part of a
text the translation has: one that lupdate never saw (a call it could not
read, a text outside translate()) would show in Chinese in every language. A
literal that is data, never a text (a category folder's name), says so with
"// data, not a text" on its line.
"""

import os
import re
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


CHINESE = re.compile(r"[\u3400-\u9fff\uff00-\uffef\u3000-\u303f]")
# A C++ or QML string literal; raw strings are not used for texts.
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
DATA_MARK = "// data, not a text"


def untranslated(sources, translation):
    texts = [message.findtext("source") or "" for message in ET.parse(translation).getroot().iter("message")]
    found = []
    for source in sources:
        with open(source, encoding="utf-8") as file:
            for number, line in enumerate(file, 1):
                code = line.split("//", 1)[0] if not line.lstrip().startswith("//") else ""
                if DATA_MARK in line or not CHINESE.search(code):
                    continue
                for literal in LITERAL.findall(code):
                    if not CHINESE.search(literal):
                        continue
                    text = literal.encode("utf-8").decode("unicode_escape").encode("latin-1").decode("utf-8")
                    if not any(text in known for known in texts):
                        found.append(f"{os.path.relpath(source)}:{number}: {text!r}")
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
            found = problems(copy) + [f"not translated: {where}" for where in untranslated(sources, copy)]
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
