#!/usr/bin/env python3
"""The batch runner against real DOS: the same batch files and keys under
DOSBox (Debian's dosbox, headless) and under tlvbatch must leave the same
screen, cursor, video state and master environment.

    tools/batch/dosbox_compare.py [--build DIR] [--only NAME]

Each case, an example's check of examples/expected/checks.txt marked
dosbox, runs the example with its keys from a fresh folder
(the files with DOS line ends, as the release has them). Under DOSBox the
test helper TLVTEST.COM stuffs the keys into the BIOS buffer before the
batch file starts (15 at most) and takes the snapshot after it; tlvbatch
hands the same keys over one at a time and starts from DOSBox's own
environment strings. Cases stay clear of the running clock, whose seconds
depend on each engine's speed.
"""
import argparse
import pathlib
import shlex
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


def cases():
    """(name, batch file, keys, expected variables) of the examples' checks
    that DOSBox runs too: the lines of examples/expected/checks.txt that end
    in "dosbox". The keys are names tlvbatch takes; each has its BIOS word
    above. The variables are the check's --expect-env ones, which DOSBox's
    run must hold as well."""
    found = []
    for line in (ROOT / "examples/expected/checks.txt").read_text().splitlines():
        if not line.strip() or line.startswith("#"):
            continue
        name, batch, keys, expectations, also = (f.strip() for f in line.split("|"))
        words = shlex.split(expectations)
        env = [words[i + 1] for i, w in enumerate(words) if w == "--expect-env"]
        if also == "dosbox":
            found.append((name, batch, keys, env))
    return found


def fresh_folder(work, build):
    if work.exists():
        shutil.rmtree(work)
    work.mkdir(parents=True)
    for com in (build / "dos").glob("*.COM"):
        shutil.copy(com, work / com.name)
    for bat in (ROOT / "examples").glob("*.BAT"):
        (work / bat.name).write_bytes(bat.read_bytes().replace(b"\r\n", b"\n").replace(b"\n", b"\r\n"))


def run_case(name, batch, keys, expected_env, build):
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
           "--post", str(sim / "FINAL.PST"), "--env-out", str(sim / "ENV.TXT"), "--result", str(sim / "RESULT.TXT")]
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
    for want in expected_env:
        name, value = want.split("=", 1)
        got = next((v.split("=", 1)[1] for v in dos_vars if v.split("=", 1)[0] == name.upper()), "")
        if got != value:
            problems.append(f"checks.txt expects {want}; under DOSBox {name.upper()} is {got!r}")
    return problems


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=str(ROOT / "build"))
    ap.add_argument("--only", metavar="NAME")
    args = ap.parse_args()
    build = pathlib.Path(args.build)
    chosen = [c for c in cases() if not args.only or c[0] == args.only]
    if not chosen:
        sys.exit(f"no case {args.only}")
    failed = 0
    for name, batch, keys, env in chosen:
        problems = run_case(name, batch, keys, env, build)
        print(("FAIL " if problems else "ok   ") + f"{name} ({batch}{', keys ' + keys if keys else ''})")
        for p in problems:
            print("    " + p)
        failed += bool(problems)
    print(f"{len(chosen) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
