@ECHO OFF
ECHO in %0: %1 %2 %3
SHIFT
ECHO shifted: %0 %1 %2 %3
SHIFT
SHIFT
ECHO twice more: [%1] [%2]
SET RESULT=%0
