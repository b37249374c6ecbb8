#!/usr/bin/env python3
"""The real-DOS check.

Every scenario of tests/dos/scenarios/*.txt runs under real DOS engines (one
boot per engine and machine type for all its scenarios) and, from the state
each engine had just before it, on the simulated PC. The check fails when the
two differ in any screen cell, the cursor, the video state, the master
environment or the exit code. tests/dos/scenarios/README.md describes the
scenario files.

    tests/dos/check.py [--engine dosbox|dosboxx|all] [--build DIR] [--only NAME] [--programs DIR]
    tests/dos/check.py --lint     read the scenario files only, boot nothing
    tests/dos/check.py --costs    only the timing and the cost report

NAME may be a pattern such as 'sys-*'.
"""
import argparse
import fnmatch
import os
import pathlib
import re
import shutil
import subprocess
import sys
import time

import costs

ROOT = pathlib.Path(__file__).resolve().parents[2]
SCENARIOS = ROOT / "tests/dos/scenarios"


def snapshot_layout(header=ROOT / "platform/snapshot_format.h"):
    """The snapshot's layout as the header both builds compile gives it:
    every `constexpr uint16_t kName = value;`, a value being a sum of
    numbers and names defined before it."""
    layout = {}
    for name, value in re.findall(r"constexpr\s+uint16_t\s+(k\w+)\s*=\s*([^;]+);", header.read_text()):
        terms = [t.strip() for t in value.split("+")]
        layout[name] = sum(layout[t] if t in layout else int(t, 0) for t in terms)
    return layout


LAYOUT = snapshot_layout()
SCREEN = LAYOUT["kScreenBytes"]  # 50 rows; the rows in use are compared
STATE = LAYOUT["kStateBytes"]


def _setup(word):
    return lambda cur, rest: cur["setup"].append((word, rest))


def _set(key, value=None):
    return lambda cur, rest: cur.__setitem__(key, rest.strip() if value is None else value)


def _add(key):
    return lambda cur, rest: cur[key].append(rest)


def _expect(cur, rest):
    name, _, text = rest.partition(" ")
    cur["expect"].append((name, text))


# The directives of a scenario, and what each one does to it. `scenario`
# and `machine` are read by the parser itself; tests/dos/scenarios/README.md
# describes them all, and --lint holds that list against this one.
DIRECTIVES = {
    "date": _set("date"),
    "time": _set("time"),
    "cursor": _setup("cursor"),
    "fill": _setup("fill"),
    "mode": _setup("mode"),
    "rows": _setup("rows"),
    "keys": _set("keys"),
    "run": _set("run"),
    "cd": _set("cd"),
    "pre": _add("pre"),
    "shell2": _set("shell2", True),
    "after": _add("after"),
    "expect": _expect,
    "file": _add("files"),
    "engines": lambda cur, rest: cur.__setitem__("engines", rest.split()),
    "mouse": _add("mouse"),
    "keep": _add("keep"),
    "screen-as": _set("screen_as"),
}
ALL_DIRECTIVES = {"scenario", "machine", *DIRECTIVES}
DEFAULT_MACHINE = "svga_s3"


def parse_file(path):
    """Blocks of directives; a `machine` line starts a group booted alone,
    up to the end of its file."""
    scenarios, machine, cur = [], DEFAULT_MACHINE, None
    for number, raw in enumerate(path.read_text().splitlines(), 1):
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        word, _, rest = line.partition(" ")
        where = f"{path.relative_to(ROOT)}:{number}"
        if word == "machine":
            machine = rest.strip()
        elif word == "scenario":
            cur = {"name": rest.strip(), "machine": machine, "date": "2026 12 20", "setup": [], "keys": "",
                   "run": None, "after": [], "expect": [], "shell2": False, "files": [], "engines": None,
                   "cd": "", "pre": [], "time": "", "mouse": [], "keep": [], "screen_as": None, "where": where}
            scenarios.append(cur)
        elif cur is None:
            sys.exit(f"{where}: '{line}' before the first scenario")
        elif word in DIRECTIVES:
            DIRECTIVES[word](cur, rest)
        else:
            sys.exit(f"{where}: unknown directive '{word}'")
    for s in scenarios:
        if not s["name"] or not s["run"]:
            sys.exit(f"{s['where']}: a scenario needs a name and a run line")
    return scenarios


