#!/usr/bin/env python3
"""The demo as a person sees it: tlvbatch live in a tmux terminal, read
with capture-pane and typed at with send-keys.

    tools/batch/tmux_test.py [--build DIR]

The menu shows, the arrows move the bar and Enter chooses, the mouse
(xterm's reports, as a terminal sends them) moves the bar by its motion
and picks with the right button, the clock ticks in real time, the run's screen and master environment are those of a
headless run with the same keys, and the terminal is given back (its modes
as they were) at the end, after Ctrl-C, and with a message when the window
is too small; at 80 x 25 the last picture stays whole with the host's
shell under DOS's cursor; the shell's own prompt typed live, Esc and a
letter at it. Without tmux the test says so and passes nothing.
"""
import argparse
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = pathlib.Path(__file__).resolve().parents[2]
SESSION = f"tlvbatch-test-{os.getpid()}"
OVER = "RUN-IS-OVER"


def tmux(*args):
    return subprocess.run(["tmux", *args], capture_output=True, text=True)


def screen():
    return tmux("capture-pane", "-p", "-t", SESSION).stdout


def wait_for(text, seconds=20):
    until = time.time() + seconds
    while time.time() < until:
        shown = screen()
        if text in shown:
            return shown
        time.sleep(0.1)
    raise AssertionError(f"the terminal never showed {text!r}; it shows:\n{screen()}")


def start(command, columns=100, rows=30):
    tmux("kill-session", "-t", SESSION)
    # The shell reports the runner's exit code and the terminal's modes
    # after it, then a last word to wait for (no new line, which would
    # scroll the picture up), and waits to be read.
    script = (f"{command}; echo EXIT=$?; stty -a | tr -s ' ;' '\\n\\n' | grep -x -e '-\\?icanon' -e '-\\?echo'; "
              f"printf {OVER}; sleep 60")
    tmux("new-session", "-d", "-s", SESSION, "-x", str(columns), "-y", str(rows), script)


def keys(*names):
    for n in names:
        tmux("send-keys", "-t", SESSION, n)
        time.sleep(0.15)


def mouse(column, row, button=35, release=False):
    """An SGR mouse report as xterm sends it: 35 is a move with no button
    down, 0 the left button, 2 the right; cells count from 1."""
    tmux("send-keys", "-t", SESSION, "-l", f"\x1b[<{button};{column};{row}{'m' if release else 'M'}")
    time.sleep(0.15)


def click(column, row, button):
    mouse(column, row, button)
    mouse(column, row, button, release=True)


MENU = ["Text", "Boxes", "Prompts", "Clock", "Input", "System", "Files", "Quit"]


def highlighted():
    """The menu entry drawn on blue (the bar), or None."""
    for line in tmux("capture-pane", "-p", "-e", "-t", SESSION).stdout.splitlines():
        for entry in MENU:
            if re.search(r"\x1b\[(?:[0-9;]*;)?44m[^\x1b]*\b" + entry + r"\b", line):
                return entry
    return None


def rows():
    return screen().split("\n")


def given_back(shown):
    """The line discipline as it was (from stty), mouse reports off and the
    cursor shown (from tmux's view of the pane), and the colours reset
    where the shell printed its last word."""
    if not ("\nicanon\n" in "\n" + shown and "\necho\n" in "\n" + shown):
        return False
    flags = tmux("display", "-p", "-t", SESSION,
                 "#{cursor_flag}#{mouse_any_flag}#{mouse_standard_flag}#{mouse_sgr_flag}").stdout.strip()
    over = [line for line in tmux("capture-pane", "-p", "-e", "-t", SESSION).stdout.splitlines() if OVER in line]
    colours = re.findall(r"\x1b\[([0-9;]*)m", over[0].split(OVER)[0]) if over else ["?"]
    return flags == "1000" and (not colours or colours[-1] in ("", "0", "39;49", "49"))


