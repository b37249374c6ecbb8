#!/usr/bin/env python3
"""The shell corpus (tests/shell/, its format in tests/shell/README.md):
each case under DOSBox, DOSBox-X and tlvbatch, compared.

    tools/shell_corpus/run.py [--engine dosbox|dosboxx|tlvbatch|all] [--only PATTERN] [--build DIR]
    tools/shell_corpus/run.py --lint          read the cases only
    tools/shell_corpus/run.py --differences   list every known difference, by engine

Under each engine all its cases run in one boot (DOSBox-X: a boot for a
dozen, since a long session of the WebAssembly build dies now and then);
tlvbatch then runs each case from the environment that engine started it
with, and the two must leave the same screen, files on drive C:, master
environment and ERRORLEVEL, but for the case's `differs` rows. tlvbatch is
also held to the case's own expectations. `--engine tlvbatch` boots no
emulator and checks those expectations only.
"""
import argparse
import concurrent.futures
import fnmatch
import pathlib
import sys

import cases as corpus
import engines

DOSBOXX_BOOT = 12


def screen_problems(case, engine, mine, theirs):
    if case.whole_waiver(engine, "screen"):
        return []
    rows = list(theirs.rows)
    out = []
    for w in case.waived(engine, "screen"):
        # A row that no longer meets its text would hide nothing and only
        # mislead: the engine's departure is not what the row says.
        if not any(w.words[0] in r for r in rows):
            out.append(f'differs {engine} screen "{w.words[0]}": {engine} shows no such text')
        rows = [r.replace(w.words[0], w.words[1]) for r in rows]
    for n, (a, b) in enumerate(zip(rows, mine.rows), 1):
        if a != b:
            out.append(f"screen row {n}:\n      {engine:9}|{a}|\n      tlvbatch |{b}|")
    if not out and not case.waived(engine, "screen") and theirs.cursor != mine.cursor:
        out.append(f"cursor (column, row from 0): {engine} {theirs.cursor}, tlvbatch {mine.cursor}")
    return out


def named(case, engine, aspect):
    return {n.upper() for w in case.waived(engine, aspect) for n in w.words}


def files_problems(case, engine, mine, theirs):
    if case.whole_waiver(engine, "files"):
        return []
    skip = named(case, engine, "files")
    a = {k: v for k, v in theirs.files.items() if k not in skip}
    b = {k: v for k, v in mine.files.items() if k not in skip}
    out = [f"file {k}: only under {engine}" for k in sorted(a.keys() - b.keys())]
    out += [f"file {k}: only under tlvbatch" for k in sorted(b.keys() - a.keys())]
    out += [f"file {k}:\n      {engine:9}{a[k]!r}\n      tlvbatch {b[k]!r}" for k in sorted(a.keys() & b.keys())
            if a[k] != b[k]]
    return out


def env_view(case, engine, strings):
    skip = named(case, engine, "env")
    keep = [s for s in strings if s.split("=", 1)[0] not in skip]
    return keep if case.env_names is None else [s for s in keep if s.split("=", 1)[0] in case.env_names]


def compare(case, engine, theirs, mine):
    if theirs.problem or mine.problem:
        return [p for p in (theirs.problem, mine.problem) if p]
    out = screen_problems(case, engine, mine, theirs) + files_problems(case, engine, mine, theirs)
    if not case.start_command and not case.whole_waiver(engine, "env"):
        a, b = env_view(case, engine, theirs.env), env_view(case, engine, mine.env)
        if a != b:
            out.append(f"environment:\n      {engine:9}{a}\n      tlvbatch {b}")
    if not case.whole_waiver(engine, "errorlevel") and theirs.errorlevel != mine.errorlevel:
        out.append(f"errorlevel: {engine} {theirs.errorlevel}, tlvbatch {mine.errorlevel}")
    if theirs.keys_left:
        out.append(f"{engine} left {theirs.keys_left} keys unread: the case's keys are more than it reads")
    return out


