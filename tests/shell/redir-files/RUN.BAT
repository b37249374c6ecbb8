@ECHO OFF
ECHO abc > F.TXT
ECHO def>>F.TXT
ECHO one>G.TXT
>>G.TXT ECHO two
ECHO r > A.TXT > B.TXT
TLVSCR ECHO 14 on the screen > P.TXT
ECHO done
