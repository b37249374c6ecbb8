@ECHO OFF
FOR %%V IN (1 2 3) DO CALL SUB %%V
FOR %%V IN (1 2) DO GOTO out
ECHO skipped
:out
ECHO out %LAST%
