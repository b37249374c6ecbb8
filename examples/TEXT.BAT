@ECHO OFF
REM TLVSCR's text output: ECHO, WRITE, WRITEXY, WRITEVERT and SOUNDLINE.
REM It leaves nothing in the environment.
CLS
TLVSCR ECHO 14 ECHO writes at the cursor in the colour given (14: yellow).
TLVSCR ECHO 30 Colours are attribute bytes: 30 is yellow on blue.
TLVSCR WRITE 11 L WRITE sets a line to the left,
TLVSCR WRITE 11 C in the middle,
TLVSCR WRITE 11 R or to the right of the cursor's row.
TLVSCR WRITEXY 10 10 47 WRITEXY puts a line at a column and row.
TLVSCR WRITEVERT 70 8 15 4 WRITEVERT
TLVSCR SOUNDLINE 10 14 10 0 SOUNDLINE slides a line in, clicking.
TLVSYS GOTO 1 18
