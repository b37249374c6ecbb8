@ECHO OFF
SET V=value
ECHO [%V%] [%NOPE%] [%1] [%%V%%]
ECHO 50% off %V%
ECHO a lone % at the end %
ECHO %V%%V% and %V%%%
