#include "common/masterenv.h"

#include "base/far_stream.h"
#include "platform/pc.h"
#include "platform/platform.h"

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

// The first pair of zeros ends the list; a block without one is used past
// its end, more than any room test allows.
uint16_t UsedBytes(const MasterBlock& block) {
  if (block.size == 0) return 0;
  FarReader in;
  in.Start(block.segment, 0);
  int16_t previous = in.Get();
  for (uint16_t i = 1; i <= block.size; ++i) {
    int16_t c = in.Get();
    if (previous == 0 && c == 0) return uint16_t(i + 1);
    previous = c;
  }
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

// One string of the program's environment as the rebuild sees it. The
// first characters are held (a string that splits and fits a text is
// rebuilt from them); a longer one is read again from `at`.
struct EnvString {
  uint16_t at;      // offset of its first character
  int32_t length;   // characters, the closing zero not counted
  int32_t equalAt;  // position of the last "=" within it
  uint8_t equals;   // "=" characters, counted up to 2
  uint8_t ch[kTextMax];
};

// Reads the next string; false at the empty string that ends the list (or
// the top of the segment). Segment 0 is no environment at all (a prefix
// whose block was given back), not the vector table to be copied.
bool NextString(FarReader& in, EnvString& s) {
  s.at = uint16_t(in.next - in.fill + in.pos);
  uint16_t length = 0, equalAt = 0;
  uint8_t equals = 0;
  if (in.seg != 0) {
    for (int16_t c; (c = in.Get()) > 0; ++length) {
      if (c == '=') {
        equalAt = length;
        if (equals < 2) ++equals;
      }
      if (length < kTextMax) s.ch[length] = uint8_t(c);
    }
  }
  s.length = length;
  s.equalAt = equalAt;
  s.equals = equals;
  return length != 0;
}

// The name holds no "=", so a match at the last "=" is a match of a string
// with exactly one.
bool NamedAs(const EnvString& s, const Text& name) {
  if (s.equalAt != name.len) return false;
  for (uint8_t i = 0; i < name.len; ++i) {
    if (UpperChar(char(s.ch[i])) != name.ch[i]) return false;
  }
  return true;
}

// A string that splits into NAME=value within a text's length is rebuilt:
// its name in capitals, or left out when its value is empty (such a
// variable is unset as far as a batch file can tell). Anything else (no
// assignment, more than a text holds) is the user's, and goes back byte for
// byte.
bool Plain(const EnvString& s) { return s.equals == 1 && s.equalAt != 0 && s.length <= kTextMax; }
bool EmptyValue(const EnvString& s) { return s.equalAt + 1 == s.length; }

// Counts the bytes of the rebuilt list, or writes them when `out` is given,
// so that the whole list is measured before its first byte is written.
struct Output {
  FarWriter* out;
  int32_t count;

  void Put(char c) {
    ++count;
    if (out != nullptr) out->Put(uint8_t(c));
  }
  void PutAssignment(const Text& name, const Text& value) {
    for (uint8_t i = 0; i < name.len; ++i) Put(name.ch[i]);
    Put('=');
    for (uint8_t i = 0; i < value.len; ++i) Put(value.ch[i]);
    Put(0);
  }
  void PutString(uint16_t env, const EnvString& s, bool upperName) {
    if (out == nullptr) {
      count += s.length + 1;
      return;
    }
    if (s.length <= kTextMax) {
      for (int32_t i = 0; i < s.length; ++i) Put(upperName && i < s.equalAt ? UpperChar(char(s.ch[i])) : char(s.ch[i]));
    } else {
      FarReader again;
      again.Start(env, s.at);
      for (int32_t i = 0; i < s.length; ++i) Put(char(again.Get()));
    }
    Put(0);
  }
};

// The room tests: the new assignment, and each string of the program's
// environment on its own, must fit into the free room with four bytes to
// spare. Strings that go back unchanged count at their full length.
struct Room {
  int32_t size;
  int32_t used;
  bool Fits(int32_t need) const { return used + need + 4 <= size; }
};

// Rebuilds the list from the program's own environment with `name` set to
// `value`: the number of bytes, the closing zero included, or -1 when a
// room test fails.
int32_t Rebuild(uint16_t env, const Text& name, const Text& value, const Room& room, FarWriter* out) {
  Output w{out, 0};
  bool found = false;
  FarReader in;
  in.Start(env, 0);
  EnvString s;
  for (bool first = true; NextString(in, s); first = false) {
    if (first && !room.Fits(name.len + value.len)) return -1;
    bool named = NamedAs(s, name);
    bool plain = Plain(s);
    if (!room.Fits(named || plain ? s.length - 1 : s.length)) return -1;
    if (named) {
      if (value.len != 0) {
        w.PutAssignment(name, value);
        found = true;
      }
      continue;
    }
    if (plain && EmptyValue(s)) continue;
    w.PutString(env, s, plain);
  }
  if (!found && value.len != 0) w.PutAssignment(name, value);
  // An empty list still ends in two zeros: DOS copies an environment for the
  // next program up to the first pair, and would otherwise take along what
  // the block held before.
  if (w.count == 0) w.Put(0);
  w.Put(0);
  if (out != nullptr) out->Flush();
  return w.count;
}

}  // namespace

uint8_t SetMasterVar(const Text& assignment) {
  MasterBlock block = FindMasterEnv();
  if (block.size == 0) return kEnvNoRoom;
  Room room{block.size, UsedBytes(block)};
  if (block.segment == 0) return kEnvNoBlock;
  Text name;
  Text value;
  SplitAssignment(assignment, name, value);
  if (name.len == 0) return kEnvNotAssignment;
  uint16_t env = FarPeekW(OwnPrefixSegment(), psp::kEnvironment);
  // The program's environment may hold more than the master block (a second
  // shell's copy, or strings another program added): measure first, so a
  // list that does not fit leaves the block as it was.
  int32_t bytes = Rebuild(env, name, value, room, nullptr);
  if (bytes < 0 || bytes > room.size) return kEnvNoRoom;
  FarWriter out;
  out.Start(block.segment);
  Rebuild(env, name, value, room, &out);
  return kEnvStored;
}

void StoreAnswer(const char* prefix, const Text& value) {
  Text assignment;
  TextSetZ(assignment, prefix);
  TextAddText(assignment, value);
  SetMasterVar(assignment);
}