def wait_for_rows(check, what, seconds=20):
    """Polls until check(rows of the pane) holds."""
    until = time.time() + seconds
    while time.time() < until:
        if check(rows()):
            return rows()
        time.sleep(0.1)
    raise AssertionError(f"the terminal never showed {what}; it shows:\n{screen()}")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=str(ROOT / "build"))
    args = ap.parse_args()
    if shutil.which("tmux") is None:
        print("SKIP: no tmux on this machine (.ci/run installs it)")
        return 0
    runner = pathlib.Path(args.build) / "host" / "tlvbatch"
    demo = ROOT / "examples" / "DEMO.BAT"
    clock = ["--date", "2026-12-20", "--time", "12:00:00"]
    tmp = pathlib.Path(tempfile.mkdtemp())
    problems = []
    passed = 0

    def case(name, body):
        nonlocal passed
        try:
            body()
            passed += 1
            print(f"ok   {name}")
        except AssertionError as e:
            problems.append(name)
            print(f"FAIL {name}\n    " + str(e).replace("\n", "\n    "))
        finally:
            tmux("kill-session", "-t", SESSION)

    def menu_and_keys():
        live_env, live_cells = tmp / "live.env", tmp / "live.cells"
        start(f"{runner} {' '.join(clock)} --env-out {live_env} --cells {live_cells} {demo}")
        shown = wait_for("Pick with the arrows and Enter.")
        assert "Text" in shown and "Quit" in shown, shown
        keys("Down", "Down", "Enter")  # the third entry: Prompts
        wait_for("Do you like batch files that talk back? (Y/N)")
        keys("x", "y")
        wait_for("ASK stored your answer: ASK=Y")
        keys("Enter")
        wait_for("Pick with the arrows and Enter.")
        keys("Down", "Down", "Down", "Enter")  # the clock
        wait_for("press Q to stop it")
        time.sleep(1.3)
        first = screen().splitlines()[0]
        time.sleep(1.3)
        second = screen().splitlines()[0]
        assert first != second and "m." in second, f"the clock stood still: {first!r}, then {second!r}"
        keys("q")
        wait_for("CLOCK stored the key: CLOCK=q")
        wait_for("Press a key for the menu", 15)
        keys("Enter")
        wait_for("Pick with the arrows and Enter.")
        keys("Up", "Enter")  # up from the first entry wraps to Quit
        shown = wait_for(OVER)
        assert "Thank you for trying Tolvane." in shown and "EXIT=0" in shown, shown
        # On a window taller than the picture too, the host's shell goes on
        # under DOS's cursor rather than below the picture.
        assert rows()[:2] == ["Thank you for trying Tolvane.", "EXIT=0"], shown
        assert given_back(shown), f"the terminal's modes were not given back:\n{shown}"
        # The same keys without a terminal leave the same screen and
        # environment (the clock's wait is a pause of the same length).
        head_env, head_cells = tmp / "head.env", tmp / "head.cells"
        run = subprocess.run([str(runner), "--headless", *clock, "--env-out", str(head_env), "--cells", str(head_cells),
                              "--keys", "Down Down Enter x y Enter Down Down Down Enter +2600 q Enter Up Enter",
                              str(demo)], capture_output=True, text=True)
        assert run.returncode == 0, run.stderr
        assert live_env.read_text() == head_env.read_text(), f"{live_env.read_text()} / {head_env.read_text()}"
        assert live_cells.read_bytes() == head_cells.read_bytes(), "the last screens differ"

    def mouse_moves_and_clicks():
        start(f"{runner} {demo}")
        wait_for("Pick with the arrows and Enter.")
        mouse(41, 10)  # where the hand is: no motion yet
        # The pick list counts motion from the pointer's home: three rows
        # down are a step down, one row up a step up.
        seen = []
        for row in [11, 12, 13, 14, 15, 16, 15]:
            mouse(41, row)
            seen.append(highlighted())
        want = ["Text", "Text", "Boxes", "Boxes", "Boxes", "Prompts", "Boxes"]
        assert seen == want, f"the bar stood at {seen} as the pointer moved down six rows and up one; want {want}"
        # A quick hand: four rows in one report are a step and a row more,
        # which two rows up undo before they make a step up.
        mouse(41, 19)
        assert highlighted() == "Prompts", highlighted()
        mouse(41, 18)
        assert highlighted() == "Prompts", highlighted()
        mouse(41, 17)
        assert highlighted() == "Boxes", highlighted()
        click(41, 17, 0)  # the left button picks nothing in a menu
        time.sleep(0.3)
        assert highlighted() == "Boxes" and "Pick with the arrows" in screen(), screen()
        click(41, 17, 2)  # the right button picks
        wait_for("MESSAGEBOX waits for a key")
        click(41, 17, 0)  # a message takes a button as a key
        wait_for("Press a key for the menu")
        click(41, 17, 0)
        wait_for("Pick with the arrows and Enter.")
        keys("Up", "Enter")
        shown = wait_for(OVER)
        assert "EXIT=0" in shown and given_back(shown), shown

    def any_name():
        start(f"{runner} {demo}")
        wait_for("Pick with the arrows and Enter.")
        keys("Up", "Up", "Up", "Up", "Enter")
        wait_for("What is your first name?")
        tmux("send-keys", "-t", SESSION, "-l", 'jean "luc" 100%')
        keys("Enter")
        shown = wait_for("Press a key for the menu")
        assert 'Hello, Jean "Luc" 100%. In capitals: JEAN "LUC" 100%' in shown, shown
        assert "Syntax error" not in shown, shown
        keys("Enter")
        wait_for("Pick with the arrows and Enter.")
        keys("Escape")
        assert "EXIT=0" in wait_for(OVER), screen()

    def ctrl_c():
        start(f"{runner} {demo}")
        wait_for("Pick with the arrows and Enter.")
        keys("C-c")
        shown = wait_for(OVER)
        assert "EXIT=130" in shown and "stopped with Ctrl-C" in shown, shown
        # The message stands below the picture, not inside the menu.
        at = [i for i, r in enumerate(rows()) if "stopped with Ctrl-C" in r]
        assert at and at[0] >= 25 and rows()[at[0]].startswith("tlvbatch:"), f"the message is not below:\n{shown}"
        assert given_back(shown), shown

    def small_terminal():
        start(f"{runner} {demo}", columns=70, rows=20)
        shown = wait_for(OVER)
        assert "EXIT=2" in shown and "80 x 25" in shown.replace("\n", ""), shown
        assert given_back(shown), shown

    def endless_loop():
        loop = tmp / "LOOP.BAT"
        loop.write_bytes(b"@ECHO OFF\r\n:top\r\nTLVSCR WRITEXY 1 1 14 round and round\r\nGOTO top\r\n")
        start(f"{runner} --max-lines 3000 {loop}")
        shown = wait_for(OVER, 60)
        assert "EXIT=3" in shown and "3000 batch lines" in shown.replace("\n", ""), shown
        assert given_back(shown), shown

    def clean_end():
        # At 80 x 25 the picture fills the window: the host's shell follows
        # on the row under DOS's cursor and scrolls nothing away.
        start(f"{runner} {demo}", columns=80, rows=25)
        wait_for("Pick with the arrows and Enter.")
        keys("Up", "Enter")
        wait_for(OVER)
        shown = rows()
        assert shown[0] == "Thank you for trying Tolvane.", f"the first row is gone:\n{screen()}"
        assert shown[1] == "EXIT=0", f"the host's shell does not follow where DOS's cursor was:\n{screen()}"
        assert given_back(screen()), screen()

    def shell_prompt():
        folder = tmp / "prompt"
        folder.mkdir()
        start(f"cd {folder} && {runner}", columns=80, rows=25)
        wait_for_rows(lambda r: r[0] == "C:\\>", "the prompt on the first row")
        tmux("send-keys", "-t", SESSION, "-l", "echo alpha")
        keys("Enter")
        wait_for_rows(lambda r: "alpha" in r, "ECHO's line")
        # F3 brings the last line back, Backspace takes characters back,
        # the cursor keys do nothing.
        keys("F3", "BSpace", "BSpace", "BSpace", "BSpace", "BSpace", "Left", "Up")
        tmux("send-keys", "-t", SESSION, "-l", "beta")
        keys("Enter")
        wait_for_rows(lambda r: "C:\\>echo beta" in r and "beta" in r, "the edited line run")
        # Ctrl-C drops the line as DOS does; the runner goes on.
        tmux("send-keys", "-t", SESSION, "-l", "echo never")
        keys("C-c")
        wait_for("C:\\>echo never^C")
        tmux("send-keys", "-t", SESSION, "-l", "ver")
        keys("Enter")
        wait_for("DOS Version")
        assert "never" not in screen().replace("echo never^C", ""), screen()
        tmux("send-keys", "-t", SESSION, "-l", "exit")
        keys("Enter")
        wait_for(OVER)
        shown = rows()
        assert shown[0] == "C:\\>echo alpha", f"the first row is gone:\n{screen()}"
        at = shown.index("C:\\>exit")
        assert shown[at + 1] == "EXIT=0", f"the host's shell does not follow DOS's cursor:\n{screen()}"
        assert given_back(screen()), screen()

    def esc_then_letter():
        folder = tmp / "esc"
        folder.mkdir()
        start(f"cd {folder} && {runner}", columns=80, rows=25)
        wait_for("C:\\>")
        tmux("send-keys", "-t", SESSION, "-l", "dir")
        # Esc, and a moment later the letters: DOS drops the line and the
        # letters begin a new one, under where the old one began.
        keys("Escape")
        wait_for("C:\\>dir\\")
        tmux("send-keys", "-t", SESSION, "-l", "ver")
        keys("Enter")
        shown = wait_for_rows(lambda r: "    ver" in r and any(x.startswith("DOS Version") for x in r), "the line after Esc run")
        assert "Bad command" not in "\n".join(shown), screen()
        # Esc and a letter in one write are Alt and the letter, as the
        # terminal sends it; the line editor passes over it.
        tmux("send-keys", "-t", SESSION, "-l", "ver\x1bx")
        keys("Enter")
        wait_for_rows(lambda r: sum(x.startswith("DOS Version") for x in r) == 2, "VER run twice")
        assert "ver\\" not in screen(), screen()
        tmux("send-keys", "-t", SESSION, "-l", "exit")
        keys("Enter")
        assert "EXIT=0" in wait_for(OVER) and given_back(screen()), screen()

    case("the menu answers the arrows and Enter; the clock ticks; live and headless agree", menu_and_keys)
    case("the mouse moves the bar a step for its rows of motion; right picks, left answers a message", mouse_moves_and_clicks)
    case("the Input screen greets a name with blanks, quotes and a percent sign", any_name)
    case("Ctrl-C ends the runner and gives the terminal back", ctrl_c)
    case("a window smaller than 80 x 25 gets a clear message", small_terminal)
    case("a loop that never waits stops at the line limit", endless_loop)
    case("at 80 x 25 the last picture stays whole and the host's shell follows DOS's cursor", clean_end)
    case("the shell's own prompt typed live: F3, Backspace, cursor keys, Ctrl-C, EXIT", shell_prompt)
    case("Esc and then a letter at the prompt are Esc and the letter; in one write, Alt", esc_then_letter)
    shutil.rmtree(tmp, ignore_errors=True)
    print(f"{passed} passed, {len(problems)} failed")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
