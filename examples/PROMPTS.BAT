@ECHO OFF
REM TLVSCR's prompts: ASK stores a key in ASK, MENU answers with the
REM chosen entry as its exit code.
REM With the keys x y Down Down Enter it leaves in the environment:
REM   ASK=Y
REM   PICKED=Blue
CLS
TLVSCR WRITEXY 5 3 14 Save the changes? (Y/N)
TLVSCR ASK YN
IF "%ASK%"=="Y" TLVSCR WRITEXY 5 4 10 Saved.
IF "%ASK%"=="N" TLVSCR WRITEXY 5 4 12 Not saved.
TLVSCR WRITEXY 5 6 14 Pick a colour:
TLVSCR MENU 5 7 4 Red Green Blue Yellow
IF ERRORLEVEL 1 SET PICKED=Red
IF ERRORLEVEL 2 SET PICKED=Green
IF ERRORLEVEL 3 SET PICKED=Blue
IF ERRORLEVEL 4 SET PICKED=Yellow
IF NOT ERRORLEVEL 1 SET PICKED=nothing (Esc)
TLVSCR WRITEXY 30 7 15 You picked %PICKED%.
TLVSYS GOTO 1 16
