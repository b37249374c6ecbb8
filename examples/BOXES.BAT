@ECHO OFF
REM TLVSCR's boxes and lines: BOX, SBOX, GROWBOX, DRAWLINE, MESSAGE and
REM MESSAGEBOX (the last two wait for a key and put the screen back).
REM With the keys Enter Enter it leaves nothing in the environment.
CLS
TLVSCR BOX 3 2 24 7 31 S
TLVSCR WRITEXY 5 4 31 BOX, single lines
TLVSCR SBOX 29 2 50 7 78 8 D
TLVSCR WRITEXY 31 4 78 SBOX, a shadow
TLVSCR GROWBOX 55 2 77 7 15 2 L
TLVSCR WRITEXY 57 4 47 GROWBOX grows
TLVSCR DRAWLINE 3 77 10 14 0 H D
TLVSCR DRAWLINE 40 12 20 11 0 V S
TLVSCR MESSAGE 5 14 15 4 MESSAGE shows a line until a key is pressed
TLVSCR MESSAGEBOX 45 14 15 1 D MESSAGEBOX: the same, framed
TLVSCR BOX 10 16 70 22 113 U
TLVSCR WRITEXY 14 18 113 The styles: S single, D double,
TLVSCR WRITEXY 14 19 113 L double sides, U double top and bottom.
TLVSYS GOTO 1 24
