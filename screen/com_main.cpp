// Entry of TLVSCR.COM, called by the start-up code.
#include "screen/screen_program.h"

extern "C" void ComMain() { ScreenProgram(); }
