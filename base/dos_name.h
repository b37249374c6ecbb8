// Names handed to DOS: zero-ended, in far memory the program owns.
#pragma once

#include "base/text.h"
#include "platform/platform.h"

// Copies the text and a closing zero to the start of the transfer area and
// returns where it lies, ready for DS:DX.
FarPtr NameForDos(const Text& name);
