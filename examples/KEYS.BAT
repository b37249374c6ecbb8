@ECHO OFF
REM TLVSYS's keyboard: the lock keys, the type-ahead buffer, a key wait,
REM the spinner and a line of input stored in LINEIN.
REM With the keys Enter Enter "Hello" Enter it leaves in the environment:
REM   LINEIN=Hello
CLS
TLVSYS NUMLOCK ON
TLVSYS CAPSLOCK OFF
TLVSYS CLEARBUFFER
TLVSCR WRITEXY 5 3 14 Press a key to go on (INKEY):
TLVSYS INKEY
TLVSCR WRITEXY 5 5 14 The spinner turns until a key:
TLVSYS KEYRAD 37 5 15 L
TLVSYS GOTO 5 7
TLVSYS LINEIN 11 Type a line and press Enter:
TLVSCR WRITEXY 5 9 15 LINEIN stored: %LINEIN%
TLVSYS GOTO 1 12
