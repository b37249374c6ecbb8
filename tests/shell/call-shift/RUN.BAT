@ECHO OFF
ECHO %0 with %1 %2 %3
CALL SUB.BAT a b c d
ECHO back in %0, RESULT=%RESULT%
SHIFT
ECHO after a shift: %0 %1 %2
