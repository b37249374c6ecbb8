// SAVESCREEN and RESTORESCREEN: the whole screen.
#include "screen/screen_store.h"

void SaveScreenCommand() { SaveWholeScreen(); }

void RestoreScreenCommand() { RestoreWholeScreen(); }
