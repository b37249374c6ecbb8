@ECHO OFF
SET A=one
SET A
SET B=two words 
ECHO [%B%]
SET B=
ECHO [%B%]
