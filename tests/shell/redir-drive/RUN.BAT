@ECHO OFF
ECHO x > Q:\F.TXT
ECHO y >> Q:\F.TXT
ECHO z < Q:\F.TXT
ECHO done
