// A HelperIo for tests: standard input and files from strings, keys from a
// script on a virtual clock, and what the helper wrote, tones included.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/shell_helpers/helper_io.h"
#include "tools/shell_helpers/helper_text.h"

class FakeHelperIo : public helpers::HelperIo {
 public:
  struct ScriptedKey {
    helpers::Key key;
    long afterMs = 0;  // after the key before it was taken (or the start)
  };

  std::string in;
  std::map<std::string, std::string> files;  // by upper-case DOS name
  std::vector<ScriptedKey> keys;
  int rows = 25, columns = 80;

  std::string out, err;
  // Standard output with "<tone>" where the tone sounded, in order.
  std::string log;
  int tones = 0;
  size_t keysRead = 0;
  uint32_t nowMs = 0;

  // Typed characters, one after another with no wait.
  void Type(const std::string& chars, long firstAfterMs = 0) {
    for (char c : chars) {
      keys.push_back({helpers::Key::Char(uint8_t(c)), firstAfterMs});
      firstAfterMs = 0;
    }
  }

  std::string ReadStdin() override { return in; }
  void WriteStdout(const std::string& bytes) override {
    out += bytes;
    log += bytes;
  }
  void WriteStderr(const std::string& bytes) override { err += bytes; }
  helpers::Key ReadKey(long timeoutMs) override {
    if (keysRead < keys.size()) {
      uint32_t arrives = takenMs_ + uint32_t(keys[keysRead].afterMs);
      if (timeoutMs < 0 || arrives <= nowMs + uint32_t(timeoutMs)) {
        if (arrives > nowMs) nowMs = arrives;
        takenMs_ = nowMs;
        return keys[keysRead++].key;
      }
    }
    if (timeoutMs >= 0) nowMs += uint32_t(timeoutMs);
    return helpers::Key::None();
  }
  uint32_t ClockMs() override { return nowMs; }
  void Tone() override {
    ++tones;
    log += "<tone>";
  }
  int Rows() override { return rows; }
  int Columns() override { return columns; }
  bool ReadFile(const std::string& name, std::string& bytes) override {
    auto it = files.find(helpers::Upper(name));
    if (it == files.end()) return false;
    bytes = it->second;
    return true;
  }

 private:
  uint32_t takenMs_ = 0;
};
