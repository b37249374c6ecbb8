#!/usr/bin/env python3
"""Where the time of a run goes, in emulated time under a real DOS.

Copies the tree to build/probe/src, puts timer marks into the copy at the
points of MARKS below, links tools/probe/probe.cpp into its DOS build and
runs a command line there at fixed cycles; then prints, for each run, the
time between each mark and the one before it. The tree itself is never
changed, and no normal build carries a mark.

    tools/probe/probe.py [--engine dosbox|dosboxx] [--cycles N] [--runs N]
                         [--mark NAME] TLVFILE CURRENTDRIVE

A mark reads PIT channel 0 (in mode 3, two counts a clock of 0.838 us) and
costs some thirty instructions and three port reads itself, about 12 us at
3,000 cycles: small beside what it measures, but not nothing. A mark whose
text is no longer in the sources is reported by name; adjust MARKS then.
`--mark NAME` adds the optional marks of a group (see OPTIONAL)."""
import argparse
import pathlib
import shutil
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
WORK = ROOT / "build/probe"
CLOCK_US = 1e6 / 1193182

# file, the text the mark goes after, and its label: the label names the
# interval that ends at the mark ("end": the command, or what is left of it
# after the last mark inside it). Labels are single words.
MARKS = [
    ("common/program.cpp", "void ProgramStart() {\n", "begin"),
    ("common/program.cpp", "  RuntimeStart();\n", "RuntimeStart"),
    ("common/program.cpp", "  ConsoleStart();\n", "ConsoleStart"),
    ("common/program.cpp", "  ScreenStart();\n", "ScreenStart"),
    ("common/program.cpp", "  ClockStart();\n", "ClockStart"),
    ("common/program.cpp", "  CalibrateDelay();\n", "CalibrateDelay"),
    ("common/program.cpp", "  MouseStart();\n", "MouseStart"),
    ("common/program.cpp", "  PopupStart();\n", "PopupStart"),
    ("common/program.cpp", "  PickListStart();\n", "PickListStart"),
    ("common/program.cpp", "  CommandLineStart();\n", "CommandLineStart"),
    ("common/program.cpp", "    uint8_t words = uint8_t(ParamCount() - 1);\n", "dispatch"),
    ("platform/runtime.cpp", 'extern "C" void EndProgram(uint8_t code) {\n', "end"),
]
OPTIONAL = {
    # The direct path of BOX, SBOX and FILL.
    "paint": [
        ("toolkit/console_paint.cpp", "  if (x1 < 1 || x1 > x2 || x2 > W.columns || y1 < 1 || y1 > y2 || y2 > W.rows) return false;\n", "checks"),
        ("toolkit/console_paint.cpp", "  CheckBreak();\n", "count"),
        ("toolkit/console_paint.cpp", "W.rows, W.scrolls);\n", "shift"),
        ("toolkit/console_paint.cpp",
         "    StoreBlocks(x1, y1, x2, y2, p);\n  else\n    Walk(x1, y1, x2, y2, p);\n", "store"),
    ],
    # BOX: its words' checks, then the box.
    "params": [
        ("screen/box_commands.cpp", "  CheckParams(kBoxChecks, v);\n", "checked"),
    ],
    # SBOX: the box, then its shadow's column and row.
    "shadow": [
        ("screen/box_commands.cpp", "  ConsoleBox(v, uint8_t(v[4]), v[6]);\n", "box"),
        ("screen/box_commands.cpp", "  block.ch[0] = '\\xDB';\n", "colour"),
        ("screen/box_commands.cpp", "    PaintColumnCells(uint8_t(x2 + 1), uint8_t(y1 + 1), y2, '\\xDB');\n", "column"),
        ("screen/box_commands.cpp", "  ConsoleWriteAt(uint8_t(x1 + 1), uint8_t(y2 + 1), block, int16_t(x2 - x1 + 1));\n", "row"),
        ("toolkit/console.cpp", "  if (++row < Rows) return;\n", "rowdown"),
    ],
    # SAVESCREEN and RESTORESCREEN.
    "screenstore": [
        ("screen/screen_store.cpp", "  FarRead(ScreenCells(), cells, kScreenBytes);\n", "screen"),
        ("screen/screen_store.cpp", "  Buffer().checksum = Checksum();\n", "checksum"),
        ("screen/screen_store.cpp", "  Text fresh = NewStorePath(kept);\n", "path"),
        ("screen/screen_store.cpp", "  if (!DosCreate(fresh, handle)) return;\n", "create"),
        ("screen/screen_store.cpp", "  bool written = WriteAll(handle);\n", "write"),
        ("screen/screen_store.cpp", "  if (!DosRename(fresh, kept)) DosDelete(fresh);\n", "rename"),
        ("screen/screen_store.cpp", "  DosDelete(kept);  // there may be none yet\n", "delete"),
        ("screen/screen_store.cpp", "  good = ReadAll(handle) && ChecksOut();\n", "read"),
    ],
    # Inside the rebuild: the runs and the strings looked at one by one.
    "rebuild": [
        ("common/masterenv.cpp", "FarPlainStrings(FarPtr{env, next}, uint16_t(0xFFFF - next), stopAt, longest);\n", "run"),
        ("common/masterenv.cpp", "    next = uint16_t(next + run);\n", "copy"),
        ("common/masterenv.cpp", "    if (!NextString(env, next, s)) break;\n", "string"),
        ("common/masterenv.cpp", "    bool named = NamedAs(env, s, name);\n", "named"),
        ("common/masterenv.cpp", "    if (!room.Fits(named || plain ? s.length - 1 : s.length)) return -1;\n", "fits"),
        ("common/masterenv.cpp", "        w.PutAssignment(name, value);\n", "replaced"),
    ],
    # The store's fixed steps, one by one.
    "storefine": [
        ("common/masterenv.cpp", "  if (!FindShellPrefix(shell)) return block;\n", "shell"),
        ("common/masterenv.cpp", "  uint16_t version = uint16_t(r.al * 100 + r.ah);\n", "version"),
        ("common/masterenv.cpp", "  int32_t free = room.size - room.used - 4;\n", "into"),
        ("common/masterenv.cpp", "  if (!found && value.len != 0) w.PutAssignment(name, value);\n", "assign"),
        ("common/masterenv.cpp", "  w.Put(\"\\0\", w.count == 0 ? 2 : 1);\n", "zeros"),
        ("common/masterenv.cpp", "  FarWrite(FarPtr{block.segment, 0}, out.window, uint16_t(bytes));\n", "written"),
        ("common/masterenv.cpp", "  Store(name, *stored);\n", "stored"),
    ],
    # Inside the start-up's costlier steps: the console's mode and adapter,
    # its rows and its colour; the delay calibration's timer step and each
    # of its readings.
    "start": [
        ("toolkit/console.cpp", "  VideoStart(mode);\n", "display"),
        ("toolkit/console.cpp", "  ConsoleTakeScreen();\n", "rows"),
        ("toolkit/console.cpp", "  StartColor = Color;\n", "color"),
        ("platform/dos/delay.cpp", "  uint8_t step = PitStep();\n", "step"),
        ("platform/dos/delay.cpp", "    uint16_t elapsed = TimePasses(saved, uint16_t(passes));\n", "reading"),
    ],
    # The answering commands: the handler's own work up to the store's
    # entry (StoreAnswer, then Store) and GETFATTRIB's steps, a DOS request
    # or two each.
    "answer": [
        ("common/masterenv.cpp", "void StoreAnswer(const char* prefix, const Text& value) {\n", "handler"),
        ("file/dos_files.cpp", "  if (!DosFindFirstInPlace(name, attr::kAll)) return words;\n", "findfirst"),
        ("file/dos_files.cpp", "  PutCurrentDrive(path.ch);\n", "drive"),
        ("file/dos_files.cpp", "  uint8_t n = uint8_t(2 + PutCurrentDirectory(path.ch + 2));\n", "directory"),
        ("file/dos_files.cpp", "  path.len = uint8_t(n + length);\n", "name"),
        ("file/dos_files.cpp", "  if (!DosGetAttributes(path, attr)) attr = 0;\n", "getattr"),
        ("system/date_commands.cpp", "  uint8_t part = uint8_t(CheckParam(kSplitDateCheck));\n", "check"),
        ("system/date_commands.cpp", "  DosDate today = TodayDate();\n", "date"),
    ],
    "store": [
        ("common/masterenv.cpp", "uint8_t Store(const Text& name, const Text& value) {\n", "command"),
        ("common/masterenv.cpp", "  MasterBlock block = FindMasterEnv();\n", "FindMasterEnv"),
        ("common/masterenv.cpp", "  Room room{block.size, UsedBytes(block, false)};\n", "UsedAtMost"),
        ("common/masterenv.cpp", "    bytes = Rebuild(env, name, value, room, out);\n", "Rebuild"),
    ],
}


