#!/usr/bin/env python3
"""The batch runner against real DOS: the same batch files and keys under
DOSBox (Debian's dosbox, headless) and under tlvbatch must leave the same
screen, cursor, video state and master environment.

    tools/batch/dosbox_compare.py [--build DIR] [--only NAME]

Each case runs an example of examples/ with its keys from a fresh folder
(the files with DOS line ends, as the release has them). Under DOSBox the
test helper TLVTEST.COM stuffs the keys into the BIOS buffer before the
batch file starts (15 at most) and takes the snapshot after it; tlvbatch
hands the same keys over one at a time and starts from DOSBox's own
environment strings. Cases stay clear of the running clock, whose seconds
depend on each engine's speed.
"""
import argparse
import pathlib
import shutil
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tests/dos"))
import check  # noqa: E402  the real-DOS check's DOSBox runner and helpers

# DOSBox's shell starts with these strings in its environment.
DOSBOX_ENV = ["PATH=Z:\\", "COMSPEC=Z:\\COMMAND.COM", "BLASTER=A220 I7 D1 H5 T6"]
KEY_WORDS = {"Enter": "1C0D", "Esc": "011B", "Up": "4800", "Down": "5000", "y": "1579", "x": "2D78",
             "A": "1E41", "d": "2064", "a": "1E61", "b": "3062", "Space": "3920"}

# name, batch file, keys (names tlvbatch takes; each has its word above,
# or is a BIOS word such as #2822, the double quote)
CASES = [
    ("demo-prompts-and-files", "DEMO.BAT", "Down Down Enter y Enter Up Up Enter Enter Esc"),
    # A name with a blank, quotes and percent signs: %a "b"%
    ("demo-input-any-name", "DEMO.BAT", "Up Up Up Up Enter #0625 a Space #2822 b #2822 #0625 Enter Enter Esc"),
    ("demo-input-no-name", "DEMO.BAT", "Up Up Up Up Enter Enter Enter Esc"),
    ("prompts", "PROMPTS.BAT", "x y Down Down Enter"),
    ("boxes", "BOXES.BAT", "Enter Enter"),
    ("blocks", "BLOCKS.BAT", ""),
    ("files", "FILES.BAT", ""),
    ("text", "TEXT.BAT", ""),
    ("sound", "SOUND.BAT", ""),
    ("cursor", "CURSOR.BAT", ""),
]


def fresh_folder(work, build):
    if work.exists():
        shutil.rmtree(work)
    work.mkdir(parents=True)
    for com in (build / "dos").glob("*.COM"):
        shutil.copy(com, work / com.name)
    for bat in (ROOT / "examples").glob("*.BAT"):
        (work / bat.name).write_bytes(bat.read_bytes().replace(b"\r\n", b"\n").replace(b"\n", b"\r\n"))


def run_case(name, batch, keys, build):
    work = build / "batch-compare" / name
    fresh_folder(work, build)
    words = [k[1:] if k.startswith("#") else KEY_WORDS[k] for k in keys.split()]
    if len(words) > 15:
        return [f"{len(words)} keys: the BIOS buffer holds 15"]
    lines = ["@ECHO OFF", "TLVTEST D 2026 12 20", "TLVTEST T 12 0 0", "CLS"]
    if words:
        lines.append("TLVTEST K " + " ".join(words))
    lines += [f"CALL {batch}", "TLVTEST S FINAL.PST", "TLVTEST M FINAL.MEB", ""]
    (work / "RUN.BAT").write_bytes("\r\n".join(lines).encode("ascii"))
    check.run_dosbox(work, check.DEFAULT_MACHINE)
    dos_post, dos_block = check.read(work / "FINAL.PST"), check.read(work / "FINAL.MEB")
    if dos_post is None or dos_block is None:
        return ["DOSBox did not reach the end of the batch file"]

    sim = work / "sim"
    sim.mkdir()
    shutil.copytree(work, sim / "C", ignore=shutil.ignore_patterns("sim", "FINAL.*", "dosbox.conf"))
    cmd = [str(build / "host" / "tlvbatch"), "--headless", "--date", "2026-12-20", "--time", "12:00:00",
           "--post", str(sim / "FINAL.PST"), "--env", str(sim / "ENV.TXT"), "--result", str(sim / "RESULT.TXT")]
    for s in DOSBOX_ENV:
        cmd += ["--set", s]
    if keys:
        cmd += ["--keys", keys]
    proc = subprocess.run(cmd + [str(sim / "C" / batch)], capture_output=True, text=True)
    if proc.returncode != 0:
        return [f"tlvbatch ended with {proc.returncode}: {proc.stderr.strip()}"]
    sim_post = (sim / "FINAL.PST").read_bytes()
    problems = []
    if dos_post[:4000] != sim_post[:4000]:
        problems.append("screen differs:\n" + check.describe_screen_diff(dos_post, sim_post, "dosbox", "tlvbatch", 25))
    ds, ss = dos_post[check.SCREEN:], sim_post[check.SCREEN:]
    for field, k in [("cursor column", 0), ("cursor row", 1), ("cursor top line", 2), ("cursor bottom line", 3),
                     ("video mode", 4), ("keyboard flags", 5), ("columns", 15), ("last row", 14)]:
        if ds[k] != ss[k]:
            problems.append(f"{field}: dosbox {ds[k]}, tlvbatch {ss[k]}")
    if check.pending_keys(ds) != check.pending_keys(ss):
        problems.append(f"keys left: dosbox {check.pending_keys(ds)}, tlvbatch {check.pending_keys(ss)}")
    dos_vars = [x.decode("latin-1") for x in check.strings_in_use(dos_block)]
    sim_vars = (sim / "ENV.TXT").read_text(encoding="latin-1").splitlines()
    if dos_vars != sim_vars:
        problems.append(f"environment:\n      dosbox   {dos_vars}\n      tlvbatch {sim_vars}")
    return problems


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=str(ROOT / "build"))
    ap.add_argument("--only", metavar="NAME")
    args = ap.parse_args()
    build = pathlib.Path(args.build)
    cases = [c for c in CASES if not args.only or c[0] == args.only]
    if not cases:
        sys.exit(f"no case {args.only}")
    failed = 0
    for name, batch, keys in cases:
        problems = run_case(name, batch, keys, build)
        print(("FAIL " if problems else "ok   ") + f"{name} ({batch}{', keys ' + keys if keys else ''})")
        for p in problems:
            print("    " + p)
        failed += bool(problems)
    print(f"{len(cases) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
