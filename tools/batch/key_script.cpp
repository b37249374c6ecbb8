#include "tools/batch/key_script.h"

#include "tools/batch/bios_keys.h"
#include "tools/harness/option_words.h"
#include "tools/harness/upper.h"

namespace batch {

namespace {

bool Digits(const std::string& s, int& out) {
  long n;
  if (!harness::DecimalWord(s, n, 7)) return false;
  out = int(n);
  return true;
}

bool Hex(const std::string& s, uint16_t& out) { return harness::HexWord(s, out); }

// "C,R" from 1 to a cell from 0.
bool Cell(const std::string& s, int& column, int& row) {
  size_t comma = s.find(',');
  if (comma == std::string::npos || !Digits(s.substr(0, comma), column) || !Digits(s.substr(comma + 1), row) ||
      column < 1 || row < 1) {
    return false;
  }
  --column;
  --row;
  return true;
}

}  // namespace

bool KeyScript::Parse(const std::string& text, std::string& why) {
  size_t i = 0;
  auto key = [&](uint16_t word) {
    KeyAction a{KeyAction::kKey};
    a.word = word;
    actions_.push_back(a);
  };
  while (i < text.size()) {
    if (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n') {
      ++i;
      continue;
    }
    if (text[i] == '"' && i + 1 < text.size()) {
      size_t close = text.find('"', i + 1);
      if (close == std::string::npos) {
        why = "a quoted text without its closing quote";
        return false;
      }
      for (size_t k = i + 1; k < close; ++k) key(KeyForChar(uint8_t(text[k])));
      i = close + 1;
      continue;
    }
    size_t end = i;
    while (end < text.size() && text[end] != ' ' && text[end] != '\t' && text[end] != '\r' && text[end] != '\n') {
      ++end;
    }
    std::string word = text.substr(i, end - i);
    i = end;
    std::string upper = harness::Upper(word);
    uint16_t w;
    int ms, column, row;
    if (word.size() == 1) {
      key(KeyForChar(uint8_t(word[0])));
    } else if (word[0] == '+' && Digits(word.substr(1), ms)) {
      KeyAction a{KeyAction::kWait};
      a.ms = ms;
      actions_.push_back(a);
    } else if (word[0] == '#' && Hex(word.substr(1), w)) {
      key(w);
    } else if (upper == "CTRL-BREAK") {
      actions_.push_back(KeyAction{KeyAction::kBreak});
    } else if (KeyNamed(word, w)) {
      key(w);
    } else if (upper.rfind("MOUSE:", 0) == 0 && Cell(word.substr(6), column, row)) {
      KeyAction a{KeyAction::kMouseTo};
      a.column = column;
      a.row = row;
      actions_.push_back(a);
    } else if ((upper.rfind("CLICK:", 0) == 0 || upper.rfind("RCLICK:", 0) == 0) &&
               Cell(word.substr(upper[0] == 'R' ? 7 : 6), column, row)) {
      KeyAction to{KeyAction::kMouseTo};
      to.column = column;
      to.row = row;
      actions_.push_back(to);
      for (bool down : {true, false}) {
        KeyAction b{KeyAction::kMouseButton};
        b.button = upper[0] == 'R' ? 1 : 0;
        b.down = down;
        actions_.push_back(b);
      }
    } else {
      why = "no key called " + word;
      return false;
    }
  }
  return true;
}

bool KeyScript::HandNext(sim::SimPc& pc) {
  if (actions_.empty()) return false;
  uint64_t delayUs = 0;
  while (!actions_.empty()) {
    KeyAction a = actions_.front();
    actions_.pop_front();
    switch (a.kind) {
      case KeyAction::kWait:
        delayUs += uint64_t(a.ms) * 1000;
        break;
      case KeyAction::kMouseTo:
        pc.MouseTo(a.column, a.row, delayUs);
        break;
      case KeyAction::kMouseButton:
        pc.MouseButton(a.button, a.down, delayUs);
        if (!a.down) return true;  // a click is a key's worth
        break;
      case KeyAction::kBreak:
        pc.PushCtrlBreak(delayUs);
        return true;
      case KeyAction::kKey:
        pc.PushKey(a.word, delayUs);
        return true;
    }
  }
  return true;
}

bool KeyScript::Words(std::vector<uint16_t>& words) const {
  for (const KeyAction& a : actions_) {
    if (a.kind != KeyAction::kKey) return false;
    words.push_back(a.word);
  }
  return true;
}

}  // namespace batch
