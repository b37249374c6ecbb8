#include "common/masterenv.h"

#include "platform/pc.h"
#include "platform/platform.h"

namespace {
// The block the store of this run writes into, found by FindMasterEnv.
uint16_t MasterEnvSegment;
}  // namespace

bool FindShellPrefix(uint16_t& psp) {
  uint16_t p = OwnPrefixSegment();
  for (uint8_t steps = 0; steps < 8 && FarPeekW(p, psp::kParent) != p; ++steps) p = FarPeekW(p, psp::kParent);
  psp = p;
  return FarPeekW(p, psp::kParent) == p;
}

MasterBlock FindMasterEnv() {
  MasterBlock block{0, 0};
  uint16_t shell;
  if (!FindShellPrefix(shell)) return block;
  block.segment = FarPeekW(shell, psp::kEnvironment);
  Regs r;
  InitRegs(r);
  r.ah = 0x30;
  Interrupt(0x21, r);
  uint16_t version = uint16_t(r.al * 100 + r.ah);
  // The environment field of the primary shell cannot be trusted under DOS
  // 3.20 to 3.29, and some shells leave it 0. The shell's environment is
  // then the memory block DOS gave out right after the shell's own.
  if (block.segment == 0 || (version >= 320 && version <= 329))
    block.segment = uint16_t(shell + FarPeekW(uint16_t(shell - 1), mcb::kSizeParas) + 1);
  uint16_t control = uint16_t(block.segment - 1);
  if (FarPeekW(control, mcb::kOwner) == shell) block.size = uint16_t(FarPeekW(control, mcb::kSizeParas) * 16);
  return block;
}

uint16_t MasterEnvSize() { return FindMasterEnv().size; }

namespace {

uint16_t UsedBytes(const MasterBlock& block) {
  if (block.size == 0) return 0;
  for (uint16_t i = 0; i < block.size; ++i) {
    if (FarPeekB(block.segment, i) == 0 && FarPeekB(block.segment, uint16_t(i + 1)) == 0) return uint16_t(i + 2);
  }
  // No end within the block: more than any room test allows.
  return uint16_t(block.size + 2);
}

}  // namespace

uint16_t MasterEnvUsed() { return UsedBytes(FindMasterEnv()); }

void SplitAssignment(const Text& text, Text& name, Text& value) {
  uint8_t equals = 0;
  uint8_t at = 0;
  for (uint8_t i = 0; i < text.len; ++i) {
    if (text.ch[i] == '=') {
      ++equals;
      at = i;
    }
  }
  TextClear(name);
  TextClear(value);
  if (equals != 1 || at == 0) return;
  for (uint8_t i = 0; i < at; ++i) TextAdd(name, UpperChar(text.ch[i]));
  for (uint8_t i = uint8_t(at + 1); i < text.len; ++i) TextAdd(value, text.ch[i]);
}

namespace {

// Environment strings are read straight from far memory, at their full
// length: a copy of the program's environment can be tens of kilobytes, far
// more than the stack of a .COM program should hold.
struct EnvString {
  uint16_t at;      // offset of the first character in the block
  int32_t length;   // characters, the closing zero not counted
  int32_t equalAt;  // offset of the last "=" within the string
  uint8_t equals;   // "=" characters, counted up to 2
};

// Reads the string at `off`; false at the empty string that ends the list.
// A block without that end stops at the top of its segment. Segment 0 is no
// environment at all (a prefix whose block was given back), not the vector
// table to be copied.
bool ReadEnvString(uint16_t seg, int32_t off, EnvString& s) {
  s.at = uint16_t(off);
  s.length = 0;
  s.equalAt = 0;
  s.equals = 0;
  while (seg != 0 && off + s.length < 0xFFFF) {
    uint8_t c = FarPeekB(seg, uint16_t(off + s.length));
    if (c == 0) break;
    if (c == '=') {
      s.equalAt = s.length;
      if (s.equals < 2) ++s.equals;
    }
    ++s.length;
  }
  return s.length != 0;
}

bool Splits(const EnvString& s) { return s.equals == 1 && s.equalAt != 0; }

// The name holds no "=", so a match at the last "=" is a match of a string
// with exactly one.
bool NamedAs(uint16_t seg, const EnvString& s, const Text& name) {
  if (s.equalAt != name.len) return false;
  for (uint8_t i = 0; i < name.len; ++i) {
    if (UpperChar(char(FarPeekB(seg, uint16_t(s.at + i)))) != name.ch[i]) return false;
  }
  return true;
}

// A string that splits into NAME=value within a text's length is rebuilt:
// its name in capitals, or left out when its value is empty (such a
// variable is unset as far as a batch file can tell). Anything else (no
// assignment, more than a text holds) is the user's, and goes back byte for
// byte.
bool Plain(const EnvString& s) { return Splits(s) && s.length <= kTextMax; }
bool EmptyValue(const EnvString& s) { return s.equalAt + 1 == s.length; }

// Writes into the master block, or only counts when `write` is false, so
// that the whole list is measured before its first byte is written.
struct Writer {
  bool write;
  int32_t at;

