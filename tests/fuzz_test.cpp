// The fuzz target's input format, its seed corpus and its checks: the
// format decodes every input and reads back what it writes, the corpus is
// what the seed file gives and runs clean, and each check catches the
// fault it is there for.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "common/masterenv.h"
#include "common/program.h"
#include "platform/pc.h"
#include "platform/platform.h"
#include "toolkit/bios_keyboard.h"
#include "tools/fuzz/fuzz_run.h"
#include "tools/fuzz/scenario.h"
#include "tools/fuzz/shell_run.h"

namespace {

const std::string kFuzzDir = std::string(TLV_SOURCE_DIR) + "/tests/fuzz";

// Binary mode keeps every byte as it is, which the corpus needs. A file that cannot be opened
// gives an empty string and no error, so callers have to check what they got.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

fuzz::Scenario FromBytes(const std::string& b) {
  return fuzz::Decode(reinterpret_cast<const uint8_t*>(b.data()), b.size());
}

// A parse error is reported with EXPECT because ASSERT cannot be used in a function that returns a
// value. The caller therefore goes on with whatever was read, and should check for an empty list
// itself.
std::vector<fuzz::NamedScenario> Seeds() {
  std::vector<fuzz::NamedScenario> seeds;
  std::vector<std::string> skipped;
  std::string why = fuzz::ParseSeedFile(Read(kFuzzDir + "/seeds.txt"), seeds, skipped);
  EXPECT_EQ(why, "");
  return seeds;
}

TEST(FuzzFormat, EverySeedReadsBackFromBothForms) {
  std::vector<fuzz::NamedScenario> seeds = Seeds();
  // With no seeds the loop would check nothing and still pass.
  ASSERT_FALSE(seeds.empty());
  for (const fuzz::NamedScenario& n : seeds) {
    std::vector<uint8_t> bytes = fuzz::Encode(n.scenario);
    EXPECT_EQ(fuzz::Decode(bytes.data(), bytes.size()), n.scenario) << n.name;
    fuzz::Scenario again;
    EXPECT_EQ(fuzz::ParseScenario(fuzz::DescribeScenario(n.scenario), again), "") << n.name;
    EXPECT_EQ(again, n.scenario) << n.name << "\n" << fuzz::DescribeScenario(n.scenario);
  }
}

// Whatever bytes the fuzzer makes decode to a scenario that both forms
// carry unchanged: a crash file can be read, edited and made again.
TEST(FuzzFormat, AnyBytesDecodeToAScenarioBothFormsKeep) {
  // A fixed start value gives the same 400 inputs on every run, so the index in a failure message
  // is enough to find the input again.
  uint32_t state = 12345;
  auto next = [&] {
    state = state * 1103515245u + 12345u;
    // The byte comes from bits 16 to 23, since the low bits of a generator of this kind repeat
    // after very few steps.
    return uint8_t(state >> 16);
  };
  for (int i = 0; i < 400; ++i) {
    std::string bytes;
    // About one input in eight takes its size from a whole byte, 0 to 255, so empty input can
    // occur; the rest are 5 to 68. The loop below multiplies that by 1, 2 or 3, for at most 765
    // bytes.
    size_t size = next() % 8 == 0 ? next() : 5 + next() % 64;
    for (size_t k = 0; k < size * (1 + i % 3); ++k) bytes += char(next());
    fuzz::Scenario s = FromBytes(bytes);
    std::vector<uint8_t> encoded = fuzz::Encode(s);
    // Scenarios are compared, not bytes: Encode need not give back the random input, only
    // something that decodes to the same scenario.
    ASSERT_EQ(fuzz::Decode(encoded.data(), encoded.size()), s) << i;
    fuzz::Scenario again;
    ASSERT_EQ(fuzz::ParseScenario(fuzz::DescribeScenario(s), again), "") << fuzz::DescribeScenario(s);
    ASSERT_EQ(again, s) << fuzz::DescribeScenario(s);
  }
}

TEST(FuzzFormat, TheReadableFormSaysWhatIsWrong) {
  // Each message gives the line, counted from 1, and the word at fault. An empty string is the
  // parser's answer for success.
  const std::pair<const char*, const char*> kBad[] = {
      {"run NOSUCH X", "line 1: no program NOSUCH"},
      {"run TLVSCR\nkey 0x10000", "line 2: key: a number from 0 to 65535, not 0x10000"},
      {"run TLVSCR\ndrive 5 0", "line 2: drive: a drive letter, not 5"},
      {"run TLVSCR\nnomouse now", "line 2: nomouse: nothing more expected, not now"},
      {"run TLVSCR\nadapter hercules", "line 2: no adapter hercules"},
      {"run TLVSCR\nwhatever", "line 2: no directive whatever"},
  };
  for (const auto& [text, why] : kBad) {
    fuzz::Scenario s;
    EXPECT_EQ(fuzz::ParseScenario(text, s), why);
  }
  fuzz::Scenario s;
  ASSERT_EQ(
      fuzz::ParseScenario("run TLVFILE FILEEXT a\\b\\x41\\x0D\nkey 0x1C0D @250\nmouseby -3 4\ncursor 010 0x0A", s), "");
  // Only \x with its digits is an escape here, so the backslash before b stays as it is, while
  // \x41 becomes A and \x0D a carriage return. The last carriage return is the one that closes the
  // tail.
  EXPECT_EQ(s.tail, " FILEEXT a\\bA\r\r");
  // The count takes in the leading space and the carriage return from the text, but not the
  // closing one: 1 + 7 + 1 for " FILEEXT ", then a, backslash, b, A and the return make 14.
  EXPECT_EQ(s.count, 14);
  ASSERT_EQ(s.records.size(), 3u);
  EXPECT_EQ(s.records[0].v[0], 0x1C0Du);
  EXPECT_EQ(s.records[0].v[1], 250u);
  // A negative move is kept as a byte: 256 - 3 = 253, or 0xFD.
  EXPECT_EQ(s.records[1].v[0], 0xFDu);
  EXPECT_EQ(s.records[2].v[0], 10u);  // no octal
  EXPECT_EQ(s.records[2].v[1], 10u);
}

TEST(FuzzCorpus, IsWhatTheSeedFileGives) {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(kFuzzDir + "/corpus")) {
    files[e.path().filename().string()] = Read(e.path().string());
  }
  // Comparing whole maps from name to bytes catches a seed without its file, a file without its
  // seed and a file with old content, all in one check.
  std::map<std::string, std::string> made;
  for (const fuzz::NamedScenario& n : Seeds()) {
    std::vector<uint8_t> bytes = fuzz::Encode(n.scenario);
    made[n.name] = std::string(bytes.begin(), bytes.end());
  }
  // Two empty maps would be equal, so an unread seed file could otherwise pass.
  ASSERT_FALSE(made.empty());
  EXPECT_EQ(files, made) << "tools/fuzz/make-corpus.sh writes the corpus again";
}

