#!/usr/bin/env python3
"""Checks the release as a DOS user gets it: the zip holds the three
programs, README.TXT and the examples; the texts have DOS line ends and
code page 437; README.TXT names every command with its syntax line from
the programs' tables and shows every example it names, line for line as
the zip holds it.

Each example README.TXT shows states what it leaves in the environment,
in lines the test reads:

    REM With the keys x y Down Down Enter it leaves in the environment:
    REM   ASK=Y
    REM   PICKED=Blue

(or "... it leaves nothing in the environment."; the keys are tlvbatch's
key words, and no keys are needed where the line names none). The test
runs the zip's copy of each such example with those keys on the simulated
PC (build/host/tlvbatch, on Sunday, December 20, 2026, from the unpacked
zip as drive C:) and holds what it stored against what the text states,
trailing blanks aside; every NAME= answer that README.TXT gives a command
of the family must be among them.

    tools/release/test_release.py [--build DIR]
"""
import argparse
import pathlib
import re
import subprocess
import sys
import tempfile
import zipfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools/release"))
import release  # noqa: E402  commands.txt as the release reads it

STATES = re.compile(r"REM (.*)\b[Ii]t leaves (nothing in the environment\.|in the environment:)$")
KEYS = re.compile(r"\b[Ww]ith the keys? (.*?) *$")
ANSWER = re.compile(r"REM   ([^=]+)=(.*)$")


def shown_examples(readme):
    """The examples README.TXT shows: name and lines, as printed."""
    lines = readme.split("\r\n")
    out = {}
    for i, line in enumerate(lines):
        m = re.fullmatch(r"  Example, (\S+):", line)
        if not m:
            continue
        body = []
        for row in lines[i + 2:]:
            if not row.startswith("    "):
                break
            body.append(row[4:])
        out[m.group(1)] = body
    return out


def statement(lines):
    """(keys, {NAME: value}) of an example's statement, or None."""
    for i, line in enumerate(lines):
        m = STATES.match(line)
        if not m:
            continue
        keys = KEYS.search(m.group(1))
        answers = {}
        if m.group(2).startswith("in"):
            for row in lines[i + 1:]:
                a = ANSWER.match(row)
                if not a:
                    break
                answers[a.group(1)] = a.group(2).rstrip()
        return (keys.group(1) if keys else ""), answers
    return None


def environment(tlvbatch, folder, batch, keys, out):
    """What a headless run of the batch file leaves: its exit code and the
    master environment's strings."""
    env = out / "ENV.TXT"
    # The option that writes the environment: --env-out where the runner
    # has it, as tlvrun names it too, else --env.
    usage = subprocess.run([str(tlvbatch), "--help"], capture_output=True, text=True).stdout
    env_option = "--env-out" if "--env-out" in usage else "--env"
    proc = subprocess.run([str(tlvbatch), "--headless", "--date", "2026-12-20", "--time", "12:00:00", "--keys", keys,
                           env_option, str(env), str(folder / batch)], capture_output=True, text=True,
                          encoding="latin-1")
    strings = env.read_text(encoding="cp437").splitlines() if env.exists() else []
    return proc, dict(s.split("=", 1) for s in strings if "=" in s)


