@ECHO OFF
REM The Tolvane demo: a menu of what the three programs do.
REM Run it in the folder of TLVSCR.COM, TLVSYS.COM and TLVFILE.COM.
TLVSYS CURSOR OFF
:menu
CLS
TLVSCR FILL 1 1 80 24 25 . . . . . . . . .
TLVSCR COPYBLOCK 1 24 80 24 1 25
TLVSCR SBOX 17 2 62 6 31 8 D
TLVSCR WRITEXY 25 3 31 Tolvane: batch files that talk back
TLVSCR WRITEXY 25 4 30 Pick with the arrows and Enter.
TLVSCR DATE 25 5 30
TLVSCR MENU 33 9 8 Text Boxes Prompts Clock Input System Files Quit
IF ERRORLEVEL 8 GOTO quit
IF ERRORLEVEL 7 GOTO files
IF ERRORLEVEL 6 GOTO system
IF ERRORLEVEL 5 GOTO input
IF ERRORLEVEL 4 GOTO clock
IF ERRORLEVEL 3 GOTO prompts
IF ERRORLEVEL 2 GOTO boxes
IF ERRORLEVEL 1 GOTO text
GOTO quit

:text
CLS
TLVSCR ECHO 14 ECHO writes at the cursor, in a colour of its own.
TLVSCR WRITE 11 C WRITE centres a line on the cursor's row,
TLVSCR WRITE 10 R or sets it to the right.
TLVSCR WRITEXY 10 8 30 WRITEXY puts a line anywhere.
TLVSCR WRITEVERT 70 6 15 4 DOWNWARDS
TLVSCR SOUNDLINE 10 12 10 0 SOUNDLINE slides a line in, with clicks.
GOTO back

:boxes
CLS
TLVSCR BOX 3 2 25 8 31 S
TLVSCR WRITEXY 6 5 31 BOX, single lines
TLVSCR SBOX 30 2 52 8 78 8 D
TLVSCR WRITEXY 33 5 78 SBOX, with a shadow
TLVSCR GROWBOX 57 2 78 8 15 2 U
TLVSCR DRAWLINE 3 78 11 14 0 H D
TLVSCR DRAWLINE 40 13 20 14 0 V S
TLVSCR MESSAGEBOX 14 15 15 4 D MESSAGEBOX waits for a key, then clears up
GOTO back

:prompts
CLS
TLVSCR WRITEXY 5 5 14 Do you like batch files that talk back? (Y/N)
TLVSCR ASK YN
TLVSCR WRITEXY 5 7 15 ASK stored your answer: ASK=%ASK%
GOTO back

:clock
CLS
TLVSCR WRITEXY 5 5 14 The clock runs at the top right; press Q to stop it.
TLVSCR CLOCK 14 Q
TLVSCR WRITEXY 5 7 15 CLOCK stored the key: CLOCK=%CLOCK%
TLVSCR WRITEXY 5 9 14 COUNT counts to five, a second a step:
TLVSCR COUNT 45 9 15 5 F
GOTO back

:input
CLS
TLVSYS GOTO 5 5
TLVSYS CURSOR ON
SET LINEIN=
TLVSYS LINEIN 14 What is your first name?
TLVSYS CURSOR OFF
REM IF cannot compare a name with a blank in it: the name goes into the
REM name of a variable instead, which clears NAMED only when it is empty.
SET NAMED=Y
SET NAMED%LINEIN%=
IF NOT "%NAMED%"=="Y" SET LINEIN=stranger
SET NAMED=
TLVSYS PROPER %LINEIN%
TLVSYS UPPER %LINEIN%
TLVSCR WRITEXY 5 7 15 Hello, %PROPER%. In capitals: %UPPER%
GOTO back

:system
CLS
TLVSYS SPLITDATE D
SET DAY=%SPLITDATE%
TLVSYS SPLITDATE M
SET MONTH=%SPLITDATE%
TLVSYS SPLITDATE N
TLVSCR WRITEXY 5 5 15 SPLITDATE, in parts: %DAY%, %SPLITDATE% %MONTH%
TLVSYS BEEP
TLVSCR WRITEXY 5 7 14 The spinner turns until you press a key:
TLVSYS KEYRAD 46 7 14 R
TLVSYS SOUND 660 120
TLVSCR WRITEXY 5 9 15 BEEP and SOUND play on the speaker.
GOTO back

:files
CLS
TLVFILE CURRENTDRIVE
TLVFILE CURRENTDIR
TLVFILE FILESIZE DEMO.BAT
TLVFILE GETFATTRIB DEMO.BAT
TLVFILE LASTDRIVE
TLVFILE FILEEXT C:\GAMES\CHESS.EXE
TLVSCR WRITEXY 5 4 15 Current drive %CURDRIVE%, directory %CURDIR%
TLVSCR WRITEXY 5 5 15 DEMO.BAT: %FILESIZE% bytes, attributes %SET FATTR%
TLVSCR WRITEXY 5 6 15 The last drive is %SET LASTDRV%:
TLVSCR WRITEXY 5 7 15 C:\GAMES\CHESS.EXE ends in %FILEEXT%
GOTO back

:back
TLVSCR MESSAGE 27 24 0 7 Press a key for the menu
GOTO menu

:quit
TLVSYS CURSOR ON
CLS
ECHO Thank you for trying Tolvane.