TEST(FuzzCorpus, EverySeedRunsClean) {
  size_t ran = 0;
  for (const auto& e : std::filesystem::directory_iterator(kFuzzDir + "/corpus")) {
    fuzz::Verdict v = fuzz::RunScenario(FromBytes(Read(e.path().string())));
    EXPECT_TRUE(v.usable) << e.path();
    EXPECT_EQ(v.fault, "") << e.path() << " (" << v.command << ")";
    ++ran;
  }
  // Guards against a corpus folder that is nearly empty, where the loop would pass having run
  // hardly anything.
  EXPECT_GT(ran, 10u);
}

// ---- the checks, each against a program made to break it

[[noreturn]] void End() { EndProgram(0); }
// The prefix carries its own equals sign, as in "CURDIR=". An empty value removes the variable.
void Store(const char* prefix, const char* value) {
  Text t;
  TextSetZ(t, value);
  StoreAnswer(prefix, t);
}

void StraysWrite() {
  ProgramStart();
  // 9000:0010 is the linear address 0x9000 * 16 + 0x10 = 0x90010, the one the expected fault text
  // names.
  FarPokeB(0x9000, 0x10, 1);
  End();
}
void ReadsPastThePrefix() {
  ProgramStart();
  // The prefix is 0x100 bytes long, so this lies 0x80 past its end. The value is dropped, as the
  // read alone has to be caught.
  FarPeekB(OwnPrefixSegment(), 0x180);
  End();
}
void StoresItsOwn() {
  ProgramStart();
  Store("CURDIR=", "\\DOS");
  End();
}
void RemovesItsOwn() {
  ProgramStart();
  Store("CURDIR=", "");
  End();
}
void StoresAnother() {
  ProgramStart();
  Store("PATH=", "C:\\ELSEWHERE");
  End();
}
void StoresThenScribbles() {
  ProgramStart();
  Store("CURDIR=", "\\");
  MasterBlock b = FindMasterEnv();
  // The proper store comes first, so the only thing wrong is this byte at the very end of the
  // block, beyond the list.
  FarPokeB(b.segment, uint16_t(b.size - 1), 'x');
  End();
}
void NeverEnds() {
  ProgramStart();
  // Each wait moves the simulated clock on, so the run reaches the limit on virtual time; a loop
  // without waits would not test that limit.
  for (;;) WaitMs(1000);
}
void WaitsForAKey() {
  ProgramStart();
  // The scenario supplies no key, so this never gets one. The table expects no fault, as waiting
  // for input is a proper thing for a program to do.
  BiosReadKey();
  End();
}
void EndsWithSeven() {
  ProgramStart();
  EndProgram(7);
}
// Comes back to its caller without calling EndProgram, which is the fault its table row looks for.
void Returns() { ProgramStart(); }
void Video(uint16_t ax, uint16_t dx) {
  Regs r;
  InitRegs(r);
  r.ax = ax;
  r.dx = dx;
  Interrupt(0x10, r);
}
void LeavesGraphics() {
  ProgramStart();
  // Function 0 of interrupt 10h sets the video mode in AL, here graphics mode 4.
  Video(0x0004, 0);
  End();
}
void LeavesTheCursorOff() {
  ProgramStart();
  // Function 2 places the cursor at the row in DH, 0x19 = 25 counted from 0. That is one below a
  // 25-row screen, and the fault text calls it row 25, but it is a valid place when the screen has
  // 50 rows.
  Video(0x0200, 0x1900);  // row 26
  End();
}
void BreaksTheRing() {
  ProgramStart();
  // The end offset is the first one past the ring, where the tail must wrap round to the start and
  // so can never stand.
  FarPokeW(bda::kSeg, bda::kKbdTail, bda::kKbdRingEnd);
  End();
}
void LeavesTheSpeakerOn() {
  ProgramStart();
  // The command must come first, as it makes the timer expect the divisor's low byte and then its
  // high byte: 0x00 and 0x10 give 0x1000. The port's other bits are read and kept when the speaker
  // bits go on.
  PortOut(pit::kCommand, pit::kChannel2SquareWave);
  PortOut(pit::kChannel2, 0x00);
  PortOut(pit::kChannel2, 0x10);
  PortOut(pit::kSpeakerPort, uint8_t(PortIn(pit::kSpeakerPort) | pit::kSpeakerBits));
  End();
}

