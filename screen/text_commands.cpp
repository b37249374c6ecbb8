// ECHO, WRITE, WRITEXY, WRITEVERT and SOUNDLINE: a line of text; MESSAGE
// and MESSAGEBOX: a line of text, plain or framed, that waits for a key.
// The first three write through the console in the colour given and leave
// the cursor at the start of the next row; the others write straight into
// video memory and leave cursor and console colour alone.
#include "common/cmdline.h"
#include "common/number.h"
#include "toolkit/console.h"
#include "toolkit/key_messages.h"
#include "toolkit/screen.h"

namespace {

const ParamCheck kEchoChecks[] = {
    {2, kAnyByte, kJoined | kAsFirst, "color attribute", nullptr},
};

const ParamCheck kWriteChecks[] = {
    {2, kAnyByte, kJoined | kAsFirst, "color attribute", nullptr},
    {3, kOneOfWords, kOneLine | kNeedsAsSecond, "C, L or R", "C\0L\0R\0"},
};
enum : uint8_t { kCentre, kLeft, kRight };

const ParamCheck kWriteXyChecks[] = {
    {2, kColumn, kOneLine | kAsFirst, "X number is incorrect.", nullptr},
    {3, kRow, kOneLine | kAsSecond, "Y number is incorrect.", nullptr},
    {4, kAnyByte, kJoined | kAsThirth, "color attribute", nullptr},
};

const ParamCheck kSoundLineChecks[] = {
    {2, kColumn, kTwoRows | kAsFirst, "X number", nullptr},
    {3, kRow, kTwoRows | kAsSecond, "Y number", nullptr},
    {4, kAnyByte, kTwoRows | kAsThirth, "foreground-color ", nullptr},
    {5, kAnyByte, kTwoRows | kAsFourth, "background-color ", nullptr},
};

// WRITEVERT's rows, MESSAGE's too.
const ParamCheck kWriteVertChecks[] = {
    {2, kColumn, kOneLine | kAsFirst, "X number is incorrect.", nullptr},
    {3, kRow, kOneLine | kAsSecond, "Y number is incorrect.", nullptr},
    {4, kAnyByte, kJoined | kAsThirth, "foreground-color ", nullptr},
    {5, kAnyByte, kJoined | kAsFourth, "background-color ", nullptr},
};

// The style letters in the order of the box style numbers 1 to 4.
constexpr const char* kStyleLetters = "SDLU";

const ParamCheck kMessageBoxChecks[] = {
    {2, kColumn, kTwoRows | kAsFirst, "X1 number \n\r", nullptr},
    {3, kRow, kTwoRows | kAsSecond, "Y1 number \n\r", nullptr},
    {4, kAnyByte, kTwoRows | kAsThird, "foreground-color ", nullptr},
    {5, kAnyByte, kTwoRows | kAsFourth, "background-color ", nullptr},
    {6, kOneOfLetters, kOneLine | kNeedsAsFifth, "S, D, L or U", kStyleLetters},
};

void WriteLine(const Text& text) {
  ConsoleWrite(text);
  ConsoleLineEnd();
}

// A blank, the words from parameter `first` on with single blanks, a blank.
// Out of line: put into both its callers it costs more than the call.
__attribute__((noinline)) Text MessageText(uint8_t first) {
  Text text;
  text.len = 1;
  text.ch[0] = ' ';
  TextAddText(text, JoinWords(first));
  TextAdd(text, ' ');
  return text;
}

}  // namespace

void EchoCommand() {
  int32_t v[1];
  CheckParams(kEchoChecks, v);
  SetConsoleColor(uint8_t(v[0]));
  WriteLine(JoinWords(3));
}

// The text is measured as if every word were followed by a blank, so a
// centred text sits half a column left and a right-aligned one ends in
// column 78. A column of 0 or past the screen is no cursor move at all:
// the text then starts where the cursor stands.
void WriteCommand() {
  int32_t v[2];
  CheckParams(kWriteChecks, v);
  Text text = JoinWords(4);
  uint16_t room = uint16_t(80 - (text.len + 1));
  SetConsoleColor(uint8_t(v[0]));
  uint8_t column = v[1] == kCentre ? uint8_t(room / 2) : (v[1] == kLeft ? 1 : uint8_t(room));
  CursorTo(column, CursorRow());
  WriteLine(text);
}

void WriteXyCommand() {
  int32_t v[3];
  CheckParams(kWriteXyChecks, v);
  SetConsoleColor(uint8_t(v[2]));
  CursorTo(uint8_t(v[0]), uint8_t(v[1]));
  WriteLine(JoinWords(5));
}

void WriteVertCommand() {
  int32_t v[4];
  CheckParams(kWriteVertChecks, v);
  PutTextVertical(uint8_t(v[0]), uint8_t(v[1]), uint8_t(v[2]), uint8_t(v[3]), JoinWords(6));
}

void SoundLineCommand() {
  int32_t v[4];
  CheckParams(kSoundLineChecks, v);
  SlideInText(uint8_t(v[0]), uint8_t(v[1]), uint8_t(v[2]), uint8_t(v[3]), JoinWords(6));
}

void MessageCommand() {
  int32_t v[4];
  CheckParams(kWriteVertChecks, v);
  ShowLineMessage(uint8_t(v[0]), uint8_t(v[1]), uint8_t(v[2]), uint8_t(v[3]), MessageText(6));
}

void MessageBoxCommand() {
  int32_t v[5];
  CheckParams(kMessageBoxChecks, v);
  ShowBoxMessage(uint8_t(v[0]), uint8_t(v[1]), uint8_t(v[2]), uint8_t(v[3]), uint8_t(v[4] + 1), MessageText(7));
}