def insert_marks(src, marks):
    missing = []
    for path, anchor, label in marks:
        p = src / path
        text = p.read_text()
        if anchor not in text:
            missing.append(f"{path}: {anchor.strip()}")
            continue
        head = 'extern "C" void ProbeMark(const char*);\nextern "C" void ProbeReport();\n'
        if not text.startswith(head):
            text = head + text
        call = f'ProbeMark("{label}");'
        if label == "end":
            call += " ProbeReport();"
        text = text.replace(anchor, anchor + "  " + call + "\n", 1)
        p.write_text(text)
    if missing:
        sys.exit("marks whose text is not in the sources:\n  " + "\n  ".join(missing))


def copy_tree(src):
    if src.exists():
        shutil.rmtree(src)
    files = subprocess.run(["git", "ls-files", "-co", "--exclude-standard"], cwd=ROOT, check=True,
                           capture_output=True, text=True).stdout.split("\n")
    for name in files:
        if not name or name.startswith("build/") or "node_modules" in name or not (ROOT / name).is_file():
            continue
        (src / name).parent.mkdir(parents=True, exist_ok=True)
        shutil.copy2(ROOT / name, src / name)
    shutil.copy2(ROOT / "tools/probe/probe.cpp", src / "platform/dos/probe.cpp")


