#!/bin/sh
# The shell's speed, in figures: tlvbatch built optimised (build/bench:
# -O2, no sanitizers) runs, headless,
#   - a batch file that does nothing (the start-up every run pays),
#   - a loop of SET, IF and GOTO for 100,000 lines (stopped by --max-lines
#     at exactly that count),
#   - DIR of a folder of 1,000 files and FOR over them,
# each the best of five runs. It prints the figures and the aims beside
# them; it is not a test and does not fail on a slow figure. A command the
# shell does not have yet is reported as "not built yet".
#
#   tools/bench.sh [--runs N]
set -eu
cd "$(dirname "$0")/.."
runs=5
if [ "${1:-}" = "--runs" ]; then runs=$2; fi
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" -DTLV_SANITIZE=OFF \
  >build/bench.log 2>&1 || { cat build/bench.log; exit 1; }
cmake --build build/bench --target tlvbatch -j"${TLV_JOBS:-4}" >>build/bench.log 2>&1 || { tail -40 build/bench.log; exit 1; }
exec python3 - "$runs" <<'EOF'
import pathlib, subprocess, sys, tempfile, time

runs = int(sys.argv[1])
tlvbatch = str(pathlib.Path("build/bench/tlvbatch").resolve())
work = pathlib.Path(tempfile.mkdtemp(prefix="tlvbench-"))

def batch(folder, name, lines):
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(("\r\n".join(lines) + "\r\n").encode())
    return str(folder / name)

def best(path, *options):
    """Seconds of the fastest run, the screen's text and the environment."""
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        proc = subprocess.run([tlvbatch, "--headless", "--text", str(work / "screen.txt"), "--env-out",
                               str(work / "env.txt"), *options, path], capture_output=True, text=True)
        times.append(time.perf_counter() - start)
    return min(times), (work / "screen.txt").read_text(), (work / "env.txt").read_text(), proc

empty = batch(work / "empty", "EMPTY.BAT", ["@ECHO OFF"])
base, _, _, _ = best(empty)
print(f"start-up (a batch file of one line):   {base * 1000:7.1f} ms")

# Counters of ten each: every line expands variables, most set one.
loop = batch(work / "loop", "LOOP.BAT", [
    "@ECHO OFF", "SET N=", "SET T=", ":loop", "SET N=%N%x", 'IF "%N%"=="xxxxxxxxxx" SET N=',
    'IF NOT "%N%"=="x" GOTO skip', "SET T=%T%y", 'IF "%T%"=="yyyyyyyyyy" SET T=', ":skip", "SET A=%N%-%T%",
    'IF "%A%"=="never" GOTO end', "GOTO loop", ":end"])
seconds, screen, env, proc = best(loop, "--max-lines", "100000")
ok = "stopped after 100000 batch lines" in proc.stderr and not screen.strip()
print(f"100,000 lines of SET, IF and GOTO:     {seconds * 1000:7.1f} ms   (aim: 1000 ms)" +
      ("" if ok else f"   -- the loop did not run as meant: {proc.stderr.strip() or screen.strip()[:80]}"))

files = work / "files"
for i in range(1000):
    (files / "DATA").mkdir(parents=True, exist_ok=True)
    (files / "DATA" / f"F{i:04d}.TXT").write_bytes(b"x" * (i % 97))

def measure(title, name, lines, works):
    seconds, screen, env, proc = best(batch(files, name, lines))
    if "Bad command or file name" in screen or not works(screen, env):
        print(f"{title:39}    not built yet")
    else:
        print(f"{title:39}{(seconds - base) * 1000:7.1f} ms   (aim: 100 ms; the start-up taken off)")

measure("DIR of a folder of 1,000 files:", "DIR.BAT", ["@ECHO OFF", "DIR DATA"],
        lambda screen, env: "F0999" in screen or "file(s)" in screen)
measure("FOR over the 1,000 files:", "FOR.BAT",
        ["@ECHO OFF", "FOR %%F IN (DATA\\*.TXT) DO SET LAST=%%F", "SET N="],
        lambda screen, env: "LAST=" in env)
subprocess.run(["rm", "-rf", str(work)])
EOF
