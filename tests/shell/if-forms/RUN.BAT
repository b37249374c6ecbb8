@ECHO OFF
IF a==a ECHO 1 equal
IF NOT a==b ECHO 2 not equal
IF "%1"=="" ECHO 3 no parameter
IF EXIST DATA.TXT ECHO 4 DATA.TXT exists
IF NOT EXIST NOPE.TXT ECHO 5 NOPE.TXT does not
IF EXIST SUB\INNER.TXT ECHO 6 SUB\INNER.TXT exists
TLVFILE FILESIZE DATA.TXT
ECHO 7 size %FILESIZE%
IF ERRORLEVEL 1 ECHO 8 errorlevel 1 or more
IF NOT ERRORLEVEL 1 ECHO 8 errorlevel 0
IF A==a ECHO 9 case counts in a==b
IF NOT A==a ECHO 9 A is not a
