@ECHO OFF
REM TLVSYS's printer commands answer with their exit code.
REM With a ready printer it leaves in the environment:
REM   STATE=0 ready
CLS
TLVSYS PRNREADY
IF ERRORLEVEL 2 GOTO notready
TLVSCR WRITEXY 5 3 10 PRNREADY: the printer on LPT1 is ready (exit code 1).
GOTO status
:notready
TLVSCR WRITEXY 5 3 12 PRNREADY: the printer on LPT1 is not ready (2).
:status
TLVSYS PRNSTATUS
IF ERRORLEVEL 0 SET STATE=0 ready
IF ERRORLEVEL 1 SET STATE=1
IF ERRORLEVEL 2 SET STATE=2
IF ERRORLEVEL 3 SET STATE=3
IF ERRORLEVEL 4 SET STATE=4
TLVSCR WRITEXY 5 5 15 PRNSTATUS ended with exit code %STATE%.
TLVSYS GOTO 1 8
