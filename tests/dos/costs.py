"""What a run costs in emulated time under each real DOS, measured from the
BIOS tick: the calibrated 2000 ms wait, and many runs of a command between
two readings of the tick counter. Budgets hold at 3,000 cycles a
millisecond, DOSBox's default speed for real-mode programs, in the engine's
own environment and again in a full one; the same runs of the first command
at 30,000 separate the part of a run that is bound to time (the start-up's
calibration) from the part that scales with instructions."""

TICK_MS = 86400000 / 1573040  # ticks::kPerDay in platform/pc.h

# Waits measured at 3,000 cycles, each within 5 %: batch line, milliseconds.
WAITS = [
    ("TLVTEST W 2000", 2000),
    ("TLVSYS DELAY 2", 2000),
]

# A command that does not wait, and one that covers the screen or keeps it.
SMALL, LARGE = 1.5, 3.0

# Every command form that does not wait: the batch line, its budget in ms a
# run at 3,000 cycles, and the variable it stores (unset after its runs, so
# that each row meets the same environment).
COSTS = [
    ("TLVFILE CURRENTDRIVE", SMALL, "CURDRIVE"),
    ("TLVFILE CURRENTDIR", SMALL, "CURDIR"),
    ("TLVFILE FILEDIR C:\\TOOLS\\A.TXT", SMALL, "FILEDIR"),
    ("TLVFILE FILEDRIVE C:\\TOOLS\\A.TXT", SMALL, "FILEDRIVE"),
    ("TLVFILE FILEEXT A.B", SMALL, "FILEEXT"),
    ("TLVFILE FILESIZE TLVTEST.COM", SMALL, "FILESIZE"),
    ("TLVFILE GETFATTRIB TLVTEST.COM", SMALL, "SET FATTR"),
    ("TLVFILE LASTDRIVE", SMALL, "SET LASTDRV"),
    ("TLVSCR ECHO 7 x", SMALL, None),
    ("TLVSCR WRITE 7 L x", SMALL, None),
    ("TLVSCR WRITEXY 1 1 7 x", SMALL, None),
    ("TLVSCR WRITEVERT 1 1 7 0 xyz", SMALL, None),
    ("TLVSCR BOX 10 5 20 10 31 S", SMALL, None),
    ("TLVSCR SBOX 10 5 20 10 31 8 D", SMALL, None),
    ("TLVSCR BOX 1 1 80 25 $1F D", LARGE, None),
    ("TLVSCR BOX 1 1 79 24 $1F D", LARGE, None),  # the size of the SBOX below, shadow and all
    ("TLVSCR SBOX 1 1 79 24 $1F 8 D", LARGE, None),
    ("TLVSCR FILL 1 1 80 25 $1F + - + : + - + : .", LARGE, None),
    ("TLVSCR DRAWLINE 5 20 10 14 0 H S", SMALL, None),
    ("TLVSCR DRAWLINE 20 5 10 14 0 V D", SMALL, None),
    ("TLVSCR COPYBLOCK 1 1 10 3 5 2", SMALL, None),
    ("TLVSCR MOVEBLOCK 1 1 80 24 1 2", LARGE, None),
    ("TLVSCR SAVESCREEN", LARGE, None),
    ("TLVSCR RESTORESCREEN", LARGE, None),
    ("TLVSCR DATE 1 1 15", SMALL, None),
    ("TLVSCR COUNT 10 5 14 0 F", SMALL, None),
    ("TLVSYS CAPSLOCK off", SMALL, None),
    ("TLVSYS NUMLOCK off", SMALL, None),
    ("TLVSYS SCROLL_LOCK off", SMALL, None),
    ("TLVSYS CURSOR on", SMALL, None),
    ("TLVSYS CURSORSIZE normal", SMALL, None),
    ("TLVSYS GOTO 1 1", SMALL, None),
    ("TLVSYS CURPOS 1 1", SMALL, None),
    ("TLVSYS TEXTMODE 25", SMALL, None),
    ("TLVSYS PRNSTATUS", SMALL, None),
    ("TLVSYS PRNREADY", SMALL, None),
    ("TLVSYS BREAK off", SMALL, None),
    ("TLVSYS CLEARBUFFER", SMALL, None),
    ("TLVSYS SPLITDATE M", SMALL, "SPLITDATE"),
    ("TLVSYS UPPER hello world", SMALL, "UPPER"),
    ("TLVSYS LOWER Hello World", SMALL, "LOWER"),
    ("TLVSYS PROPER hello world", SMALL, "PROPER"),
]
ENVIRONMENTS = ("own", "full")

