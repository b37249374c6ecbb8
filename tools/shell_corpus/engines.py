"""Running the corpus's cases: under DOSBox and DOSBox-X in one boot for
many cases (drive C: mounted again on each case's copy, the runner's own
files on D:), and under tlvbatch with --save-drive. Each run gives a
Result: the screen rows, the cursor, the files on drive C:, the master
environment and ERRORLEVEL."""
import dataclasses
import os
import pathlib
import shutil
import subprocess
import sys
import time

from cases import ROOT, drive_files

sys.path.insert(0, str(ROOT / "tests/dos"))
import check  # noqa: E402  the real-DOS check's DOSBox runners and snapshot layout

DATE, TIME = ("2026", "12", "20"), ("12", "0", "0")
# The stamp every file of a case starts with, so that a listing agrees.
STAMP = time.mktime((2026, 12, 20, 12, 0, 0, 0, 0, -1))
# What tlvbatch starts with when no engine ran first (--engine tlvbatch):
# DOSBox's own strings, and the runner's drive in PATH.
DOSBOX_START = ["PATH=Z:\\;D:\\", "COMSPEC=Z:\\COMMAND.COM", "BLASTER=A220 I7 D1 H5 T6"]


@dataclasses.dataclass
class Result:
    rows: list = None  # 25 strings, blanks at the ends dropped
    cursor: tuple = None  # column, row from 0
    files: dict = None  # "SUB\\X.TXT" -> bytes; "SUB\\" -> None for a folder
    env: list = None  # "NAME=value" in block order
    errorlevel: int = None
    keys_left: int = 0
    start_env: list = None  # what the engine had before the case
    start_bytes: int = 0  # the size of its environment block
    problem: str = ""  # the run did not give a result


def screen_of(post):
    rows = [bytes(post[r * 160:(r + 1) * 160:2]).decode("cp437").rstrip() for r in range(25)]
    state = post[check.SCREEN:]
    return rows, (state[check.LAYOUT["kColumn"]], state[check.LAYOUT["kRow"]]), check.pending_keys(state)


def files_of(folder):
    out = {}
    for p in sorted(pathlib.Path(folder).rglob("*")):
        rel = str(p.relative_to(folder)).replace("/", "\\").upper()
        out[rel + "\\" if p.is_dir() else rel] = None if p.is_dir() else p.read_bytes()
    return out


def copy_case(case, target):
    target.mkdir(parents=True)
    for rel, src in drive_files(case.folder):
        dst = target / rel
        dst.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(src, dst)
    for p in sorted(target.rglob("*"), reverse=True):
        os.utime(p, (STAMP, STAMP))


def tag(i):
    return f"N{i:02d}"


def key_words(tlvbatch, keys):
    """The BIOS words of a key list, by tlvbatch's own table."""
    if not keys:
        return []
    proc = subprocess.run([str(tlvbatch), "--print-keys", "--keys", keys], capture_output=True, text=True)
    if proc.returncode != 0:
        raise ValueError(proc.stderr.strip())
    return proc.stdout.split()


def driver(cases, base, sep, tlvbatch):
    """D:\\DRIVE.BAT: each case on a fresh drive C:, its start state and
    its end state written to D:. `base` is the work folder as the engine's
    MOUNT names it, `sep` the separator of its paths."""
    out = ["@ECHO OFF", "SET PATH=%PATH%;D:\\"]
    for i, case in enumerate(cases):
        t = tag(i)
        words = key_words(tlvbatch, case.keys)
        if len(words) > 15:
            raise ValueError(f"{case.name}: {len(words)} keys; the BIOS buffer holds 15")
        run = ("COMMAND /C RUN.BAT" if case.start_command else "CALL RUN.BAT") + "".join(" " + a for a in case.args)
        out += ["D:", "MOUNT -U C > NUL", f'MOUNT C "{base}{sep}CASES{sep}{t}" > NUL', "C:",
                # A mount that failed would leave the work folder, or no
                # drive, where the case should be: RUN.BAT would then be
                # this folder's and start all over again.
                "IF EXIST C:\\DRIVE.BAT GOTO broken", "IF NOT EXIST C:\\RUN.BAT GOTO broken", "CD \\",
                "D:\\TLVTEST D " + " ".join(DATE), "D:\\TLVTEST T " + " ".join(TIME), "CLS",
                f"D:\\TLVTEST M D:\\{t}.MEA"]
        if words:
            out.append("D:\\TLVTEST K " + " ".join(words))
        out += [run, "@ECHO OFF"]
        # ERRORLEVEL n holds for every n up to the code: the one n that
        # holds where n+1 does not is written, and nothing else changes.
        # The shell opens a line's redirection before it looks at the IF,
        # so each line appends: those that do not hold add nothing.
        out += [f"IF ERRORLEVEL {n} IF NOT ERRORLEVEL {n + 1} ECHO {n}>> D:\\{t}.ERR" for n in range(255)]
        out += [f"IF ERRORLEVEL 255 ECHO 255>> D:\\{t}.ERR", f"D:\\TLVTEST S D:\\{t}.PST", f"D:\\TLVTEST M D:\\{t}.MEB"]
    out += ["GOTO end", ":broken", "ECHO drive C: could not be mounted on a case> D:\\BROKEN.TXT", ":end", "D:",
            "MOUNT -U C > NUL", f'MOUNT C "{base}" > NUL', ""]
    return "\r\n".join(out)


