// The interpreter's loop: batch files on a stack, one line at a time, and
// commands found as DOS finds them (internal, then program, then batch file
// in the current directory and along PATH).
#include "tools/batch/shell.h"

#include "tools/batch/batch_text.h"
#include "tools/batch/helper_dos_io.h"
#include "tools/batch/line_reader.h"
#include "tools/batch/program_search.h"
#include "tools/harness/programs.h"
#include "tools/harness/upper.h"
#include "tools/shell_helpers/helpers.h"

namespace batch {

using harness::Upper;

Shell::Shell(sim::SimPc& pc, Limits limits) : pc_(pc), dos_(pc), limits_(limits) { AddToolsDrive(pc_, dos_); }

void Shell::Say(const std::string& line) { dos_.Write(line + "\r\n"); }

void Shell::SayError(const std::string& line) { dos_.WriteTo(kStderr, line + "\r\n"); }

Outcome Shell::Run(const std::string& name, const std::vector<std::string>& parameters) {
  stack_.clear();
  exit_ = false;
  stopped_.clear();
  linesSinceKey_ = 0;
  std::string tail;
  for (const std::string& p : parameters) tail += " " + p;
  try {
    External(name, tail, false);
    Drive(0);
  } catch (const sim::Failure& f) {
    stopped_ = f.what();
  }
  return Outcome{errorLevel_, stopped_};
}

void Shell::Drive(size_t depth) {
  while (stack_.size() > depth && !exit_ && stopped_.empty()) {
    BatchFile& b = stack_.back();
    if (b.next >= b.lines.size()) {
      stack_.pop_back();
      continue;
    }
    if (++linesSinceKey_ > limits_.maxLines) {
      stopped_ = "stopped after " + std::to_string(limits_.maxLines) + " batch lines without a key read";
      break;
    }
    // A copy: the line may CALL or chain, and the stack change under it.
    std::string line = b.lines[b.next++];
    ExecuteLine(line);
  }
}

std::string Shell::Parameter(int n) const {
  if (stack_.empty()) return "";
  const BatchFile& b = stack_.back();
  size_t at = b.shift + size_t(n);
  return at < b.parameters.size() ? b.parameters[at] : "";
}

void Shell::ExecuteLine(const std::string& raw) {
  std::string label;
  if (IsLabel(raw, label)) return;
  Line line = ReadLine(Expand(
      raw, [this](int n) { return Parameter(n); }, [this](const std::string& v) { return dos_.Variable(v); }));
  if (echo_ && !line.quiet && !SkipSeparators(line.text).empty()) {
    dos_.LineEnd();
    dos_.Write(Prompt());
    Say(line.text);
  }
  // Pipes and redirection (line_reader.h, steps 3 and 4): each command of
  // the chain runs with its handles set, without its < > >>.
  RunLine(line.text);
}

void Shell::Typed(const std::string& text) { RunLine(ReadLine(text).text); }

void Shell::Command(const std::string& line) {
  CommandWords c = SplitCommand(line);
  if (c.word.empty() && c.tail.empty()) return;
  std::string upper = Upper(c.word);
  if (upper.size() == 2 && upper[1] == ':' && upper[0] >= 'A' && upper[0] <= 'Z' && SkipSeparators(c.tail).empty()) {
    ChangeDrive(upper[0]);
    return;
  }
  if (!Internal(c.word, c.tail)) External(c.word, c.tail, false);
}

// The word is found as DOS finds a program; a program of the project's
// own or a helper a DOS installation brings runs in-process wherever the
// search finds it (C:\DOS\FIND.EXE as well as the tools drive's), a
// batch file takes over (or is CALLed), and any other program found is one
// the model cannot run.
void Shell::External(const std::string& word, const std::string& tail, bool call) {
  FoundProgram found = SearchProgram(dos_, word);
  if (found.kind == ProgramKind::kNone) {
    SayError("Bad command or file name");
  } else if (found.kind == ProgramKind::kBat) {
    StartBatch(found.path, word, tail, call);
  } else if (const harness::Program* program = harness::FindProgram(found.base)) {
    RunProgram(program->name, program->entry, tail);
  } else if (helpers::HelperMain helper = helpers::HelperNamed(found.base)) {
    HelperDosIo io(pc_, dos_);
    errorLevel_ = helper(helpers::SplitArgs(tail), io);
  } else if (onNote) {
    onNote(found.path + " is a DOS program tlvbatch cannot run; the batch file goes on without it");
  }
}

// DOS hands a program the rest of its line; the model puts the one blank
// in front itself, and cuts nothing, so the tail is kept to what DOS
// carries.
void Shell::RunProgram(const std::string& name, void (*entry)(), const std::string& tail) {
  std::string t = tail;
  if (!t.empty() && (t[0] == ' ' || t[0] == '\t')) t.erase(0, 1);
  if (SkipSeparators(t).empty()) t.clear();
  if (t.size() + 1 > sim::kMaxTailChars) t.resize(sim::kMaxTailChars - 1);
  sim::RunResult result = pc_.Run(entry, t);
  if (!result.failure.empty()) {
    stopped_ = name + " " + t + ": " + result.failure;
    return;
  }
  errorLevel_ = result.exitCode;
}

// Reads the batch file at `path` (as the search found it for `word`): it
// takes the place of the one running, or with CALL runs inside it.
bool Shell::StartBatch(const std::string& path, const std::string& word, const std::string& tail, bool call) {
  std::string bytes;
  if (!dos_.ReadFile(path, bytes)) return false;
  BatchFile b;
  b.lines = SplitLines(Decode(path, bytes));
  b.parameters = Words(tail);
  b.parameters.insert(b.parameters.begin(), word);
  if (!call && !stack_.empty()) {
    stack_.back() = b;
  } else if (int(stack_.size()) >= limits_.maxDepth) {
    SayError("Insufficient memory");
  } else {
    stack_.push_back(b);
  }
  return true;
}

std::string Shell::Prompt() {
  std::string code = dos_.Variable("PROMPT");
  if (code.empty()) code = "$P$G";
  std::string out;
  for (size_t i = 0; i < code.size(); ++i) {
    if (code[i] != '$' || i + 1 >= code.size()) {
      out += code[i];
      continue;
    }
    switch (Upper(std::string(1, code[++i]))[0]) {
      case 'P':
        out += dos_.CurrentDirectory();
        break;
      case 'N':
        out += dos_.CurrentDrive();
        break;
      case 'G':
        out += '>';
        break;
      case 'D':
        out += DateText();
        break;
      case 'T':
        out += TimeText(false);
        break;
      case 'V':
        out += VersionText();
        break;
      case 'L':
        out += '<';
        break;
      case 'B':
        out += '|';
        break;
      case 'Q':
        out += '=';
        break;
      case '$':
        out += '$';
        break;
      case '_':
        out += "\r\n";
        break;
      case 'H':
        out += '\b';
        break;
      case 'E':
        out += '\x1B';
        break;
      default:
        break;
    }
  }
  return out;
}

}  // namespace batch
