// Entry of TLVFILE.COM, called by the start-up code.
#include "file/file_program.h"

extern "C" void ComMain() { FileProgram(); }
