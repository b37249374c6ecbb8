@ECHO OFF
REM The page test's example: a message that a left click ends, then a
REM menu for the mouse; the errorlevel at the end is the pick. The cursor
REM stays off, as the runner's screens do not show it.
CLS
TLVSYS CURSOR OFF
TLVSCR MESSAGE 5 3 15 1 Click the left button
TLVSCR MENU 33 9 3 One Two Three