def outputs(cases):
    names = []
    for i in range(len(cases)):
        names += [f"{tag(i)}.{e}" for e in ("MEA", "ERR", "PST", "MEB")] + [f"CASES/{tag(i)}/"]
    return names


def prepare(work, cases, build, base, sep):
    if work.exists():
        shutil.rmtree(work)
    work.mkdir(parents=True)
    for com in (build / "dos").glob("*.COM"):
        shutil.copy(com, work / com.name)
    for i, case in enumerate(cases):
        copy_case(case, work / "CASES" / tag(i))
    (work / "DRIVE.BAT").write_bytes(driver(cases, base, sep, build / "host" / "tlvbatch").encode("latin-1"))
    # The engines start RUN.BAT on C:, the work folder: it moves to D: and
    # leaves C: as it found it for the rest of this file.
    (work / "RUN.BAT").write_bytes(f'@ECHO OFF\r\nMOUNT D "{base}" > NUL\r\nD:\r\nCALL D:\\DRIVE.BAT\r\n'.encode())


def run_engine(engine, cases, build, part=0):
    """One boot for `cases`; a Result for each. `part` tells the boots of
    one engine apart."""
    work = build / "shellcorpus" / f"{engine}{part}"
    if engine == "dosbox":
        prepare(work, cases, build, str(work), "/")
        try:
            check.run_dosbox(work, check.DEFAULT_MACHINE)
        except SystemExit:
            raise ValueError("DOSBox did not get through the cases: one waits for ever (a key it does not get?); "
                             "run them one at a time with --only")
    else:
        # The WebAssembly DOSBox-X now and then stops early in a session
        # that still ends without an error: a boot that brings back not
        # even the first case's results is started again, twice at most.
        for attempt in range(3):
            prepare(work, cases, build, ".", "\\")
            listing = work.parent / f"{work.name}.lst"
            listing.write_text("\n".join(outputs(cases)) + "\n")
            check.dosboxx(["--engine", "dosboxx", "--timeout", "90", str(work), "@" + str(listing)])
            if (work / f"{tag(0)}.MEA").exists() or (work / "BROKEN.TXT").exists():
                break
            print(f"  (DOSBox-X brought back no case, attempt {attempt + 1}; starting it again)")
    if (work / "BROKEN.TXT").exists():
        raise ValueError(f"{engine}: " + (work / "BROKEN.TXT").read_text().strip())
    results = []
    for i in range(len(cases)):
        t = tag(i)
        got = {e: check.read(work / f"{t}.{e}") for e in ("MEA", "ERR", "PST", "MEB")}
        missing = [e for e, v in got.items() if v is None]
        if missing:
            results.append(Result(problem=f"{engine} wrote no {', '.join(missing)}: the case did not end"))
            continue
        rows, cursor, left = screen_of(got["PST"])
        results.append(Result(rows, cursor, files_of(work / "CASES" / t),
                              [s.decode("latin-1") for s in check.strings_in_use(got["MEB"])],
                              int(got["ERR"].decode().strip()), left,
                              [s.decode("latin-1") for s in check.strings_in_use(got["MEA"])], len(got["MEA"])))
    return results


def run_tlvbatch(case, build, folder, start_env, env_bytes):
    """The case under tlvbatch, from the strings an engine started with."""
    if folder.exists():
        shutil.rmtree(folder)
    copy_case(case, folder / "C")
    d = folder / "D"
    d.mkdir()
    for com in (build / "dos").glob("TLV*.COM"):
        shutil.copy(com, d / com.name)
    cmd = [str(build / "host" / "tlvbatch"), "--headless", "--date", "-".join(DATE), "--time", "12:00:00",
           "--post", str(folder / "POST"), "--env-out", str(folder / "ENV"), "--result", str(folder / "RESULT"),
           "--save-drive", f"C={folder / 'AFTER'}", "--drive", f"D={d}"]
    if env_bytes:
        cmd += ["--env-bytes", str(env_bytes)]
    for s in start_env:
        cmd += ["--set", s]
    if case.keys:
        cmd += ["--keys", case.keys]
    proc = subprocess.run(cmd + [str(folder / "C" / "RUN.BAT")] + case.args, capture_output=True, text=True)
    if proc.returncode not in (0,):
        return Result(problem=f"tlvbatch ended with {proc.returncode}: {proc.stderr.strip()}")
    rows, cursor, _ = screen_of((folder / "POST").read_bytes())
    result = dict(l.split("=", 1) for l in (folder / "RESULT").read_text().splitlines() if "=" in l)
    return Result(rows, cursor, files_of(folder / "AFTER"),
                  (folder / "ENV").read_text(encoding="latin-1").splitlines(), int(result["errorlevel"]))
