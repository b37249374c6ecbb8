// Numeric parameters: conversion, 8-bit reduction and range tests.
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
