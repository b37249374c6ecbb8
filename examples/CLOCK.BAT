@ECHO OFF
REM TLVSCR's clock, counter and date: CLOCK runs until one of its keys,
REM COUNT counts a second a step, DATE writes today's date.
REM With the key y it leaves in the environment:
REM   CLOCK=y
CLS
TLVSCR WRITEXY 5 3 14 DATE writes today's date:
TLVSCR DATE 32 3 15
TLVSCR WRITEXY 5 5 14 COUNT counts down:
TLVSCR COUNT 32 5 12 3 B
TLVSCR WRITEXY 5 7 14 The clock runs at the top right; press Y or N.
TLVSCR CLOCK 14 YN
TLVSCR WRITEXY 5 9 15 CLOCK stored the key as typed: CLOCK=%CLOCK%
TLVSYS GOTO 1 12
