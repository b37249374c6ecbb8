@ECHO OFF
CHOICE /C:ABC /T:C,10 Before the time
IF ERRORLEVEL 1 IF NOT ERRORLEVEL 2 ECHO a key before the time
CHOICE /C:YN /T:N,05 Install now
IF ERRORLEVEL 2 ECHO took the default N
CHOICE /CYN /TY,0 At once
IF ERRORLEVEL 1 IF NOT ERRORLEVEL 2 ECHO took Y at once
CHOICE /C:YN /T:X,05 Bad default
IF ERRORLEVEL 255 ECHO errorlevel 255
CHOICE /C:YN /T:N,5x Bad time
ECHO done
