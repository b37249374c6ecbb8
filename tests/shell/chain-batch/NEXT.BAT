@ECHO OFF
ECHO in NEXT with %1
IF EXIST *.BAT ECHO batch files here
SET CHAINED=%1