def run(engine, cycles, work):
    if engine == "dosboxx":
        subprocess.run(["node", str(ROOT / "tools/dosboxx/run.js"), "--cycles", str(cycles), str(work), "P.TXT"],
                       check=True, capture_output=True)
        return
    conf = work / "dosbox.conf"
    conf.write_text(f"[sdl]\noutput=surface\n[dosbox]\nmachine=svga_s3\n[cpu]\ncore=normal\n"
                    f"cycles=fixed {cycles}\n[mixer]\nnosound=true\n[autoexec]\nmount c \"{work}\"\nc:\n"
                    "CALL RUN.BAT\nexit\n")
    env = {"SDL_VIDEODRIVER": "dummy", "SDL_AUDIODRIVER": "dummy", "PATH": "/usr/bin:/bin"}
    subprocess.run(["timeout", "120", "dosbox", "-conf", str(conf), "-exit"], env=env, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    conf.unlink()


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--engine", default="dosbox", choices=["dosbox", "dosboxx"])
    ap.add_argument("--cycles", type=int, default=3000)
    ap.add_argument("--runs", type=int, default=2, help="runs of the command, one after the other")
    ap.add_argument("--mark", action="append", default=[], choices=sorted(OPTIONAL))
    ap.add_argument("program")
    ap.add_argument("words", nargs="*")
    args = ap.parse_args()
    program = args.program.upper()

    src = WORK / "src"
    copy_tree(src)
    insert_marks(src, MARKS + [m for group in args.mark for m in OPTIONAL[group]])
    subprocess.run(["make", "-s", "-f", "tools/dos.mk", f"build/dos/{program}.COM"], cwd=src, check=True,
                   stdout=subprocess.DEVNULL)
    work = WORK / "run"
    if work.exists():
        shutil.rmtree(work)
    work.mkdir(parents=True)
    shutil.copy2(src / f"build/dos/{program}.COM", work)
    line = " ".join([program] + args.words)
    (work / "RUN.BAT").write_bytes(("@ECHO OFF\r\n" + f"{line} >> P.TXT\r\n" * args.runs).encode())
    run(args.engine, args.cycles, work)

    print(f"{line} under {args.engine} at {args.cycles} cycles, microseconds since the mark before:")
    runs = [r.split() for r in (work / "P.TXT").read_text(errors="replace").splitlines() if r.strip()]
    for i, words in enumerate(runs, 1):
        pairs = [(words[k], int(words[k + 1])) for k in range(0, len(words) - 1, 2)]
        total = sum(c for _, c in pairs)
        print(f"run {i}: " + "  ".join(f"{label} {c / 2 * CLOCK_US:.0f}" for label, c in pairs) +
              f"  | total {total / 2 * CLOCK_US:.0f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
