// TLVSCR: the screen program.
#pragma once

[[noreturn]] void ScreenProgram();
