#!/usr/bin/env python3
"""Writes the seed corpus of fuzz_app_program: real key sequences a user
types, encoded the way the target reads its bytes (see the tables there)."""
import pathlib
import re

ROOT = pathlib.Path(__file__).resolve().parent.parent
SOURCE = (ROOT / "tests/fuzz/fuzz_app_program.cpp").read_text()
KEYS = re.findall(r"kb\w+", SOURCE[SOURCE.index("kKeys[] = {"):SOURCE.index("};", SOURCE.index("kKeys[] = {"))])
CHARS_TEXT = SOURCE[SOURCE.index("kChars[] = {"):SOURCE.index("};", SOURCE.index("kChars[] = {"))]
CHARS = [eval('"' + c + '"') for c in re.findall(r"U'((?:\\.|[^'])+)'", CHARS_TEXT)]
RUN, RESIZE = 250, 255
MOUSE = {"down": 0, "up": 1, "move": 2, "auto": 3, "wheelup": 4, "wheeldown": 5}


def encode(words):
    out = []
    for w in words:
        if w.startswith("S-") and w[2:] in KEYS:
            out.append(len(KEYS) + KEYS.index(w[2:]))
        elif w in KEYS:
            out.append(KEYS.index(w))
        elif w.startswith("mouse:"):
            _, action, x, y = w.split(":")
            out += [2 * len(KEYS) + len(CHARS) + MOUSE[action], int(x), int(y)]
        elif w.startswith("resize:"):
            _, cols, rows = w.split(":")
            out += [RESIZE, int(cols) - 10, int(rows) - 4]
        elif w == "run":
            out.append(RUN)
        elif w.startswith('"'):
            for ch in w[1:-1].replace("_", " "):
                out.append(2 * len(KEYS) + CHARS.index(ch))
        else:
            raise SystemExit(f"unknown word {w}")
    return bytes(out)


SEEDS = {
    # Two files typed into, then the end: the quit path asks about both.
    "two_files_typed": (3, '"ax" kbF6 "x" run'),
    "tab_enter_undo": (1, 'kbDown kbRight kbEnter kbAltBack kbAltBack kbF2 run'),
    "blocks": (1, 'S-kbDown S-kbDown kbCtrlK "c" kbCtrlK "y" kbAltBack kbCtrlK "b" kbDown kbCtrlK "k" kbCtrlK "v" run'),
    "clipboard": (2, 'S-kbEnd kbCtrlIns kbDown kbShiftIns kbShiftDel kbShiftIns kbAltBack run'),
    "menus": (0, 'kbAltF kbDown kbDown kbRight kbRight kbEsc kbAltO kbEnter kbEsc kbEsc kbAltW kbEnter run'),
    "find_replace": (1, 'kbCtrlQ "a" "ax" kbTab "x" kbEnter "a" kbEnter run'),
    "new_windows": (0, 'kbShiftF8 "a;" kbEnter kbShiftF8 "1" kbF6 kbAltF3 kbAltN run'),
    "mouse": (3, 'mouse:down:5:5 mouse:move:9:7 mouse:up:9:7 mouse:wheeldown:20:10 mouse:down:40:0 kbEsc run'),
    "resizes": (3, 'resize:40:12 run resize:132:50 kbF5 run resize:10:4 run resize:80:25'),
    "macros_tabs": (1, 'kbCtrlE kbTab "a" kbEnter kbCtrlE kbCtrlP kbCtrlP kbAltBack run'),
    "program_screen": (1, 'kbAltF5 kbCtrlC kbCtrlF9 kbSpace kbAltF9 kbEsc run'),
}

out_dir = ROOT / "tests/fuzz/corpus/fuzz_app_program"
out_dir.mkdir(parents=True, exist_ok=True)
for name, (first, words) in SEEDS.items():
    (out_dir / name).write_bytes(bytes([first]) + encode(words.split()))
