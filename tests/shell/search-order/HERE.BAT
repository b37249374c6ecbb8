ECHO here.bat ran
