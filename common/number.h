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

// A message text that starts with one of these is the common shape
// "<command word> needs a number as <ordinal> parameter or the <rest>", the
// command word being the one the run dispatched on: the tables keep only the
// rest. Each keeps its own ordinal's spelling.
#define AS_FIRST "\x01"
#define AS_SECOND "\x02"
#define AS_THIRD "\x03"
#define AS_THIRTH "\x04"
#define AS_FOURTH "\x05"
#define AS_FIFTH "\x06"
#define AS_SIXTH "\x07"

struct ParamCheck {
  uint8_t param;  // parameter number, the command word being 1
  ParamKind kind;
  MessageForm form;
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
