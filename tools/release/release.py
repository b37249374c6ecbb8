#!/usr/bin/env python3
"""Makes the release, dist/tolvane.zip: the three .COM files, README.TXT in
CRLF and code page 437, and the example batch files in CRLF.

    tools/release/release.py [--build DIR] [--out ZIP]

README.TXT is README.in with its @COMMANDS@ line replaced by every command
of the programs' tables (the syntax lines as tlvtables prints them from the
programs), what commands.txt says of it, and the example of each family.
Run tools/release.sh to build first.
"""
import argparse
import pathlib
import subprocess
import sys
import textwrap
import zipfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
HERE = ROOT / "tools/release"
PROGRAMS = ["TLVSCR", "TLVSYS", "TLVFILE"]
TITLES = {"TLVSCR": "TLVSCR - the screen", "TLVSYS": "TLVSYS - the system", "TLVFILE": "TLVFILE - the disk"}
# Every entry of the zip carries this time, so the same tree makes the same zip.
STAMP = (2026, 12, 20, 12, 0, 0)
WIDTH = 76


def fail(message):
    sys.exit(f"release.py: {message}")


def tables(build):
    exe = build / "host" / "tlvtables"
    if not exe.exists():
        fail(f"{exe} is missing: run tools/build.sh first")
    rows = []
    for line in subprocess.run([str(exe)], check=True, capture_output=True, text=True).stdout.splitlines():
        program, word, listing, syntax, least, most, state = line.split("\t")
        rows.append({"program": program, "word": word, "listing": listing, "syntax": syntax, "built": state == "built"})
    return rows


def descriptions():
    families, commands = {}, {}
    for number, raw in enumerate((HERE / "commands.txt").read_text(encoding="utf-8").splitlines(), 1):
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        fields = [f.strip() for f in line.split("|")]
        if line.startswith("@family "):
            if len(fields) != 3:
                fail(f"commands.txt:{number}: @family KEY | heading | example")
            families[fields[0].split()[1]] = {"heading": fields[1], "example": fields[2]}
            continue
        if len(fields) != 4 or len(fields[0].split()) != 2:
            fail(f"commands.txt:{number}: PROGRAM WORD | family | what it does | answer")
        key = tuple(fields[0].split())
        if key in commands:
            fail(f"commands.txt:{number}: {' '.join(key)} twice")
        if fields[1] not in families:
            fail(f"commands.txt:{number}: no family {fields[1]}")
        commands[key] = {"family": fields[1], "does": fields[2], "answer": fields[3], "line": number}
    return families, commands


def wrap(text, indent):
    return textwrap.fill(text, WIDTH, initial_indent=indent, subsequent_indent=indent, break_on_hyphens=False)


def command_sections(rows, families, commands):
    known = {(r["program"], r["word"]) for r in rows}
    for key, c in commands.items():
        if key not in known:
            fail(f"commands.txt:{c['line']}: {' '.join(key)} is in no program's table")
    missing = [f"{p} {w}" for p, w in sorted(known) if (p, w) not in commands]
    if missing:
        fail("no description in commands.txt for " + ", ".join(missing))
    out = []
    for program in PROGRAMS:
        mine = [r for r in rows if r["program"] == program]
        if not mine:
            continue
        title = TITLES[program]
        out += [title, "\u2550" * len(title), ""]
        used = {commands[(program, r["word"])]["family"] for r in mine}
        for fam in [f for f in families if f in used]:
            heading = families[fam]["heading"]
            out += [heading, "\u2500" * len(heading), ""]
            for r in mine:
                c = commands[(program, r["word"])]
                if c["family"] != fam:
                    continue
                out.append(f"  {program} {r['listing']}")
                if r["syntax"] != r["listing"]:
                    out.append(wrap(f"(a wrong word count prints: {r['syntax']})", "      "))
                out.append(wrap(c["does"], "      "))
                out.append(wrap(f"Answer: {c['answer']}.", "      "))
                if not r["built"]:
                    out.append("      Not in this build yet: the word shows the usage screen.")
                out.append("")
            example = ROOT / "examples" / families[fam]["example"]
            if not example.exists():
                fail(f"no example {example}")
            out.append(f"  Example, {example.name}:")
            out.append("")
            for line in example.read_text(encoding="ascii").splitlines():
                out.append("    " + line)
            out.append("")
    return out


def crlf(text):
    return text.replace("\r\n", "\n").replace("\n", "\r\n")


def readme(rows):
    families, commands = descriptions()
    body = "\n".join(command_sections(rows, families, commands))
    text = (HERE / "README.in").read_text(encoding="utf-8").replace("@COMMANDS@", body.rstrip("\n"))
    for n, line in enumerate(text.splitlines(), 1):
        if len(line) > 79:
            fail(f"README.TXT line {n} is {len(line)} characters long")
    return crlf(text).encode("cp437")


def add(z, name, data):
    info = zipfile.ZipInfo(name, STAMP)
    info.compress_type = zipfile.ZIP_DEFLATED
    info.external_attr = 0o644 << 16
    z.writestr(info, data)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=str(ROOT / "build"))
    ap.add_argument("--out", default=str(ROOT / "dist" / "tolvane.zip"))
    args = ap.parse_args()
    build = pathlib.Path(args.build)
    rows = tables(build)
    coms = []
    for program in PROGRAMS:
        com = build / "dos" / f"{program}.COM"
        if not com.exists():
            fail(f"{com} is missing: run tools/build.sh first")
        coms.append(com)
    entries = [(c.name, c.read_bytes()) for c in coms]
    entries.append(("README.TXT", readme(rows)))
    for bat in sorted((ROOT / "examples").glob("*.BAT")):
        entries.append((bat.name, crlf(bat.read_text(encoding="ascii")).encode("ascii")))
    out = pathlib.Path(args.out)
    out.parent.mkdir(parents=True, exist_ok=True)
    with zipfile.ZipFile(out, "w") as z:
        for name, data in entries:
            add(z, name, data)
    todo = sum(1 for r in rows if not r["built"])
    print(f"{out}: {len(entries)} files" + (f"; {todo} commands are not built yet" if todo else ""))
    for name, data in entries:
        print(f"  {name:<12} {len(data):6d} bytes")


if __name__ == "__main__":
    main()
