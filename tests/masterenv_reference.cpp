// The store as it was first built, kept only as the reference the store of
// common/masterenv.cpp is held against (masterenv_diff_test.cpp): a copy
// of the same rules, written before the store was made cheaper.
#include "common/masterenv.h"
#include "platform/pc.h"
#include "platform/platform.h"

namespace reference {

namespace {

// The first pair of zeros ends the list; a block without one is used past
// its end, more than any room test allows. A pair starts at an even or at
// an odd offset: one word scan finds the first even one, a second the first
// odd one before it.
uint16_t UsedBytes(const MasterBlock& block) {
  if (block.size == 0) return 0;
  uint16_t pairs = uint16_t(block.size / 2);
  uint16_t even = FarFindWord(FarPtr{block.segment, 0}, pairs, 0);
  uint16_t odd = FarFindWord(FarPtr{block.segment, 1}, even, 0);
  if (odd < even) return uint16_t(2 * odd + 3);
  return uint16_t(even < pairs ? 2 * even + 2 : block.size + 2);
}

}  // namespace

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
// most shells' blocks and small beside the stack's room. The first pass
// stages what fits and counts the rest; a list that fits the window is then
// written in one move. A longer one is rebuilt a second time, once it is
// known to fit the block, and written out a window at a time (a string
// longer than the window straight from the program's environment).
constexpr uint16_t kWindowBytes = 2048;

struct Output {
  uint16_t seg;   // the master block
  bool flush;     // the second pass: the window is written out as it fills
  int32_t count;  // bytes of the list so far
  int32_t start;  // list offset of window[0]
  char window[kWindowBytes];

  void Start(bool writeOut) {
    flush = writeOut;
    count = start = 0;
  }
  void Flush() {
    FarWrite(FarPtr{seg, uint16_t(start)}, window, uint16_t(count - start));
    start = count;
  }
  // Where the next `n` bytes go in the window; null when they are only
  // counted.
  __attribute__((always_inline)) char* Room(int32_t n) {
    if (flush && count - start + n > kWindowBytes) Flush();
    return count - start + n <= kWindowBytes ? window + (count - start) : nullptr;
  }
  void Put(const void* bytes, uint8_t n) {
    if (char* p = Room(n)) __builtin_memcpy(p, bytes, n);
    count += n;
  }
  void PutAssignment(const Text& name, const Text& value) {
    Put(name.ch, name.len);
    Put("=", 1);
    Put(value.ch, value.len);
    Put("", 1);
  }
  // A string of the program's environment, `n` characters from `at`, and
  // a zero; where it landed in the window, if there. Only a string longer
  // than the window is copied far to far.
  char* PutString(uint16_t env, uint16_t at, uint16_t n) {
    char* p = Room(n + 1);
    if (p != nullptr) {
      FarRead(FarPtr{env, at}, p, n);
      p[n] = 0;
      count += n + 1;
      return p;
    }
    if (flush) {
      FarCopy(FarPtr{seg, uint16_t(count)}, FarPtr{env, at}, n);
      start = count + n;
    }
    count += n;
    Put("", 1);
    return nullptr;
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
  for (bool first = true; NextString(env, next, s); first = false) {
    if (first && !room.Fits(name.len + value.len)) return -1;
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
    // A plain string (a text's length at most) always finds the window in
    // the pass that writes; the first pass may only count it, once the
    // list has outgrown the window, and then it needs no capitals.
    char* copy = w.PutString(env, s.at, s.length);
    if (plain && copy != nullptr) UpperChars(copy, s.equalAt);
  }
  if (!found && value.len != 0) w.PutAssignment(name, value);
  // An empty list still ends in two zeros: DOS copies an environment for the
  // next program up to the first pair, and would otherwise take along what
  // the block held before.
  w.Put("\0", w.count == 0 ? 2 : 1);
  return w.count;
}

}  // namespace

uint8_t ReferenceSetMasterVar(const Text& assignment) {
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
  // shell's copy, or strings another program added): the whole list is
  // measured before the first byte of the block is written, so a list that
  // does not fit leaves the block as it was.
  Output out;
  out.seg = block.segment;
  out.Start(false);
  int32_t bytes = Rebuild(env, name, value, room, out);
  if (bytes < 0 || bytes > room.size) return kEnvNoRoom;
  if (bytes > kWindowBytes) {
    out.Start(true);
    Rebuild(env, name, value, room, out);
  }
  out.Flush();
  return kEnvStored;
}


}  // namespace reference
