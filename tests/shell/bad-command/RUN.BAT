@ECHO OFF
NOSUCH
NOSUCH.BAT one two
ECHO still running
