@ECHO OFF
ECHO first %1
IF "%1"=="" NEXT.BAT from-run
ECHO never reached
