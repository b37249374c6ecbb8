#include "file/empty_answer.h"

const char kEmptyAnswer[] = "EMPTY";

Text UpperOrEmpty(const Text& value) {
  if (value.len != 0) return UpperText(value);
  Text marker;
  TextSetZ(marker, kEmptyAnswer);
  return marker;
}
