// Entry of TLVSYS.COM, called by the start-up code.
#include "system/system_program.h"

extern "C" void ComMain() { SystemProgram(); }
