// The whole screen kept from one run for a later one, in a file: the cells
// of the first 25 rows and the cursor.
#pragma once

// Keeps the screen and the cursor. A store that cannot be written
// completely leaves the one before it as it was; nothing is reported.
void SaveWholeScreen();
// Puts back what the last store kept. With no store, or one that does not
// check out, the screen stays as it is.
void RestoreWholeScreen();
