@ECHO OFF
SET ALPHA=one
SET beta=two words
SET GAMMA=%ALPHA%-%BETA%-%NOPE%
SET ALPHA=again
SET BETA=
SET DELTA==equals
ECHO [%GAMMA%] [%ALPHA%] [%BETA%] [%DELTA%]