struct Fault {
  const char* what;
  const char* scenario;  // readable; its tail gives the command word
  const char* program;   // whose command facts apply
  void (*entry)();
  const char* found;  // part of the fault, or "" for a run that passes
};
// GoogleTest calls this to print the parameter, so a failure names the case instead of dumping the
// struct's bytes.
void PrintTo(const Fault& f, std::ostream* os) { *os << f.what; }

// The rows that expect no fault matter as much as the others, since they show that a check stays
// quiet on a proper run. Some programs appear in both roles: exit code 7 is a fault for CURRENTDIR
// but not for a MENU of nine choices. The odd block holds an entry without an equals sign, one
// with two and a lower-case curdir.
const Fault kFaults[] = {
    {"stray write", "run TLVFILE CURRENTDIR", "TLVFILE", StraysWrite, "program write 90010h"},
    {"read past the prefix", "run TLVFILE CURRENTDIR", "TLVFILE", ReadsPastThePrefix, "program read"},
    {"its own variable", "run TLVFILE CURRENTDIR", "TLVFILE", StoresItsOwn, ""},
    {"its own into an odd block",
     "run TLVFILE CURRENTDIR\nmasterblock path=x\\x00ODD\\x00E=\\x00A=B=C\\x00curdir=y\\x00\\x00", "TLVFILE",
     StoresItsOwn, ""},
    {"its own into a second shell's", "run TLVFILE CURRENTDIR\nsecondshell\nsecondvar PATH=C:\\OTHER", "TLVFILE",
     StoresItsOwn, ""},
    {"removing its own, leaving an empty list", "run TLVFILE CURRENTDIR\nprogramenv", "TLVFILE", RemovesItsOwn, ""},
    {"another variable", "run TLVFILE CURRENTDIR", "TLVFILE", StoresAnother, "changed more than CURDIR"},
    {"a command that stores nothing", "run TLVSCR ECHO 1 x", "TLVSCR", StoresItsOwn, "stores nothing"},
    {"past the list's end", "run TLVFILE CURRENTDIR", "TLVFILE", StoresThenScribbles, "past the end of its list"},
    {"a run without end", "run TLVFILE CURRENTDIR", "TLVFILE", NeverEnds, "virtual time"},
    {"waiting for a key", "run TLVFILE CURRENTDIR", "TLVFILE", WaitsForAKey, ""},
    {"an exit code it cannot give", "run TLVFILE CURRENTDIR", "TLVFILE", EndsWithSeven, "exit code 7"},
    {"an exit code it can give", "run TLVSCR MENU 1 1 9 a b c d e f g h i", "TLVSCR", EndsWithSeven, ""},
    {"a graphics mode left", "run TLVFILE CURRENTDIR", "TLVFILE", LeavesGraphics, "video mode 4"},
    {"the cursor off the screen", "run TLVFILE CURRENTDIR", "TLVFILE", LeavesTheCursorOff, "row 25"},
    {"the cursor on 50 rows", "run TLVFILE CURRENTDIR\nrows 50", "TLVFILE", LeavesTheCursorOff, ""},
    {"the ring's tail off it", "run TLVFILE CURRENTDIR", "TLVFILE", BreaksTheRing, "type-ahead"},
    {"the speaker on", "run TLVFILE CURRENTDIR", "TLVFILE", LeavesTheSpeakerOn, "speaker"},
    {"returning without DOS", "run TLVFILE CURRENTDIR", "TLVFILE", Returns, "without ending through DOS"},
};

