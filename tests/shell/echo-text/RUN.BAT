@ECHO OFF
ECHO Hello, world
ECHO.
ECHO   two blanks before
ECHO %1 and %2 given
ECHO 100%% sure
ECHO
