@ECHO OFF
FOR %%V IN (a b) DO
FOR %%V IN (a b DO ECHO x
FOR %%V IN a b DO ECHO x
FOR %%V IN (a) DO FOR %%W IN (b) DO ECHO nested %%V%%W
ECHO end
