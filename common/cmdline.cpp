#include "common/cmdline.h"

#include "platform/pc.h"
#include "platform/platform.h"

namespace {

// A DOS tail holds at most 127 characters, so at most 64 words.
constexpr uint8_t kTailMax = 127;
constexpr uint8_t kWordsMax = 64;

// Only the words' characters and places are kept, all of them set by the
// split before anything reads them.
char TailText[kTailMax] NOT_CLEARED_AT_START;
uint8_t WordStart[kWordsMax] NOT_CLEARED_AT_START;
uint8_t WordLength[kWordsMax] NOT_CLEARED_AT_START;
uint8_t WordCount;

}  // namespace

void SplitTail(const char* tail, uint8_t length) {
  if (length > kTailMax) length = kTailMax;
  WordCount = 0;
  uint8_t i = 0;
  while (i < length) {
    while (i < length && uint8_t(tail[i]) <= 0x20) ++i;
    if (i == length) break;
    uint8_t start = i;
    while (i < length && uint8_t(tail[i]) > 0x20) {
      TailText[i] = tail[i];
      ++i;
    }
    WordStart[WordCount] = start;
    WordLength[WordCount] = uint8_t(i - start);
    ++WordCount;
  }
}

void CommandLineStart() {
  uint16_t psp = OwnPrefixSegment();
  uint8_t length = FarPeekB(psp, psp::kTailCount);
  if (length > kTailMax) length = kTailMax;
  char tail[kTailMax];
  FarRead(FarPtr{psp, psp::kTailText}, tail, length);
  SplitTail(tail, length);
}

uint8_t ParamCount() { return WordCount; }

__attribute__((noinline)) Text Param(uint8_t n) {
  Text t;
  t.len = 0;
  if (n >= 1 && n <= WordCount) {
    t.len = WordLength[n - 1];
    __builtin_memcpy(t.ch, TailText + WordStart[n - 1], t.len);
  }
  return t;
}

Text JoinWords(uint8_t n) {
  Text t;
  t.len = 0;
  for (uint8_t k = n; k <= WordCount && k >= 1; ++k) {
    TextAddText(t, Param(k));
    TextAdd(t, ' ');
  }
  if (t.len > 0) --t.len;
  return t;
}

Text CommandWord() { return UpperText(Param(1)); }
