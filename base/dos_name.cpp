/*
 * Turns a text into a DOS name, overwriting the one before.
 */
#include "base/dos_name.h"

FarPtr NameForDos(const Text& name) {
  FarPtr area = TransferArea();
  FarWrite(area, name.ch, name.len);
  FarPokeB(area.seg, uint16_t(area.off + name.len), 0);
  return area;
}
