@ECHO OFF
ECHO x > *.TXT
ECHO y > F?.TXT
ECHO z < *.BAT
CD S*
CALL *.BAT
R?N
ECHO done
