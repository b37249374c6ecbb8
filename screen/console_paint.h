// The console's painter is the toolkit's (toolkit/console_paint.h); the
// box commands still name it by this path.
#pragma once

#include "toolkit/console_paint.h"
