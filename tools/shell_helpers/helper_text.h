// Rules the helper programs share: how their command tail falls into
// words and switches, how DOS text falls into lines, and code page 437's
// capital letters.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

namespace helpers {

constexpr char kCrLf[] = "\r\n";
constexpr uint8_t kCtrlZ = 0x1A;

// The command tail as words: blanks and tabs separate them, except inside
// double quotes, which stay in the word ("a b" is one word, quotes kept).
std::vector<std::string> SplitArgs(const std::string& tail);

// One word as DOS programs read switches: a '/' outside quotes begins a
// new piece, so "/C:YN/N" is "/C:YN" and "/N", and "Go/N" is "Go" and "/N".
std::vector<std::string> SplitSwitches(const std::string& word);
// The pieces of every word in turn. Only a word's first piece can be other
// than a switch.
std::vector<std::string> Pieces(const std::vector<std::string>& args);

// The lines of DOS text: each ends at CR LF, LF or a lone CR; a last line
// without an end counts; a Ctrl-Z ends the text.
std::vector<std::string> TextLines(const std::string& bytes);

// Code page 437's capitals: a to z, and the accented small letters whose
// capital the code page has (ü Ü, é É, ä Ä, å Å, ç Ç, æ Æ, ö Ö, ñ Ñ). The
// others (â, à, ê ...) have no capital in the code page and stay.
uint8_t Upper(uint8_t c);
std::string Upper(const std::string& s);

}  // namespace helpers
