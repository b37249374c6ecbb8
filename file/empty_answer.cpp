/*
 * Puts an answer in capitals within its own buffer, then hands it to StoreAnswer under the
 * caller's prefix.
 */
#include "file/empty_answer.h"

#include "common/masterenv.h"

const char kEmptyAnswer[] = "EMPTY";

void StoreUpper(const char* prefix, Text& value) {
  UpperChars(value.ch, value.len);
  StoreAnswer(prefix, value);
}

void StoreUpperOrEmpty(const char* prefix, const char* chars, uint8_t length) {
  Text value;
  value.len = length;
  __builtin_memcpy(value.ch, chars, length);
  // With length 0 nothing was copied, so the marker becomes the value.
  if (length == 0) TextSetZ(value, kEmptyAnswer);
  StoreUpper(prefix, value);
}
