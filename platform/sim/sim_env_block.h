// A DOS environment block: NAME=value strings one after another, each
// ended by a zero, and one more zero that ends the list. A list with no
// strings is one zero byte before that end. What stands behind the list
// (the program's name DOS adds to a program's copy) is not the block's.
#pragma once

#include <stdint.h>

#include <optional>
#include <string>
#include <vector>

namespace sim {

class SimPc;

class EnvBlock {
 public:
  EnvBlock() = default;
  explicit EnvBlock(std::vector<std::string> strings) : strings_(std::move(strings)) {}

  // The strings of a block's bytes, up to the empty one that ends the list;
  // a last string without its zero ends with the bytes. `end`, when asked
  // for, is the offset past the list's end, or 0 when the bytes hold none
  // (an empty list ends after its two zeros).
  static EnvBlock Parse(const std::vector<uint8_t>& bytes, size_t* end = nullptr);
  // The same of the block at seg:0, read no further than `limit` bytes.
  static EnvBlock Read(const SimPc& pc, uint16_t seg, size_t limit);

  const std::vector<std::string>& Strings() const { return strings_; }
  // The bytes the list takes, its end included.
  size_t Bytes() const;
  // True when the list fits a block of `blockBytes`.
  bool Fits(size_t blockBytes) const { return Bytes() <= blockBytes; }
  std::vector<uint8_t> Serialise() const;
  // The list at seg:0, and zeros after it up to `blockBytes`.
  void Write(SimPc& pc, uint16_t seg, size_t blockBytes) const;

  // The value of the first string NAME=..., case as given.
  std::optional<std::string> Get(const std::string& name) const;
  // Removes every NAME=... and, with a value, puts NAME=value at the end,
  // as DOS's shell moves a changed variable.
  void Set(const std::string& name, const std::string& value);

 private:
  std::vector<std::string> strings_;
};

}  // namespace sim
