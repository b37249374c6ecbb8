@ECHO OFF
SET N=
:again
SET N=%N%x
IF %N%==xxxxx GOTO done
ECHO round %N%
GOTO again
:done
ECHO done after %N%
SET N=
GOTO :END
ECHO never
:end
ECHO the label's case does not count
