"""What a run costs in emulated time under each real DOS, measured from the
BIOS tick: the calibrated 2000 ms wait, and many runs of a command between
two readings of the tick counter. Budgets hold at 3,000 cycles a
millisecond, DOSBox's default speed for real-mode programs; the same runs
at 30,000 separate the part of a run that is bound to time (the start-up's
calibration) from the part that scales with instructions."""

TICK_MS = 86400000 / 1573040  # ticks::kPerDay in platform/pc.h

# Waits measured at 3,000 cycles, each within 5 %: batch line, milliseconds.
WAITS = [
    ("TLVTEST W 2000", 2000),
    ("TLVSYS DELAY 2", 2000),
]

# label, batch line, budget in ms a run at 3,000 cycles, and the runs
# between the two tick readings there (None: RUNS). The first row is also
# run at 30,000 cycles.
COSTS = [
    ("store a value", "TLVFILE CURRENTDRIVE", 2.0, None),
    ("wait for nothing", "TLVSYS CLEARBUFFER", 2.0, None),
    ("store a value", "TLVSYS UPPER hello world", 2.0, None),
    ("a line of text", "TLVSCR WRITEXY 1 1 7 x", 2.0, 200),
    ("a small box", "TLVSCR BOX 10 5 20 10 31 S", 2.0, 200),
    ("a full-screen box", "TLVSCR BOX 1 1 80 25 $1F D", 5.0, 200),
    ("a full-screen fill", "TLVSCR FILL 1 1 80 25 $1F + - + : + - + : .", 5.0, 200),
    ("keep the screen", "TLVSCR SAVESCREEN", 5.0, 200),
    ("the screen back", "TLVSCR RESTORESCREEN", 5.0, 200),
    ("a screen moved a row", "TLVSCR MOVEBLOCK 1 1 80 24 1 2", 5.0, 200),
    ("check five parameters", "TLVSCR COUNT 10 5 14 0 F", 2.0, 200),
    ("write the date", "TLVSCR DATE 1 1 15", 2.0, 200),
]
# The start-up's time-bound part, whatever the cycles.
TIME_BOUND_BUDGET_MS = 0.3

SLOW, FAST = 3000, 30000
# A reading is whole ticks of 55 ms: over a thousand runs one tick more or
# less moves a figure by 0.055 ms.
RUNS = {SLOW: 1000, FAST: 2000}


def batch(cycles):
    lines = ["@ECHO OFF", "TLVTEST C T.TXT"]
    if cycles == SLOW:
        for line, _ in WAITS:
            lines += [line, "TLVTEST C T.TXT"]
    for _, line, _, runs in COSTS if cycles == SLOW else COSTS[:1]:
        lines += [line] * runs_of(runs, cycles) + ["TLVTEST C T.TXT"]
    return ("\r\n".join(lines) + "\r\n").encode()


def runs_of(runs, cycles):
    return runs if runs and cycles == SLOW else RUNS[cycles]


def per_run(ticks, cycles):
    rows = COSTS if cycles == SLOW else COSTS[:1]
    return [(b - a) * TICK_MS / runs_of(row[3], cycles) for row, a, b in zip(rows, ticks, ticks[1:])]


def evaluate(engine, slow_ticks, fast_ticks, strict=False):
    """Problems and the printed figures, from the tick readings of the two
    batches. A cost over its budget is a problem only when `strict`; it is
    always printed as over."""
    if len(slow_ticks) != len(WAITS) + len(COSTS) + 1 or len(fast_ticks) != 2:
        return [f"{engine}: the tick readings are missing"], []
    problems, lines = [], []
    for i, (line, ms) in enumerate(WAITS):
        waited = (slow_ticks[i + 1] - slow_ticks[i]) * TICK_MS
        # One reading can be a tick late or early on each side; the wait
        # itself must be within 5 %.
        ok = abs(waited - ms) <= ms * 0.05 + 2 * TICK_MS
        lines.append(f"{line}: {waited:.0f} ms (within 5 % of {ms})")
        if not ok:
            problems.append(f"{engine}: {line} took {waited:.0f} ms")
    costs = per_run(slow_ticks[len(WAITS):], SLOW)
    for (label, line, budget, _), cost in zip(COSTS, costs):
        over = cost > budget
        lines.append(f"{line}: {cost:.2f} ms a run (budget {budget} ms){'  OVER' if over else ''}")
        if over and strict:
            problems.append(f"{engine}: {line} costs {cost:.2f} ms, over its budget of {budget} ms")
    fast = per_run(fast_ticks, FAST)[0]
    # cost = time-bound + work / cycles, at both speeds.
    bound = max(0.0, (FAST * fast - SLOW * costs[0]) / (FAST - SLOW))
    over = bound > TIME_BOUND_BUDGET_MS
    lines.append(f"time-bound part of a run: {bound:.2f} ms (budget {TIME_BOUND_BUDGET_MS} ms){'  OVER' if over else ''}")
    if over and strict:
        problems.append(f"{engine}: {bound:.2f} ms of every run is bound to time")
    return problems, lines
