#include "common/cmdline.h"

#include "platform/pc.h"
#include "platform/platform.h"

namespace {

// A DOS tail holds at most 127 characters, so at most 64 words.
constexpr uint8_t kTailMax = 127;
constexpr uint8_t kWordsMax = 64;

// The tail as it came, behind it a zero that ends the last word and a
// character above 20h that ends a run of blanks: the scans test for the
// end of the tail only once a word or a run of blanks has ended. All of it,
// and the words' places, are set by the split before anything reads them.
char TailText[kTailMax + 2] NOT_CLEARED_AT_START;
uint8_t WordStart[kWordsMax] NOT_CLEARED_AT_START;
uint8_t WordLength[kWordsMax] NOT_CLEARED_AT_START;
uint8_t WordCount;

static_assert(kWordEnd != 0 && kWordEnd < ' ', "the mark behind the command word parts words and ends no listing");

// Splits the `length` characters at the start of TailText.
void Split(uint8_t length) {
  char* end = TailText + length;
  end[0] = 0;
  end[1] = '!';
  uint8_t count = 0;
  for (char* p = TailText;;) {
    while (uint8_t(*p) <= 0x20) ++p;
    if (p > end) break;
    char* start = p;
    while (uint8_t(*++p) > 0x20) {
    }
    // The blank or end mark behind the first word becomes one no word
    // holds and no listing either, for the command word's comparisons; it
    // still parts words.
    if (count == 0) *p = kWordEnd;
    WordStart[count] = uint8_t(start - TailText);
    WordLength[count] = uint8_t(p - start);
    ++count;
  }
  WordCount = count;
}

}  // namespace

void SplitTail(const char* tail, uint8_t length) {
  if (length > kTailMax) length = kTailMax;
  __builtin_memcpy(TailText, tail, length);
  Split(length);
}

void CommandLineStart() {
  uint16_t psp = OwnPrefixSegment();
  uint8_t length = FarPeekB(psp, psp::kTailCount);
  if (length > kTailMax) length = kTailMax;
  FarRead(FarPtr{psp, psp::kTailText}, TailText, length);
  Split(length);
}

uint8_t ParamCount() { return WordCount; }

// One block move, kept out of line: every command reads its parameters
// here, and a move put in at each caller would cost more than the calls.
__attribute__((noinline)) Text Param(uint8_t n) {
  Text t;
  t.len = 0;
  if (n >= 1 && n <= WordCount) {
    t.len = WordLength[n - 1];
    __builtin_memcpy(t.ch, TailText + WordStart[n - 1], t.len);
  }
  return t;
}

// The words are moved straight from the tail, each followed by its blank.
// They and their blanks are never more than the tail's characters and one
// blank more, so the text needs no cut.
static_assert(kTailMax + 1 <= kTextMax, "a joined tail fits a text");
Text JoinWords(uint8_t n) {
  Text t;
  char* to = t.ch;
  // Word 0 counts as past the last.
  for (uint8_t i = uint8_t(n - 1); i < WordCount; ++i) {
    uint8_t length = WordLength[i];
    __builtin_memcpy(to, TailText + WordStart[i], length);
    to += length;
    *to++ = ' ';
  }
  t.len = uint8_t(to - t.ch);
  if (t.len != 0) --t.len;  // the blank after the last word
  return t;
}

const char* CommandWordChars() { return TailText + WordStart[0]; }

Text CommandWord() {
  Text t = Param(1);
  UpperChars(t.ch, t.len);
  return t;
}
