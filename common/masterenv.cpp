#include "common/masterenv.h"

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
  const Regs& r = Request(0x21, 0x3000);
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
// its end, more than any room test allows. A pair starts at an even or at
// an odd offset: one word scan finds the first even one, a second the first
// odd one before it. The even one alone gives the use at most, exact
// unless an odd pair comes before it.
uint16_t UsedBytes(const MasterBlock& block, bool exact = true) {
  if (block.size == 0) return 0;
  uint16_t pairs = uint16_t(block.size / 2);
  uint16_t even = FarFindWord(FarPtr{block.segment, 0}, pairs, 0);
  if (exact && FarFindWord(FarPtr{block.segment, 1}, even, 0) < even)
    return uint16_t(2 * FarFindWord(FarPtr{block.segment, 1}, even, 0) + 3);
  return uint16_t(even < pairs ? 2 * even + 2 : block.size + 2);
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
  name.len = at;
  __builtin_memcpy(name.ch, text.ch, at);
  UpperChars(name.ch, at);
  value.len = uint8_t(text.len - at - 1);
  __builtin_memcpy(value.ch, text.ch + at + 1, value.len);
}

namespace {

// One string of the program's environment as the rebuild sees it: where it
// lies and where its "=" are, found by scans in place; only a string that is
// written back is read.
struct EnvString {
  uint16_t at;       // offset of its first character
  uint16_t length;   // characters, the closing zero not counted
  uint16_t equalAt;  // position of its first "=", or its length when none
  uint8_t equals;    // "=" characters, counted up to 2
};

// Reads the string at `next` and moves `next` past it; false at the empty
// string that ends the list. A string without its zero ends at FFFEh, the
// top of its segment, and so does the list. Segment 0 is no environment at
// all (a prefix whose block was given back), not the vector table to be
// copied.
bool NextString(uint16_t env, uint16_t& next, EnvString& s) {
  uint16_t room = env == 0 ? 0 : uint16_t(0xFFFF - next);
  FarPtr at{env, next};
  s.at = next;
  s.length = FarFind(at, room, 0);
  next = s.length == room ? 0xFFFF : uint16_t(next + s.length + 1);
  s.equalAt = FarFind(at, s.length, '=');
  s.equals = 0;
  if (s.equalAt != s.length) {
    uint16_t after = uint16_t(s.equalAt + 1);
    at.off = uint16_t(at.off + after);
    s.equals = FarFind(at, uint16_t(s.length - after), '=') == s.length - after ? 1 : 2;
  }
  return s.length != 0;
}

// A string of one "=" whose name, in capitals, is `name`. Names of another
// length are told apart without a read; one of the same length is looked
// at a character at a time.
bool NamedAs(uint16_t env, const EnvString& s, const Text& name) {
  if (s.equals != 1 || s.equalAt != name.len) return false;
  for (uint8_t i = 0; i < name.len; ++i) {
    if (UpperChar(char(FarPeekB(env, uint16_t(s.at + i)))) != name.ch[i]) return false;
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

// The rebuilt list is staged in a near window on the stack, larger than
// most shells' blocks and small beside the stack's room, and written in one
// move. A list longer than the window is only counted at first; once it is
// known to fit the block it is rebuilt a second time straight into it.
constexpr uint16_t kWindowBytes = 2048;

struct Output {
  uint16_t seg;   // the master block
  bool direct;    // the second pass: written straight into the block
  int32_t count;  // bytes of the list so far
  char window[kWindowBytes];

  void Start(bool intoBlock) {
    direct = intoBlock;
    count = 0;
  }
  bool Staged(int32_t n) const { return !direct && count + n <= kWindowBytes; }
  void Put(const void* bytes, uint16_t n) {
    if (direct) FarWrite(FarPtr{seg, uint16_t(count)}, bytes, n);
    if (Staged(n)) __builtin_memcpy(window + count, bytes, n);
    count += n;
  }
  // `n` bytes of the program's environment from `at`, as they stand.
  void PutFar(uint16_t env, uint16_t at, uint16_t n) {
    if (direct) FarCopy(FarPtr{seg, uint16_t(count)}, FarPtr{env, at}, n);
    if (Staged(n)) FarRead(FarPtr{env, at}, window + count, n);
    count += n;
  }
  void PutAssignment(const Text& name, const Text& value) {
    Put(name.ch, name.len);
    Put("=", 1);
    Put(value.ch, value.len);
    Put("", 1);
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
int32_t Rebuild(uint16_t env, const Text& name, const Text& value, const Room& room, Output& w) {
  bool found = false;
  uint16_t next = 0;
  EnvString s;
  // Strings that pass every room test with their whole length, and that go
  // back as they stand, are copied in runs; the others are looked at one
  // by one.
  int32_t free = room.size - room.used - 4;
  uint16_t longest = uint16_t(free < 0 ? 0 : free);
  uint16_t stopAt = uint16_t(name.len | (uint8_t(name.ch[0]) << 8));
  // The new assignment's test, when the program's environment holds a
  // string at all.
  if (env != 0 && FarPeekB(env, 0) != 0 && !room.Fits(name.len + value.len)) return -1;
  for (;;) {
    uint16_t run = env == 0 ? 0 : FarPlainStrings(FarPtr{env, next}, uint16_t(0xFFFF - next), stopAt, longest);
    if (run != 0) w.PutFar(env, next, run);
    next = uint16_t(next + run);
    if (!NextString(env, next, s)) break;
    bool named = NamedAs(env, s, name);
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
    // A string that runs to the top of its segment is closed here, so each
    // string's zero is written, not copied.
    if (!plain) {
      w.PutFar(env, s.at, s.length);
      w.Put("", 1);
      continue;
    }
    // A plain string is a text's length at most: its name goes back in
    // capitals.
    char copy[kTextMax + 1];
    FarRead(FarPtr{env, s.at}, copy, s.length);
    copy[s.length] = 0;
    UpperChars(copy, s.equalAt);
    w.Put(copy, uint16_t(s.length + 1));
  }
  if (!found && value.len != 0) w.PutAssignment(name, value);
  // An empty list still ends in two zeros: DOS copies an environment for the
  // next program up to the first pair, and would otherwise take along what
  // the block held before.
  w.Put("\0", w.count == 0 ? 2 : 1);
  return w.count;
}

// The store of NAME=value; an empty name stands for a text that was no
// assignment.
uint8_t Store(const Text& name, const Text& value) {
  MasterBlock block = FindMasterEnv();
  if (block.size == 0) return kEnvNoRoom;
  // The first even pair of zeros gives the use of the block at most, exact
  // unless an odd pair comes before it: the room tests take it first, and
  // the exact use only when one of them fails on that.
  Room room{block.size, UsedBytes(block, false)};
  if (block.segment == 0) return kEnvNoBlock;
  if (name.len == 0) return kEnvNotAssignment;
  uint16_t env = FarPeekW(OwnPrefixSegment(), psp::kEnvironment);
  // The program's environment may hold more than the master block (a second
  // shell's copy, or strings another program added): the whole list is
  // measured before the first byte of the block is written, so a list that
  // does not fit leaves the block as it was.
  Output out;
  out.seg = block.segment;
  int32_t bytes;
  for (uint8_t pass = 0;; ++pass) {
    out.Start(pass == 2);
    bytes = Rebuild(env, name, value, room, out);
    if (pass == 2) return kEnvStored;
    if (bytes < 0 && pass == 0 && UsedBytes(block) != room.used) {
      room.used = UsedBytes(block);
      continue;
    }
    if (bytes < 0 || bytes > room.size) return kEnvNoRoom;
    if (bytes <= kWindowBytes) break;
    pass = 1;
  }
  FarWrite(FarPtr{block.segment, 0}, out.window, uint16_t(bytes));
  return kEnvStored;
}

}  // namespace

uint8_t SetMasterVar(const Text& assignment) {
  Text name;
  Text value;
  SplitAssignment(assignment, name, value);
  return Store(name, value);
}

// What SetMasterVar makes of the prefix and the value joined in one text,
// without joining them: the text is cut at a text's length, and a "=" in
// what is left of the value makes it no assignment. The prefix is in
// capitals already, and a value that is not cut is stored from where it
// stands.
void StoreAnswer(const char* prefix, const Text& value) {
  Text name;
  uint8_t n = 0;
  for (char c; (c = prefix[n]) != '='; ++n) name.ch[n] = c;
  name.len = n;
  uint8_t room = uint8_t(kTextMax - n - 1);
  const Text* stored = &value;
  Text cut;
  if (value.len > room) {
    cut.len = room;
    __builtin_memcpy(cut.ch, value.ch, room);
    stored = &cut;
  }
  for (const char *p = stored->ch, *end = p + stored->len; p != end; ++p) {
    if (*p == '=') name.len = 0;
  }
  Store(name, *stored);
}
