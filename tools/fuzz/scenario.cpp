/*
 * Turns the bytes of a fuzz input into a Scenario and back. Decode walks the bytes with a Reader,
 * takes the header first and then records up to the end, and looks up each tag in kShapes to learn
 * which fields and text follow it. Encode writes the same order through Put and the same table, so
 * a change to one side needs its match in the other. Header bytes, tags and drive letters out of
 * range are folded by a modulo, not refused.
 */
#include "tools/fuzz/scenario.h"

#include "tools/fuzz/scenario_shapes.h"
#include "tools/harness/programs.h"

namespace fuzz {

// In tag order; see the Tag enum for what each record means.
const Shape kShapes[kTagCount] = {
    {"mode", {Field::kX8}, 0},
    {"cursor", {Field::kU8, Field::kU8}, 0},
    {"shape", {Field::kU8, Field::kU8}, 0},
    {"fill", {Field::kX8, Field::kX8}, 0},
    {"kbdflags", {Field::kX8}, 0},
    {"oldkeyboard", {}, 0},
    {"nomouse", {}, 0},
    {"date", {Field::kU16, Field::kU8, Field::kU8}, 0},
    {"time", {Field::kU8, Field::kU8, Field::kU8}, 0},
    {"master", {}, 2},
    {"masterbytes", {Field::kU16}, 0},
    {"masterblock", {}, 2},
    {"version", {Field::kU8, Field::kU8}, 0},
    {"envfieldzero", {}, 0},
    {"envfielddecoy", {}, 0},
    {"ownermismatch", {}, 0},
    {"noselfparent", {}, 0},
    {"secondshell", {}, 0},
    {"secondvar", {}, 2},
    {"programvar", {}, 2},
    {"programenv", {}, 0},
    {"drive", {Field::kLetter, Field::kU8}, 0},
    {"nodrive", {Field::kLetter}, 0},
    {"ready", {Field::kLetter, Field::kU8}, 0},
    {"curdrive", {Field::kLetter}, 0},
    {"file", {Field::kU32, Field::kX8}, 1},
    {"dir", {Field::kX8}, 1},
    {"cwd", {Field::kLetter}, 1},
    {"key", {Field::kX16, Field::kDelay}, 0},
    {"type", {Field::kDelay}, 1},
    {"break", {Field::kDelay}, 0},
    {"mouseto", {Field::kU8, Field::kU8, Field::kDelay}, 0},
    {"mouseby", {Field::kS8, Field::kS8, Field::kDelay}, 0},
    {"button", {Field::kU8, Field::kU8, Field::kDelay}, 0},
    {"printerstatus", {Field::kX8}, 0},
    {"lpt1", {Field::kX16}, 0},
    {"dosbreak", {}, 0},
    {"egafontrows", {}, 0},
    {"filedata", {}, 2},
    {"bat", {}, 2},
    {"batbytes", {}, 2},
    {"param", {}, 1},
    {"prompt", {}, 0},
};

int Width(Field f) {
  switch (f) {
    // An absent field takes no bytes, so the loops over three fields in Decode and Encode need no
    // test for it.
    case Field::kNone:
      return 0;
    case Field::kU8:
    case Field::kX8:
    case Field::kS8:
    case Field::kLetter:
      return 1;
    case Field::kU16:
    case Field::kX16:
    case Field::kDelay:
      return 2;
    case Field::kU32:
      return 4;
  }
  return 0;
}

namespace {

struct Reader {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  bool AtEnd() const { return at >= size; }
  // The bytes 34 12 give 0x1234. `at` moves on even past the end, which is why AtEnd compares with
  // >=.
  uint32_t Get(int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i, ++at) v |= uint32_t(at < size ? data[at] : 0) << (8 * i);
    return v;
  }
  // Unlike Get this does not pad: a length that reaches past the input gives a shorter text.
  std::string Text(size_t length) {
    std::string s;
    while (s.size() < length && at < size) s += char(data[at++]);
    return s;
  }
};

void Put(std::vector<uint8_t>& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

// ---- the readable form

}  // namespace

// Unused entries of v count too; Decode and ParseLine both leave them 0, so equal records compare
// equal.
bool Record::operator==(const Record& o) const {
  return tag == o.tag && v[0] == o.v[0] && v[1] == o.v[1] && v[2] == o.v[2] && text == o.text;
}

bool Scenario::operator==(const Scenario& o) const {
  return program == o.program && adapter == o.adapter && rows == o.rows && count == o.count && tail == o.tail &&
         records == o.records;
}

Scenario Decode(const uint8_t* data, size_t size) {
  Reader in{data, size};
  Scenario s;
  // The input holds only the index, so another order of the registry changes what old inputs run.
  // The registry must not be empty, or the modulo divides by zero.
  s.program = uint8_t(in.Get(1) % harness::Programs().size());
  s.adapter = uint8_t(in.Get(1) % 4);
  s.rows = uint8_t(in.Get(1) % 3);
  s.count = uint8_t(in.Get(1));
  s.tail = in.Text(in.Get(1) % 128);
  // Each pass takes at least the tag byte, so the loop ends.
  while (!in.AtEnd()) {
    Record r{Tag(in.Get(1) % kTagCount), {0, 0, 0}, ""};
    const Shape& shape = kShapes[r.tag];
    for (int i = 0; i < 3; ++i) {
      r.v[i] = in.Get(Width(shape.fields[i]));
      // A byte of 28 becomes 2, drive C.
      if (shape.fields[i] == Field::kLetter) r.v[i] %= 26;
    }
    if (shape.textLength != 0) r.text = in.Text(in.Get(shape.textLength));
    s.records.push_back(r);
  }
  return s;
}

// Checks no limits: the tail must be at most 127 bytes, since Decode takes its length modulo 128,
// and a text must fit the length bytes of its shape.
std::vector<uint8_t> Encode(const Scenario& s) {
  std::vector<uint8_t> out;
  Put(out, s.program, 1);
  Put(out, s.adapter, 1);
  Put(out, s.rows, 1);
  Put(out, s.count, 1);
  Put(out, uint32_t(s.tail.size()), 1);
  out.insert(out.end(), s.tail.begin(), s.tail.end());
  for (const Record& r : s.records) {
    const Shape& shape = kShapes[r.tag];
    Put(out, r.tag, 1);
    for (int i = 0; i < 3; ++i) Put(out, r.v[i], Width(shape.fields[i]));
    if (shape.textLength != 0) {
      Put(out, uint32_t(r.text.size()), shape.textLength);
      out.insert(out.end(), r.text.begin(), r.text.end());
    }
  }
  return out;
}

bool IsShellRun(const Scenario& s) {
  for (const Record& r : s.records) {
    if (r.tag == kBatchLine || r.tag == kBatchBytes || r.tag == kParam || r.tag == kPrompt) return true;
  }
  return false;
}

std::string ProgramName(uint8_t index) {
  std::vector<harness::Program> all = harness::Programs();
  return all[index % all.size()].name;
}

}  // namespace fuzz
