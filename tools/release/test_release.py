#!/usr/bin/env python3
"""Checks the release as a DOS user gets it: the zip holds the three
programs, README.TXT and the examples; the texts have DOS line ends and
code page 437; README.TXT names every command with its syntax line from
the programs' tables and shows every example it names.

    tools/release/test_release.py [--build DIR]
"""
import argparse
import pathlib
import subprocess
import sys
import tempfile
import zipfile

ROOT = pathlib.Path(__file__).resolve().parents[2]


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
    print(f"{0 if problems else 1} passed, {1 if problems else 0} failed")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
