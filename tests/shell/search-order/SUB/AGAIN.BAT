@ECHO again %0