def parse_scenarios(folder):
    """Every *.txt of the folder in name order, so that each family of
    commands keeps its own file."""
    scenarios, seen = [], {}
    for path in sorted(folder.glob("*.txt")):
        for s in parse_file(path):
            if s["name"] in seen:
                sys.exit(f"{s['where']}: scenario {s['name']} is already at {seen[s['name']]}")
            seen[s["name"]] = s["where"]
            scenarios.append(s)
    if not scenarios:
        sys.exit(f"no scenarios in {folder}")
    return scenarios


def documented_directives(readme):
    """The directives the README's table lists: the first word in backticks
    of each table row."""
    words = set()
    for line in readme.read_text().splitlines():
        if line.startswith("| `"):
            words.add(line[3:].split("`")[0].split()[0])
    return words


def lint(folder):
    """Reads every scenario file and holds the README's directive list
    against the parser's, without booting anything."""
    scenarios = parse_scenarios(folder)
    documented = documented_directives(folder / "README.md")
    problems = [f"README.md does not list the directive '{w}'" for w in sorted(ALL_DIRECTIVES - documented)]
    problems += [f"README.md lists '{w}', which check.py does not accept" for w in sorted(documented - ALL_DIRECTIVES)]
    for p in problems:
        print(p)
    print(f"{len(scenarios)} scenarios in {len(list(folder.glob('*.txt')))} files" +
          ("" if not problems else f", {len(problems)} problems"))
    return 1 if problems else 0


def errorlevel_lines(var):
    """IF ERRORLEVEL n holds for every n up to the exit code, so the last n
    that sets the variable is the code. (Not every shell has FOR.)"""
    return [f"IF ERRORLEVEL {n} SET {var}={n}" for n in range(256)]


def tag(i):
    return f"S{i:02d}"


def batch_for(scenarios):
    out = ["@ECHO OFF"]
    for i, s in enumerate(scenarios):
        t = tag(i)
        out.append("CLS")
        out.append(f"TLVTEST D {s['date']}")
        if s["time"]:
            out.append(f"TLVTEST T {s['time']}")
        for kind, arg in s["setup"]:
            out.append({"cursor": "TLVTEST G ", "fill": "TLVTEST F ", "mode": "TLVTEST V ", "rows": "TLVTEST R"}[kind] +
                       arg)
        # The exit-code chain below must find room even in a full block: the
        # variable it sets is there beforehand, as long as it will ever be.
        out.append("SET TLVEL=999")
        out.extend(s["pre"])
        if s["mouse"]:
            # The engine plays the mouse steps from this console line on.
            out.append(f"ECHO {mouse_marker(t)}")
        out.append(f"SET > {t}.ENA")
        out.append(f"TLVTEST M {t}.MEA")
        out.append(f"TLVTEST S {t}.PRE")
        if s["keys"]:
            out.append(f"TLVTEST K {s['keys']}")
        if s["cd"]:
            out.append(f"CD {s['cd']}")
        out.append(("COMMAND /C " if s["shell2"] else "") + s["run"])
        out.extend(errorlevel_lines("TLVEL"))
        if s["cd"]:
            out.append("CD \\")
        out.append(f"TLVTEST S {t}.PST")
        out.append(f"TLVTEST M {t}.MEB")
        out.append(f"SET > {t}.ENV")
        out.append("SET TLVEL=")
        out.extend(a.replace("%TAG%", t) for a in s["after"])
    out.append("ECHO done> DONE.TXT")
    return "\r\n".join(out) + "\r\n"


