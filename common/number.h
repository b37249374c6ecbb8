// Numeric parameters: conversion, 8-bit reduction, range tests, and the
// table-driven checks every command runs before it acts.
#pragma once

#include <stdint.h>

#include "base/text.h"

// Optional sign, then decimal digits or "$" and hex digits; the whole text.
// Returns false (and 0) for anything else, for the empty text and for a
// value that does not fit 32 bits.
bool TextToNumber(const Text& t, int32_t& value);

// The value a column, row or colour uses: the low 8 bits.
inline uint8_t Reduce8(int32_t value) { return uint8_t(uint32_t(value)); }

// Converts and reduces one parameter; false when it is not a number.
bool ParamByte(uint8_t n, uint8_t& value);
// As ParamByte, and the value must be a column (1 to 80).
bool ParamColumn(uint8_t n, uint8_t& value);
// As ParamByte, and the value must be a row (1 to 25).
bool ParamRow(uint8_t n, uint8_t& value);

// What a parameter must be.
enum ParamKind : uint8_t {
  kAnyByte,      // any number; its low 8 bits (colours)
  kColumn,       // low 8 bits, 1 to 80
  kRow,          // low 8 bits, 1 to 25
  kAnyWord16,    // any number; its low 16 bits
  kChoiceCount,  // low 8 bits, 1 to 22 (the entries of a pick list)
  kCount2500,    // the whole number, 0 to 2500
  kOneOfWords,   // the whole word upper-cased is one of `extra`; the value is its index
  kOneOfLetters  // the first character upper-cased is one of `extra`; the value is its index
};

// How its message is written.
enum MessageForm : uint8_t {
  kOneLine,  // the text and a line end
  kJoined,   // the text, the second text and a line end on one line
  kTwoRows,  // the text, line feed and carriage return, the second text
};

// Most messages share one of two shapes; a row whose form is joined with
// one of these codes keeps only what differs in its text, and the command
// word is the one the run dispatched on. Each code keeps its own ordinal's
// spelling. The texts of many rows are then the same, and kept once.
//
// kAs<ordinal>, "rest":
//   "<command word> needs a number as <ordinal> parameter or the <rest>"
constexpr uint8_t kAsFirst = 0x01 << 2;
constexpr uint8_t kAsSecond = 0x02 << 2;
constexpr uint8_t kAsThird = 0x03 << 2;
constexpr uint8_t kAsThirth = 0x04 << 2;
constexpr uint8_t kAsFourth = 0x05 << 2;
constexpr uint8_t kAsFifth = 0x06 << 2;
constexpr uint8_t kAsSixth = 0x07 << 2;
// kNeedsAs<ordinal>, "what":
//   "<command word> needs <what> as <ordinal> parameter."
// kNeedsAs, "what":
//   "<command word> needs <what> as parameter."
constexpr uint8_t kNeedsAs = 0x10 << 2;
constexpr uint8_t kNeedsAsSecond = 0x12 << 2;
constexpr uint8_t kNeedsAsFourth = 0x15 << 2;
constexpr uint8_t kNeedsAsFifth = 0x16 << 2;
constexpr uint8_t kNeedsAsSixth = 0x17 << 2;
constexpr uint8_t kNeedsAsSeventh = 0x18 << 2;
constexpr uint8_t kNeedsAsEigth = 0x19 << 2;

// Packed, as the command rows, and the parameter number and the kind share
// a byte: 10 bytes a row instead of 12.
struct __attribute__((packed)) ParamCheck {
  uint8_t param : 4;  // parameter number, the command word being 1 (to 15)
  ParamKind kind : 4;
  uint8_t form;  // a MessageForm, joined with a shape code
  const char* text;
  // kOneOfWords: the words, each ended by a zero; kOneOfLetters: the
  // letters. Otherwise the second text of a joined or two-row message
  // (null: "is incorrect.").
  const char* extra;
};

// Checks one parameter and gives its value; on failure prints the row's
// message and ends the run with exit code 0.
int32_t CheckParam(const ParamCheck& row);
// Checks rows in order, the values into `values`.
void CheckParams(const ParamCheck* rows, uint8_t count, int32_t* values);
template <uint8_t N>
inline void CheckParams(const ParamCheck (&rows)[N], int32_t* values) {
  CheckParams(rows, N, values);
}