def expectation_problems(case, who, r, engine=None):
    """The case's own expectations against one run (tlvbatch's, or an
    engine's where no `differs` row waives that aspect)."""
    def applies(aspect):
        return engine is None or not case.whole_waiver(engine, aspect)
    if r.problem:
        return [r.problem]
    out = []
    if case.screen is not None and applies("screen") and not case.waived(engine, "screen"):
        want = (case.screen + [""] * 25)[:25]
        out += [f"screen row {n} ({who}) is |{a}|, screen.txt has |{b}|"
                for n, (a, b) in enumerate(zip(r.rows, want), 1) if a != b]
    if case.expect_errorlevel is not None and applies("errorlevel") and r.errorlevel != case.expect_errorlevel:
        out.append(f"errorlevel ({who}) is {r.errorlevel}, expected {case.expect_errorlevel}")
    if applies("env") and not (engine and case.start_command):
        got = dict(s.split("=", 1) for s in r.env if "=" in s)
        out += [f"{name} ({who}) is {got.get(name, '')!r}, expected {value!r}" for name, value in case.expect_env
                if got.get(name, "") != value]
    if applies("files"):
        # A file a `differs ENGINE files "PATH"` row leaves out is not held
        # to its expectation for that engine either.
        left_out = {w.words[0].upper().replace("/", "\\") for w in case.waived(engine, "files") if w.words}
        for path, data in case.expect_files:
            if path in left_out:
                continue
            if r.files.get(path) != data:
                out.append(f"file {path} ({who}) holds {r.files.get(path)!r}, expected {data!r}")
    return out


def run(chosen, which, build):
    """{case name: [problems]} for the chosen cases and engines."""
    problems = {c.name: [] for c in chosen}
    booted = {}
    engine_list = [e for e in corpus.ENGINES if which in (e, "all")]
    with concurrent.futures.ThreadPoolExecutor(4) as pool:
        boots = []
        for engine in engine_list:
            group = [c for c in chosen if engine in c.engines]
            size = DOSBOXX_BOOT if engine == "dosboxx" else len(group)
            for k in range(0, len(group), max(size, 1)):
                part = group[k:k + size]
                boots.append((engine, part, pool.submit(engines.run_engine, engine, part, build, k // max(size, 1))))
        for engine, part, future in boots:
            for case, result in zip(part, future.result()):
                booted[(case.name, engine)] = result
        jobs = []
        for case in chosen:
            runs = [(e, booted[(case.name, e)]) for e in engine_list if (case.name, e) in booted] or [(None, None)]
            for engine, theirs in runs:
                start = theirs.start_env if theirs and not theirs.problem else engines.DOSBOX_START
                size = theirs.start_bytes if theirs and not theirs.problem else 0
                folder = build / "shellcorpus" / "tlvbatch" / (engine or "alone") / case.name
                jobs.append((case, engine, theirs, pool.submit(engines.run_tlvbatch, case, build, folder, start, size)))
        for case, engine, theirs, future in jobs:
            mine = future.result()
            label = f"tlvbatch from {engine}'s start" if engine else "tlvbatch"
            problems[case.name] += [f"{label}: {p}" for p in expectation_problems(case, label, mine)]
            if engine:
                problems[case.name] += [f"{engine}: {p}" for p in compare(case, engine, theirs, mine)]
                problems[case.name] += [f"{engine}: {p}" for p in expectation_problems(case, engine, theirs, engine)]
    return problems


def differences(chosen):
    for engine in corpus.ENGINES:
        print(f"{engine}:")
        for c in chosen:
            for w in c.waivers:
                if w.engine == engine:
                    what = w.aspect + "".join(f' "{x}"' for x in w.words)
                    print(f"  {c.name}: {what}: {w.why}")


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--engine", default="all", choices=["dosbox", "dosboxx", "tlvbatch", "all"])
    ap.add_argument("--build", default=str(corpus.ROOT / "build"))
    ap.add_argument("--only", metavar="PATTERN")
    ap.add_argument("--lint", action="store_true")
    ap.add_argument("--differences", action="store_true")
    args = ap.parse_args()
    try:
        every = corpus.read_corpus()
    except ValueError as e:
        sys.exit(f"run.py: {e}")
    chosen = [c for c in every if not args.only or fnmatch.fnmatch(c.name, args.only)]
    if not chosen:
        sys.exit(f"run.py: no case {args.only} in tests/shell")
    if args.lint:
        print(f"{len(chosen)} cases read")
        return 0
    if args.differences:
        differences(chosen)
        return 0
    try:
        problems = run(chosen, args.engine, pathlib.Path(args.build))
    except ValueError as e:
        sys.exit(f"run.py: {e}")
    for name, found in problems.items():
        print(("FAIL " if found else "ok   ") + name)
        for p in found:
            print("    " + p)
    failed = sum(bool(p) for p in problems.values())
    print(f"{len(problems) - failed} of {len(problems)} cases agree")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