def check_examples(build, files, readme, tmp):
    """One (name, problems) for each example README.TXT shows."""
    folder = tmp / "C"
    folder.mkdir()
    for name, data in files.items():
        (folder / name).write_bytes(data)
    tlvbatch = build / "host" / "tlvbatch"
    (tmp / "EMPTY.BAT").write_bytes(b"@ECHO OFF\r\n")
    _, before = environment(tlvbatch, tmp, "EMPTY.BAT", "", tmp)
    families, commands = release.descriptions()
    results = []
    for name, lines in shown_examples(readme).items():
        problems = []
        results.append((name, problems))
        held = files.get(name, b"").decode("ascii", "replace").split("\r\n")
        if held[-1:] == [""]:
            held.pop()
        if lines != held:
            problems.append("README.TXT does not show it as the zip holds it")
        stated = statement(lines)
        if stated is None:
            problems.append("it states nothing of what it leaves (a line 'REM ... it leaves ...')")
            continue
        keys, answers = stated
        proc, after = environment(tlvbatch, folder, name, keys, tmp)
        if proc.returncode != 0:
            problems.append(f"tlvbatch ended with {proc.returncode} (keys {keys!r}): {proc.stderr.strip()}")
            continue
        left = {k: v.rstrip() for k, v in after.items() if before.get(k) != v}
        if left != answers:
            problems.append(f"it states {answers}\n      but leaves {left}")
        fams = [f for f, v in families.items() if v["example"] == name]
        for (program, word), c in commands.items():
            m = re.match(r"([A-Z][A-Z ]*)=", c["answer"])
            if c["family"] in fams and m and m.group(1) not in answers:
                problems.append(f"it does not state {program} {word}'s answer {m.group(1)}")
    return results


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=str(ROOT / "build"))
    args = ap.parse_args()
    problems = []
    with tempfile.TemporaryDirectory() as tmp:
        out = pathlib.Path(tmp) / "tolvane.zip"
        subprocess.run([sys.executable, str(ROOT / "tools/release/release.py"), "--build", args.build, "--out",
                        str(out)], check=True, stdout=subprocess.DEVNULL)
        with zipfile.ZipFile(out) as z:
            names = z.namelist()
            files = {n: z.read(n) for n in names}
        examples = check_examples(pathlib.Path(args.build), files, files.get("README.TXT", b"").decode("cp437"),
                                  pathlib.Path(tmp))
    bats = sorted(p.name for p in (ROOT / "examples").glob("*.BAT"))
    for want in ["TLVSCR.COM", "TLVSYS.COM", "TLVFILE.COM", "README.TXT", "DEMO.BAT", *bats]:
        if want not in names:
            problems.append(f"the zip has no {want}")
    for name in names:
        data = files[name]
        if name.endswith(".COM"):
            if data != (pathlib.Path(args.build) / "dos" / name).read_bytes():
                problems.append(f"{name} is not the build's")
            continue
        if b"\n" in data.replace(b"\r\n", b""):
            problems.append(f"{name} has a line end without its CR")
        if not data.endswith(b"\r\n"):
            problems.append(f"{name} does not end with CR LF")
    readme = files.get("README.TXT", b"").decode("cp437")
    rows = subprocess.run([str(pathlib.Path(args.build) / "host" / "tlvtables")], check=True, capture_output=True,
                          text=True).stdout.splitlines()
    for row in rows:
        program, word, listing = row.split("\t")[:3]
        if f"  {program} {listing}\r\n" not in readme:
            problems.append(f"README.TXT lacks the syntax line of {program} {word}: {listing}")
    for bat in bats:
        first = (ROOT / "examples" / bat).read_text().splitlines()[1]
        if f"Example, {bat}:" in readme and f"    {first}\r\n" not in readme:
            problems.append(f"README.TXT shows {bat} without its lines")
    # The headings are underlined with the box-drawing lines of code page
    # 437, one byte each, not UTF-8.
    raw = files.get("README.TXT", b"")
    if b"\xcd\xcd\xcd" not in raw or b"\xc4\xc4\xc4" not in raw or b"\xe2\x95" in raw:
        problems.append("README.TXT's lines are not code page 437")
    for p in problems:
        print("FAIL " + p)
    print(("FAIL" if problems else "ok  ") + " the zip, its line ends and code page, README.TXT's syntax lines")
    for name, wrong in examples:
        print(("FAIL" if wrong else "ok  ") + f" {name} leaves what README.TXT says it does")
        for w in wrong:
            print("      " + w)
    failed = bool(problems) + sum(1 for _, wrong in examples if wrong)
    print(f"{1 + len(examples) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
