@ECHO OFF
CD ..
ECHO after CD .. at the root
CD \..
ECHO done