# A full environment holds 20 more variables of 30 characters, as a user's
# does. DOSBox-X's block (720 bytes, a long PATH already in it) takes 16 of
# them and still has room for an answer; the 17th would leave none, and
# every store would then be refused instead of measured.
FULL_VARIABLES = {"dosbox": 20, "dosboxx": 16}
FULL_NAME = "TLVFULL{:02d}"
FULL_VALUE = "x" * 20

# The start-up's time-bound part, whatever the cycles.
TIME_BOUND_BUDGET_MS = 0.3

SLOW, FAST = 3000, 30000
# Each reading (TLVTEST C) gives the time to the timer chip's count, under
# a microsecond, and then waits for the next tick, where the next line
# starts: a hundred runs give a figure to a hundredth of a millisecond.
RUNS = {SLOW: 100, FAST: 500}
PIT_CLOCKS_A_TICK = 65536


def full_lines(engine):
    return [f"SET {FULL_NAME.format(i)}={FULL_VALUE}" for i in range(FULL_VARIABLES[engine])]


def batch(cycles, engine):
    lines = ["@ECHO OFF", "TLVTEST C T.TXT"]
    if cycles == FAST:
        return ("\r\n".join(lines + [COSTS[0][0]] * RUNS[FAST] + ["TLVTEST C T.TXT"]) + "\r\n").encode()
    for line, _ in WAITS:
        lines += [line, "TLVTEST C T.TXT"]
    for env in ENVIRONMENTS:
        if env == "full":
            lines += full_lines(engine) + ["TLVTEST C T.TXT"]
        for line, _, answer in COSTS:
            lines += [line] * RUNS[SLOW] + ["TLVTEST C T.TXT"]
            if answer:
                lines.append(f"SET {answer}=")
    return ("\r\n".join(lines) + "\r\n").encode()


def readings(text):
    """The readings of T.TXT: (the time when read, the tick that began
    after it), both in ticks."""
    rows = []
    for line in text.split(b"\n"):
        words = line.split()
        if len(words) == 3:
            then, clocks, start = (int(w) for w in words)
            rows.append((then + clocks / PIT_CLOCKS_A_TICK, start))
    return rows


def span_ms(rows, i, runs=1):
    """The time from the tick after reading i to reading i + 1, a run."""
    return (rows[i + 1][0] - rows[i][1]) * TICK_MS / runs


def measure(slow, fast):
    """The figures of one engine: the waits, {(line, env): ms a run} and the
    cost of the first command at 30,000 cycles; None when readings are
    missing."""
    if len(slow) != 1 + len(WAITS) + 2 * len(COSTS) + 1 or len(fast) != 2:
        return None
    waits = [span_ms(slow, i) for i in range(len(WAITS))]
    figures, at = {}, len(WAITS)
    for env in ENVIRONMENTS:
        if env == "full":
            at += 1  # the SET lines of the full environment
        for line, _, _ in COSTS:
            figures[(line, env)] = span_ms(slow, at, RUNS[SLOW])
            at += 1
    return waits, figures, span_ms(fast, 0, RUNS[FAST])


def evaluate(engine, slow, fast, strict=False):
    """Problems and the printed figures, from the readings of the two
    batches. A cost over its budget is a problem only when `strict`; it is
    always printed as over."""
    measured = measure(slow, fast)
    if measured is None:
        return [f"{engine}: the tick readings are missing"], []
    waits, figures, fast = measured
    problems, lines = [], []
    for (line, ms), waited in zip(WAITS, waits):
        ok = abs(waited - ms) <= ms * 0.05
        lines.append(f"{line}: {waited:.0f} ms (within 5 % of {ms})")
        if not ok:
            problems.append(f"{engine}: {line} took {waited:.0f} ms")
    lines.append(f"{'ms a run':>38} {'own':>6} {'full':>6} budget")
    for line, budget, _ in COSTS:
        own, full = figures[(line, "own")], figures[(line, "full")]
        over = max(own, full) > budget
        lines.append(f"{line:>38} {own:6.2f} {full:6.2f} {budget:6.1f}{'  OVER' if over else ''}")
        if over and strict:
            problems.append(f"{engine}: {line} costs {max(own, full):.2f} ms, over its budget of {budget} ms")
    # cost = time-bound + work / cycles, at both speeds.
    slow = figures[(COSTS[0][0], "own")]
    bound = max(0.0, (FAST * fast - SLOW * slow) / (FAST - SLOW))
    over = bound > TIME_BOUND_BUDGET_MS
    lines.append(f"time-bound part of a run: {bound:.2f} ms (budget {TIME_BOUND_BUDGET_MS} ms){'  OVER' if over else ''}")
    if over and strict:
        problems.append(f"{engine}: {bound:.2f} ms of every run is bound to time")
    return problems, lines
