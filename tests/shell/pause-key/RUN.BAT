@ECHO OFF
ECHO before the pause
PAUSE
ECHO after the first
PAUSE
ECHO after the second
