#include "file/empty_answer.h"

#include "common/masterenv.h"

const char kEmptyAnswer[] = "EMPTY";

void StoreUpperOrEmpty(const char* prefix, const char* chars, uint8_t length) {
  Text value;
  if (length == 0) {
    TextSetZ(value, kEmptyAnswer);
  } else {
    value.len = length;
    __builtin_memcpy(value.ch, chars, length);
    UpperChars(value.ch, length);
  }
  StoreAnswer(prefix, value);
}
