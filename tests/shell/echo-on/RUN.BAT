@ECHO OFF
ECHO ON
ECHO shown with the prompt
REM a remark is echoed too
@ECHO OFF
ECHO no prompt now
