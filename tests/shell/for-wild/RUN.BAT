@ECHO OFF
FOR %%F IN (*.TXT) DO ECHO [%%F]
FOR %%F IN (DATA\*.*) DO ECHO [%%F]
FOR %%F IN (*.NONE) DO ECHO never
ECHO end
