// What ASK and CLOCK share: the error tone and the reading of one key for
// each set of allowed characters in turn, and the storing of the answer.
#pragma once

#include <stdint.h>

// 834 Hz, then 800 Hz, 100 ms each, then silence.
void ErrorTone();

// For each parameter from `first` to the last: reads keys until one, in
// capitals, is among that parameter's characters in capitals; every other
// key sounds the error tone. `beforeRead` (may be null) runs before each
// read. Then stores the key accepted for the last parameter under `name`
// ("NAME="), in capitals when `capitals`, else as typed.
void StoreKeyThroughSets(const char* name, uint8_t first, void (*beforeRead)(), bool capitals);