def outputs_for(scenarios):
    names = []
    for i, s in enumerate(scenarios):
        t = tag(i)
        names += [f"{t}.{e}" for e in ("ENA", "MEA", "PRE", "PST", "MEB", "ENV")]
        names += [n.replace("%TAG%", t) for n, _ in s["expect"]]
        names += s["keep"]
    return names + ["DONE.TXT"]


def prepare(work, scenarios, dos_build, programs=None):
    if work.exists():
        shutil.rmtree(work)
    work.mkdir(parents=True)
    for com in dos_build.glob("*.COM"):
        shutil.copy(com, work / com.name)
    # The programs of another folder (an unpacked release) in place of the
    # build's; the test helper stays the build's.
    for com in (programs.glob("*.COM") if programs else []):
        shutil.copy(com, work / com.name)
    (work / "RUN.BAT").write_bytes(batch_for(scenarios).encode("ascii"))
    for s in scenarios:
        for f in s["files"]:
            name, _, size = f.partition(" ")
            p = work / name.replace("\\", "/")
            p.parent.mkdir(parents=True, exist_ok=True)
            p.write_bytes(b"x" * int(size or 0))


def run_dosbox(work, machine, cycles=30000):
    conf = work / "dosbox.conf"
    conf.write_text(f"""[sdl]
output=surface
[dosbox]
machine={machine}
[cpu]
core=normal
cycles=fixed {cycles}
[mixer]
nosound=true
[autoexec]
mount c "{work}"
c:
CALL RUN.BAT
exit
""")
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    start = time.time()
    proc = subprocess.run(["timeout", "180", "dosbox", "-conf", str(conf), "-exit"], env=env,
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if proc.returncode == 124:
        sys.exit(f"dosbox ({machine}) timed out: a program hung; rerun that scenario alone with --only")
    return time.time() - start


def dosboxx(args):
    """One DOSBox-X session through tools/dosboxx/run.js. The WebAssembly
    build now and then dies of an internal error ("unreachable") at random
    points of a good run, and on a loaded machine a session can miss its
    time limit; such a session is started again, three times at most."""
    for attempt in range(4):
        proc = subprocess.run(["node", str(ROOT / "tools/dosboxx/run.js")] + args, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, text=True)
        if proc.returncode == 0 and "emulator crashed" not in proc.stderr:
            break
        why = "crashed inside the emulator" if "emulator crashed" in proc.stderr else "ended with an error"
        print(f"  (DOSBox-X {why}, attempt {attempt + 1}; starting it again)")
    if proc.returncode != 0:
        print(proc.stderr, file=sys.stderr)
    return proc


def mouse_marker(t):
    return f"TLVMOUSE {t}"


def run_dosboxx(work, names, scenarios):
    """One DOSBox-X session for the scenarios; the seconds it took and
    whether it ended well."""
    listing = work.parent / f"{work.name}.lst"
    listing.write_text("\n".join(names) + "\n")
    mouse = work.parent / f"{work.name}.mou"
    mouse.write_text("".join(f"{mouse_marker(tag(i))}\t{';'.join(s['mouse'])}\n" for i, s in enumerate(scenarios)
                             if s["mouse"]))
    start = time.time()
    proc = dosboxx(["--engine", "dosboxx", "--timeout", "240", "--mouse", str(mouse), str(work), "@" + str(listing)])
    listing.unlink()
    mouse.unlink()
    return time.time() - start, proc.returncode == 0


def split_point(group):
    """Where a group of scenarios can be cut in two sessions without parting
    a scenario from the files or the screen an earlier one left it: the cut
    nearest the middle, or None."""
    cuts = []
    for k in range(1, len(group)):
        before = group[:k]
        if any(g["keep"] for g in before):
            continue
        names = {g["name"] for g in before}
        if any(g["screen_as"] in names for g in group[k:]):
            continue
        cuts.append(k)
    return min(cuts, key=lambda k: abs(k - len(group) / 2)) if cuts else None


def boots(engine, machine, part, group, build, programs=None):
    """Runs a group in one boot; a DOSBox-X session that keeps dying is
    split in two, and so on, so one bad stretch costs a few scenarios at
    most. Yields the work folder and the scenarios it ran."""
    work = build / "dostest" / "-".join(x for x in (engine, machine, part) if x)
    prepare(work, group, build / "dos", programs)
    if engine == "dosbox":
        seconds, ok = run_dosbox(work, machine), True
    else:
        seconds, ok = run_dosboxx(work, outputs_for(group), group)
    k = split_point(group) if not ok else None
    if k is not None:
        print(f"  (DOSBox-X kept failing on {len(group)} scenarios; running them as two boots)")
        yield from boots(engine, machine, part + "a", group[:k], build, programs)
        yield from boots(engine, machine, part + "b", group[k:], build, programs)
        return
    print(f"{engine} ({machine}): one boot, {len(group)} scenarios, {seconds:.1f} s")
    yield work, group


def read(path):
    return path.read_bytes() if path.exists() else None


def set_lines(data):
    lines = [l for l in data.decode("latin-1").replace("\r", "").split("\n") if l]
    return [l for l in lines if not l.startswith("TLVEL=")]


def exit_code(env_data):
    for l in env_data.decode("latin-1").replace("\r", "").split("\n"):
        if l.startswith("TLVEL="):
            return int(l[6:])
    return None


def strings_in_use(block):
    """The strings of an environment block up to its closing empty string."""
    out, i = [], 0
    while i < len(block) and block[i] != 0:
        j = block.index(0, i) if 0 in block[i:] else len(block)
        out.append(block[i:j])
        i = j + 1
    return out


def describe_screen_diff(a, b, label_a, label_b, rows):
    lines = []
    for r in range(rows):
        ra, rb = a[r * 160:(r + 1) * 160], b[r * 160:(r + 1) * 160]
        if ra != rb:
            ta = bytes(ra[0::2]).decode("cp437")
            tb = bytes(rb[0::2]).decode("cp437")
            aa = bytes(ra[1::2]).hex()
            ab = bytes(rb[1::2]).hex()
            lines.append(f"    row {r + 1}:\n      {label_a:8} |{ta}|\n      {label_b:8} |{tb}|")
            if ta == tb:
                lines.append(f"      attrs {label_a}: {aa}\n      attrs {label_b}: {ab}")
    return "\n".join(lines)


def state_word(state, name):
    at = LAYOUT[name]
    return state[at] | state[at + 1] << 8


def pending_keys(state):
    ring = LAYOUT["kKbdRingBytes"]
    return ((state_word(state, "kKbdTail") - state_word(state, "kKbdHead")) % ring) // 2


def compare(engine, i, s, work, simexe, group):
    t = tag(i)
    got = {e: read(work / f"{t}.{e}") for e in ("ENA", "MEA", "PRE", "PST", "MEB", "ENV")}
    missing = [e for e, v in got.items() if v is None]
    if missing:
        return [f"{engine}: no {', '.join(missing)} written (the batch did not get that far)"]
    simdir = work / "sim"
    simdir.mkdir(exist_ok=True)
    words = s["run"].split()
    words[0] = words[0].split("\\")[-1]  # the program, wherever DOS found it
    y, m, d = s["date"].split()
    cmd = [str(simexe), "--date", f"{y}-{m}-{d}", "--pre", str(work / f"{t}.PRE"), "--env-block",
           str(work / f"{t}.MEA"), "--post", str(simdir / f"{t}.PST"), "--env-block-out", str(simdir / f"{t}.MEB"),
           "--env-out", str(simdir / f"{t}.ENV"), "--result", str(simdir / f"{t}.RES")]
    if s["time"]:
        cmd += ["--time", ":".join(s["time"].split())]
    if s["keys"]:
        cmd += ["--keys", ",".join(s["keys"].split())]
    if s["mouse"]:
        cmd += ["--mouse", ";".join(s["mouse"])]
    if s["shell2"]:
        cmd += ["--second-shell"]
    # Files that DOS runs left for later ones (a screen store) are seen by
    # the simulated PC as DOS saw them, on C:.
    if s["files"] or s["keep"] or any(g["keep"] for g in group[:i]):
        cmd += ["--drive", f"C={work}"]
    if s["cd"]:
        cmd += ["--cwd", "\\" + s["cd"].strip("\\")]
    if s["machine"] in ("cga",):
        cmd += ["--adapter", "cga"]
    elif s["machine"] in ("hercules",):
        cmd += ["--adapter", "mono"]
    elif s["machine"] in ("ega",):
        cmd += ["--adapter", "ega"]
    (simdir / f"{t}.RES").unlink(missing_ok=True)
    proc = subprocess.run(cmd + words, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if not (simdir / f"{t}.RES").exists():
        return [f"tlvrun did not run the scenario (exit code {proc.returncode}): {proc.stderr.strip()}"]
    res = dict(l.split("=", 1) for l in (simdir / f"{t}.RES").read_text().splitlines() if "=" in l)
    problems = []
    if res.get("stopped"):
        problems.append(f"simulated PC stopped the run: {res['stopped']}")
    sim_post = read(simdir / f"{t}.PST")
    dos_post = got["PST"]
    ds, ss = dos_post[SCREEN:], sim_post[SCREEN:]
    last_row = ds[LAYOUT["kLastRow"]]
    rows = last_row + 1 if last_row and s["machine"] not in ("cga", "hercules") else 25
    if sim_post[:rows * 160] != dos_post[:rows * 160]:
        problems.append("screen differs:\n" + describe_screen_diff(dos_post, sim_post, engine, "sim", rows))
    fields = [("cursor column", "kColumn"), ("cursor row", "kRow"), ("cursor top line", "kShapeTop"),
              ("cursor bottom line", "kShapeBottom"), ("video mode", "kMode"), ("keyboard flags", "kKbdFlags"),
              ("columns", "kColumns"), ("EGA control", "kEgaControl"), ("character height", "kCharHeight"),
              ("font information rows", "kFontLastRow"), ("DOS break checking", "kDosBreak"),
              ("printer status", "kPrinterStatus")]
    # DOSBox's BIOS fills in the row count at 0040:0084 on every machine type;
    # a real CGA or monochrome BIOS leaves it alone, as the model does.
    if s["machine"] not in ("cga", "hercules"):
        fields.append(("last row", "kLastRow"))
    for name, field in fields:
        k = LAYOUT[field]
        if ds[k] != ss[k]:
            problems.append(f"{name}: {engine} {ds[k]}, sim {ss[k]}")
    if pending_keys(ds) != pending_keys(ss):
        problems.append(f"keys left in the buffer: {engine} {pending_keys(ds)}, sim {pending_keys(ss)}")
    vector = LAYOUT["kBreakVector"]
    if got["PRE"][SCREEN + vector:SCREEN + vector + 4] != ds[vector:vector + 4]:
        problems.append(f"{engine}: the Ctrl-Break vector was not given back")
    dos_exit, sim_exit = exit_code(got["ENV"]), int(res.get("errorlevel", "-1"))
    if not s["shell2"] and dos_exit != sim_exit:
        problems.append(f"exit code: {engine} {dos_exit}, sim {sim_exit}")
    dos_vars = set_lines(got["ENV"])
    sim_vars = set_lines(read(simdir / f"{t}.ENV"))
    if dos_vars != sim_vars:
        problems.append(f"SET output: {engine} {dos_vars}\n                sim {sim_vars}")
    dos_block = [x for x in strings_in_use(got["MEB"]) if not x.startswith(b"TLVEL=")]
    sim_block = [x for x in strings_in_use(read(simdir / f"{t}.MEB")) if not x.startswith(b"TLVEL=")]
    if dos_block != sim_block:
        problems.append(f"master environment bytes: {engine} {dos_block}\n                sim {sim_block}")
    if s["screen_as"]:
        j = next((k for k, g in enumerate(group[:i]) if g["name"] == s["screen_as"]), None)
        other = read(work / f"{tag(j)}.PRE") if j is not None else None
        if other is None:
            problems.append(f"screen-as: no scenario {s['screen_as']} ran before it in this boot")
        elif other[:4000] != dos_post[:4000] or other[SCREEN + LAYOUT["kColumn"]:SCREEN + LAYOUT["kRow"] + 1] != \
                ds[LAYOUT["kColumn"]:LAYOUT["kRow"] + 1]:
            problems.append(f"{engine}: screen and cursor differ from those before {s['screen_as']}:\n" +
                            describe_screen_diff(other, dos_post, s["screen_as"], engine, 25))
    for name, text in s["expect"]:
        data = read(work / name.replace("%TAG%", t))
        seen = data.decode("latin-1").strip() if data is not None else None
        if seen != text:
            problems.append(f"{engine}: {name} holds {seen!r}, expected {text!r}")
    return problems


def cpu_check(build):
    """On an 8086 or a 286 every program prints one line and ends with exit
    code 0. DOSBox-X emulates both; its console text shows DOS output."""
    problems = []
    programs = [p.name for p in sorted((build / "dos").glob("TLV*.COM")) if p.name != "TLVTEST.COM"]
    for cpu in ("8086", "286"):
        work = build / "dostest" / f"dosboxx-cpu{cpu}"
        if work.exists():
            shutil.rmtree(work)
        work.mkdir(parents=True)
        lines = ["@ECHO OFF"]
        for i, name in enumerate(programs):
            shutil.copy(build / "dos" / name, work / name)
            lines.append(f"{name[:-4]} /SHORT")
            lines += [f"IF ERRORLEVEL 1 ECHO nonzero> E{i}.TXT", f"IF NOT ERRORLEVEL 1 ECHO zero> E{i}.TXT"]
        (work / "RUN.BAT").write_bytes(("\r\n".join(lines) + "\r\n").encode())
        console = work / "console.txt"
        dosboxx(["--cputype", cpu, "--timeout", "60", "--console", str(console), str(work)] +
                [f"E{i}.TXT" for i in range(len(programs))])
        text = console.read_text(errors="replace") if console.exists() else ""
        seen = text.count("This program requires a 386 or later processor.")
        if seen != len(programs):
            problems.append(f"{cpu}: the refusal line came {seen} times for {len(programs)} programs")
        for i, name in enumerate(programs):
            code = read(work / f"E{i}.TXT")
            if code is None or code.strip() != b"zero":
                problems.append(f"{cpu}: {name} did not end with exit code 0")
    return problems


def plain_strings(data, count, stop_at, longest):
    """FarPlainStrings as platform/platform.h words it: where the first
    string that needs a closer look starts."""
    start = 0
    while True:
        i = start
        while True:
            if i == count:
                return start
            c = data[i]
            i += 1
            if c in (0, 0x3D) or 0x61 <= c <= 0x7A:
                break
        if c == 0x3D:
            if i - 1 - start == stop_at & 0xFF and data[start] == stop_at >> 8:
                return start
            while True:
                if i == count:
                    return start
                c = data[i]
                i += 1
                if c == 0:
                    break
            if data[i - 2] == 0x3D:
                return start
        elif c != 0:
            return start
        if not 0 < i - 1 - start <= longest:
            return start
        start = i


def plain_cases(seed, n=150):
    """Environment lists of every kind, each with a count, a stopAt and a
    longest, as TLVTEST P reads them."""
    import random
    rng = random.Random(seed)
    pieces = [b"PATH", b"A", b"TLVFULL01", b"=", b"=", b"_1", b"\x84", b"C:\\DOS", b"Q" * 30, b"x", b"Ab", b"=", b"z"]
    cases = []
    for _ in range(n):
        data = b""
        for _ in range(rng.randrange(0, 8)):
            data += b"".join(rng.choice(pieces[:9 if rng.randrange(3) else 13]) for _ in range(rng.randrange(0, 5)))
            data += b"\0"
        data += b"\0" if rng.randrange(4) else b""
        count = len(data) if rng.randrange(2) else rng.randrange(0, len(data) + 1)
        stop_at = rng.choice([0, 1, 4, 9, rng.randrange(256)]) | rng.choice(b"PATQ=") << 8
        longest = rng.choice([0, 3, 10, 40, 300, rng.randrange(0x10000)])
        cases.append((count, stop_at, longest, data))
    return cases


def skip_strings(data, count, first, other):
    """FarSkipStrings as platform/platform.h words it: where the first
    string that begins with either word, is empty, has fewer than two bytes
    of the count left or runs past it starts."""
    start = 0
    while count - start >= 2:
        word = data[start] | data[start + 1] << 8
        if word in (first, other) or data[start] == 0:
            return start
        end = data.find(b"\0", start, count)
        if end < 0:
            return start
        start = end + 1
    return start


def skip_cases(seed, n=150):
    """Cases for FarSkipStrings: the lists of plain_cases, each with words
    made of the first two bytes of its strings and of others."""
    import random
    rng = random.Random(seed)
    cases = []
    for count, _, _, data in plain_cases(seed, n):
        data += b"\0\0"  # every word read lies in the case
        words = [data[i] | data[i + 1] << 8 for i in range(len(data) - 1)] + [0x4554, 0x4D54, 0x3D41, 0]
        cases.append((count, rng.choice(words), rng.choice(words), data))
    return cases


def walk_check(engine, build, op, cases, rule, what):
    """One of the DOS build's string walks, on the real CPU, against the
    rules: TLVTEST `op` answers each case."""
    work = build / "dostest" / f"{engine}-walk-{op}"
    if work.exists():
        shutil.rmtree(work)
    work.mkdir(parents=True)
    shutil.copy(build / "dos" / "TLVTEST.COM", work / "TLVTEST.COM")
    (work / "P.IN").write_bytes(b"".join(a.to_bytes(2, "little") + b.to_bytes(2, "little") + c.to_bytes(2, "little") +
                                         len(data).to_bytes(2, "little") + data for a, b, c, data in cases))
    (work / "RUN.BAT").write_bytes(f"@ECHO OFF\r\nTLVTEST {op} P.IN P.OUT\r\n".encode())
    if engine == "dosbox":
        run_dosbox(work, "svga_s3")
    else:
        dosboxx(["--timeout", "60", str(work), "P.OUT"])
    got = read(work / "P.OUT") or b""
    answers = [int.from_bytes(got[i:i + 2], "little") for i in range(0, len(got), 2)]
    if len(answers) != len(cases):
        return [f"{engine} {what}: {len(answers)} answers for {len(cases)} cases"]
    return [f"{engine} {what}: case {i} ({case[3]!r}, {case[0]}, {case[1]}, {case[2]}): "
            f"{a}, not {rule(case[3], *case[:3])}"
            for i, (case, a) in enumerate(zip(cases, answers)) if a != rule(case[3], *case[:3])][:10]


def plain_check(engine, build):
    """FarPlainStrings and FarSkipStrings of the DOS build against the
    rules."""
    return (walk_check(engine, build, "P", plain_cases(17), plain_strings, "FarPlainStrings") +
            walk_check(engine, build, "E", skip_cases(18), skip_strings, "FarSkipStrings"))


def timing_check(engine, build, strict, programs=None):
    """The calibrated wait and the cost of a run (tests/dos/costs.py), at
    two speeds."""
    ticks = {}
    for cycles in (costs.SLOW, costs.FAST):
        work = build / "dostest" / f"{engine}-timing-{cycles}"
        if work.exists():
            shutil.rmtree(work)
        work.mkdir(parents=True)
        for name in ("TLVTEST.COM", "TLVSCR.COM", "TLVFILE.COM", "TLVSYS.COM"):
            if (build / "dos" / name).exists():
                shutil.copy(build / "dos" / name, work / name)
            if programs and (programs / name).exists():
                shutil.copy(programs / name, work / name)
        (work / "RUN.BAT").write_bytes(costs.batch(cycles, engine))
        if engine == "dosbox":
            run_dosbox(work, "svga_s3", cycles)
        else:
            dosboxx(["--timeout", "300", "--cycles", str(cycles), str(work), "T.TXT"])
        data = read(work / "T.TXT")
        ticks[cycles] = costs.readings(data) if data else []
    return costs.evaluate(engine, ticks[costs.SLOW], ticks[costs.FAST], strict)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--engine", default="all", choices=["dosbox", "dosboxx", "all"])
    ap.add_argument("--build", default=str(ROOT / "build"))
    ap.add_argument("--only", metavar="NAME")
    ap.add_argument("--programs", metavar="DIR", help="run the .COM files of DIR (an unpacked release)")
    ap.add_argument("--lint", action="store_true")
    ap.add_argument("--strict-costs", action="store_true", help="a cost over its budget fails the check")
    ap.add_argument("--costs", action="store_true", help="only the timing and the cost report")
    args = ap.parse_args()
    if args.lint:
        return lint(SCENARIOS)
    build = pathlib.Path(args.build)
    simexe = build / "host" / "tlvrun"
    scenarios = [] if args.costs else parse_scenarios(SCENARIOS)
    if args.only:
        chosen = [s for s in scenarios if fnmatch.fnmatch(s["name"], args.only)]
        if not chosen:
            sys.exit(f"no scenario {args.only} in {SCENARIOS.relative_to(ROOT)}")
        # A scenario that compares with an earlier one needs it in its boot.
        wanted = {s["name"] for s in chosen} | {s["screen_as"] for s in chosen if s["screen_as"]}
        scenarios = [s for s in scenarios if s["name"] in wanted]
    engines = ["dosbox", "dosboxx"] if args.engine == "all" else [args.engine]
    failures, count = 0, 0
    programs = pathlib.Path(args.programs) if args.programs else None
    for engine in engines:
        groups = {}
        for s in scenarios:
            if s["engines"] and engine not in s["engines"]:
                continue
            if engine == "dosboxx" and s["machine"] != "svga_s3":
                continue
            # The WebAssembly DOSBox-X now and then dies inside a long
            # session: it boots once per scenario file, so that a session
            # started again repeats little. A file's scenarios stay in one
            # boot, as those that leave a file for a later one need.
            key = (s["machine"], pathlib.Path(s["where"].split(":")[0]).stem if engine == "dosboxx" else "")
            groups.setdefault(key, []).append(s)
        for (machine, part), whole in groups.items():
            for work, group in boots(engine, machine, part, whole, build, programs):
                for i, s in enumerate(group):
                    count += 1
                    problems = compare(engine, i, s, work, simexe, group)
                    if problems:
                        failures += 1
                        print(f"  FAIL {s['name']}")
                        for p in problems:
                            print("    " + p)
                    else:
                        print(f"  ok   {s['name']}")
    for engine in ([] if args.only or args.costs else engines):
        problems = plain_check(engine, build)
        count += 1
        print(f"{engine} FarPlainStrings and FarSkipStrings: " + ("ok" if not problems else "FAIL"))
        failures += 1 if problems else 0
        for p in problems:
            print("    " + p)
    for engine in ([] if args.only else engines):
        problems, figures = timing_check(engine, build, args.strict_costs, programs)
        count += 1
        print(f"{engine} timing: " + ("ok" if not problems else "FAIL"))
        for f in figures:
            print("    " + f)
        failures += 1 if problems else 0
        for p in problems:
            print("    " + p)
    if "dosboxx" in engines and not args.only and not args.costs:
        problems = cpu_check(build)
        count += 1
        print("dosboxx (8086 and 286): " + ("ok" if not problems else "FAIL"))
        failures += 1 if problems else 0
        for p in problems:
            print("    " + p)
    print(f"{count - failures} of {count} scenario runs agree")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