class FuzzChecks : public ::testing::TestWithParam<Fault> {};

TEST_P(FuzzChecks, FindExactlyTheFault) {
  const Fault& f = GetParam();
  fuzz::Scenario s;
  ASSERT_EQ(fuzz::ParseScenario(f.scenario, s), "");
  fuzz::Verdict v = fuzz::RunScenarioWith(s, f.program, f.entry);
  // A scenario that cannot be used also has an empty fault, so without this check it would pass
  // each row that expects none.
  ASSERT_TRUE(v.usable);
  if (*f.found == 0) {
    EXPECT_EQ(v.fault, "");
  } else {
    EXPECT_NE(v.fault.find(f.found), std::string::npos) << v.fault;
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, FuzzChecks, ::testing::ValuesIn(kFaults));

TEST(FuzzChecks, AStartStateDosCannotHaveRunsNothing) {
  std::string text = "run TLVFILE CURRENTDIR\nsecondshell\n";
  // Each entry takes 3 + 250 characters and a closing zero, 254 bytes, so five need 1270.
  for (int i = 0; i < 5; ++i) text += "master V" + std::to_string(i) + "=" + std::string(250, 'x') + "\n";
  fuzz::Scenario s;
  ASSERT_EQ(fuzz::ParseScenario(text, s), "");
  // This program would be reported for its stray write if it ran, so the empty fault below shows
  // that it did not.
  fuzz::Verdict v = fuzz::RunScenarioWith(s, "TLVFILE", StraysWrite);
  EXPECT_FALSE(v.usable);  // the second shell's copy holds 1088 bytes
  EXPECT_EQ(v.fault, "");
}

// ---- the shell's checks, each against a run made to break it

using AfterShell = std::function<void(sim::SimPc&, const std::string&)>;

// The stream is a temporary, closed at the end of the statement, so the file is complete on disk
// when the folder is checked.
void AddsAHostFile(sim::SimPc&, const std::string& folder) { std::ofstream(folder + "/NEW.TXT") << "x"; }
void ChangesTheHostBatchFile(sim::SimPc&, const std::string& folder) {
  std::ofstream(folder + "/FUZZ.BAT", std::ios::app) << "ECHO more\r\n";
}
void FillsTheMasterBlock(sim::SimPc& pc, const std::string&) {
  // Every byte is overwritten, the zeros that end the entries and the list included, so no end of
  // the list is left to find.
  for (uint16_t i = 0; i < pc.FoundEnvBytes(); ++i) pc.Poke(pc.FoundEnvSeg(), i, 'x');
}

struct ShellFault {
  const char* what;
  const char* scenario;
  void (*after)(sim::SimPc&, const std::string&);
  const char* found;  // part of the fault, or "" for a run that passes
};
void PrintTo(const ShellFault& f, std::ostream* os) { *os << f.what; }

// The last two rows are a pair: a block that loses its end during the run is a fault, while one
// that the scenario already gives without an end is not held against the run.
const ShellFault kShellFaults[] = {
    {"a clean run", "bat @ECHO OFF\nbat SET A=1\nbat ECHO %A% > C:\\OUT.TXT", nullptr, ""},
    {"a file written on drive C:", "bat ECHO x > NEW.TXT\nbat MD SUB", nullptr, ""},
    {"a loop the line limit stops", "bat :a\nbat GOTO a", nullptr, ""},
    {"a PAUSE with no key", "bat PAUSE", nullptr, ""},
    {"a file made in the host folder", "bat REM", AddsAHostFile, "gained NEW.TXT"},
    {"the host batch file changed", "bat REM", ChangesTheHostBatchFile, "FUZZ.BAT changed"},
    {"a master block left without its end", "bat SET A=1", FillsTheMasterBlock, "no longer parses"},
    {"a master block given without its end", "masterblock A=1\nbat SET A=2", nullptr, ""},
};

class FuzzShellChecks : public ::testing::TestWithParam<ShellFault> {};

TEST_P(FuzzShellChecks, FindExactlyTheFault) {
  const ShellFault& f = GetParam();
  fuzz::Scenario s;
  ASSERT_EQ(fuzz::ParseScenario(f.scenario, s), "");
  // These scenarios have no run line, and that has to make them shell runs before the shell's
  // checks can apply.
  ASSERT_TRUE(fuzz::IsShellRun(s));
  // A row with a null pointer passes an empty function, so nothing is changed after its run.
  fuzz::Verdict v = fuzz::RunShellScenarioWith(s, f.after ? AfterShell(f.after) : AfterShell());
  ASSERT_TRUE(v.usable);
  if (*f.found == 0) {
    EXPECT_EQ(v.fault, "");
  } else {
    EXPECT_NE(v.fault.find(f.found), std::string::npos) << v.fault;
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, FuzzShellChecks, ::testing::ValuesIn(kShellFaults));

// The limits end a run that would go on: a loop at the line limit, a
// PAUSE with no key to come at the poll limit.
TEST(FuzzShellChecks, TheLimitsStopARunThatWouldGoOn) {
  // In the second run the one key, Enter, answers the first PAUSE and leaves the second waiting.
  // In the third the typed line is carried out and the prompt then waits for another. Being
  // stopped goes into its own field and leaves the fault empty.
  const std::pair<const char*, const char*> kRuns[] = {
      {"bat :a\nbat ECHO x\nbat GOTO a", "150 batch lines"},
      {"bat PAUSE\nkey 0x1C0D\nbat PAUSE", "key"},
      {"prompt\ntype ECHO x\\x0D", "key"},
  };
  for (const auto& [text, why] : kRuns) {
    fuzz::Scenario s;
    ASSERT_EQ(fuzz::ParseScenario(text, s), "");
    fuzz::Verdict v = fuzz::RunScenario(s);
    EXPECT_EQ(v.fault, "") << text;
    EXPECT_NE(v.stopped.find(why), std::string::npos) << text << ": " << v.stopped;
  }
}

// The shell's run starts from drive C: as the records leave it, the batch
// file in its root, and no program byte or tail in the readable form.
TEST(FuzzFormat, AShellRunSaysOnlyWhatItGives) {
  fuzz::Scenario s;
  ASSERT_EQ(fuzz::ParseScenario("bat ECHO a\nbatbytes ECHO b\\x0A\nparam x\nprompt\n", s), "");
  EXPECT_EQ(fuzz::DescribeScenario(s), "bat ECHO a\nbatbytes ECHO b\\x0A\nparam x\nprompt\n");
  // With a program byte set, the description must open with a run line; rfind from position 0
  // gives 0 only when the text starts with it.
  s.program = 1;
  EXPECT_EQ(fuzz::DescribeScenario(s).rfind("run ", 0), 0u);
}

}  // namespace