  void Put(char c) {
    if (write) FarPokeB(MasterEnvSegment, uint16_t(at), uint8_t(c));
    ++at;
  }
  void PutAssignment(const Text& name, const Text& value) {
    for (uint8_t i = 0; i < name.len; ++i) Put(name.ch[i]);
    Put('=');
    for (uint8_t i = 0; i < value.len; ++i) Put(value.ch[i]);
    Put(0);
  }
};

// Rebuilds the list from the program's own environment with `name` set to
// `value`; the result is the number of bytes, the closing zero included.
int32_t Rebuild(uint16_t env, const Text& name, const Text& value, bool write) {
  Writer w{write, 0};
  bool found = false;
  EnvString s;
  for (int32_t off = 0; ReadEnvString(env, off, s); off += s.length + 1) {
    if (NamedAs(env, s, name)) {
      if (value.len != 0) {
        w.PutAssignment(name, value);
        found = true;
      }
      continue;
    }
    bool upper = Plain(s);
    if (upper && EmptyValue(s)) continue;
    for (int32_t i = 0; i < s.length; ++i) {
      char c = char(FarPeekB(env, uint16_t(s.at + i)));
      w.Put(upper && i < s.equalAt ? UpperChar(c) : c);
    }
    w.Put(0);
  }
  if (!found && value.len != 0) w.PutAssignment(name, value);
  // An empty list still ends in two zeros: DOS copies an environment for the
  // next program up to the first pair, and would otherwise take along what
  // the block held before.
  if (w.at == 0) w.Put(0);
  w.Put(0);
  return w.at;
}

// The room tests: the new assignment, and each string of the program's
// environment on its own, must fit into the free room with four bytes to
// spare. Strings that go back unchanged count at their full length.
bool HasRoom(uint16_t env, int32_t size, int32_t used, const Text& name, const Text& value) {
  if (used + name.len + value.len + 4 > size) return false;
  EnvString s;
  for (int32_t off = 0; ReadEnvString(env, off, s); off += s.length + 1) {
    int32_t need = s.length;
    if (NamedAs(env, s, name) || Plain(s)) need -= 1;  // name and value, without the "="
    if (used + need + 4 > size) return false;
  }
  return true;
}

}  // namespace

uint8_t SetMasterVar(const Text& assignment) {
  MasterBlock block = FindMasterEnv();
  int32_t size = block.size;
  if (size == 0) return kEnvNoRoom;
  int32_t used = UsedBytes(block);
  if (block.segment == 0) return kEnvNoBlock;
  MasterEnvSegment = block.segment;
  Text name;
  Text value;
  SplitAssignment(assignment, name, value);
  if (name.len == 0) return kEnvNotAssignment;
  uint16_t env = FarPeekW(OwnPrefixSegment(), psp::kEnvironment);
  EnvString first;
  if (ReadEnvString(env, 0, first) && !HasRoom(env, size, used, name, value)) return kEnvNoRoom;
  // The program's environment may hold more than the master block (a second
  // shell's copy, or strings another program added): measure first, so a
  // list that does not fit leaves the block as it was.
  if (Rebuild(env, name, value, false) > size) return kEnvNoRoom;
  Rebuild(env, name, value, true);
  return kEnvStored;
}

void StoreAnswer(const char* prefix, const Text& value) {
  Text assignment;
  TextSetZ(assignment, prefix);
  TextAddText(assignment, value);
  SetMasterVar(assignment);
}
