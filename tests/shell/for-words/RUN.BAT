@ECHO OFF
FOR %%V IN (one two,three;four) DO ECHO [%%V]
for %%x in (a b) do if %%x==b echo bee
FOR %%V IN () DO ECHO never
ECHO ON
FOR %%V IN (x y) DO ECHO %%V
@ECHO OFF
ECHO end
