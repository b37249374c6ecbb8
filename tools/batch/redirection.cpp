// Redirection and pipes: reading them off the line, and running a chain
// with the shell's handles 0 and 1 set for each of its commands.
#include "tools/batch/redirection.h"

#include "tools/batch/line_reader.h"
#include "tools/batch/shell.h"

namespace batch {

namespace {

bool EndsWord(char c) { return IsBlank(c) || c == '<' || c == '>' || c == '|'; }

// One command's redirections out of its text.
bool ReadRedirections(const std::string& text, Redirected& c) {
  for (size_t i = 0; i < text.size();) {
    char ch = text[i];
    if (ch != '<' && ch != '>') {
      c.text += ch;
      ++i;
      continue;
    }
    bool append = ch == '>' && i + 1 < text.size() && text[i + 1] == '>';
    i += append ? 2 : 1;
    while (i < text.size() && IsBlank(text[i])) ++i;
    size_t start = i;
    while (i < text.size() && !EndsWord(text[i])) ++i;
    if (i == start) return false;
    std::string word = text.substr(start, i - start);
    if (ch == '<') {
      c.in = word;
    } else {
      c.out = word;
      c.append = append;
    }
  }
  return true;
}

}  // namespace

bool ReadChain(const std::string& text, std::vector<Redirected>& chain) {
  chain.clear();
  size_t from = 0;
  for (;;) {
    size_t bar = text.find('|', from);
    Redirected c;
    if (!ReadRedirections(text.substr(from, bar == std::string::npos ? std::string::npos : bar - from), c)) return false;
    chain.push_back(c);
    if (bar == std::string::npos) break;
    from = bar + 1;
  }
  if (chain.size() > 1) {
    for (const Redirected& c : chain) {
      if (SkipSeparators(c.text).empty()) return false;
    }
  }
  return true;
}

// ---- the shell's side

namespace {

// The two files a chain's output passes through, one after the other.
constexpr const char* kPipeNames[2] = {"%PIPE1.$$$", "%PIPE2.$$$"};
constexpr char kCtrlZ = 0x1A;

}  // namespace

// A handle of the shell put on a file for one command, and put back after.
class Shell::HandleSwap {
 public:
  HandleSwap(DosCalls& dos, uint16_t standard) : dos_(dos), standard_(standard) {}
  ~HandleSwap() { Restore(); }
  HandleSwap(const HandleSwap&) = delete;
  HandleSwap& operator=(const HandleSwap&) = delete;

  // `file` (open) takes the place of the standard handle, and is closed.
  bool Take(uint16_t file) {
    bool ok = dos_.Duplicate(standard_, saved_) == 0 && dos_.ForceDuplicate(file, standard_) == 0;
    dos_.Close(file);
    if (!ok) Restore();
    return ok;
  }
  void Restore() {
    if (saved_ == kNone) return;
    dos_.ForceDuplicate(saved_, standard_);
    dos_.Close(saved_);
    saved_ = kNone;
  }

 private:
  static constexpr uint16_t kNone = 0xFFFF;
  DosCalls& dos_;
  uint16_t standard_;
  uint16_t saved_ = kNone;
};

// Where a pipe's files go: the folder TEMP names when there is one, else
// the current folder.
std::string Shell::PipeFolder() {
  std::string temp = dos_.Variable("TEMP");
  while (!temp.empty() && temp.back() == '\\') temp.pop_back();
  if (!temp.empty() && dos_.Exists(temp + "\\NUL")) return temp + "\\";
  return "";
}

// Opens the file a `>` or `>>` names. `>>` writes on at the end, over a
// Ctrl-Z that ends the text there, and makes the file only when there is
// none: a drive that failed the open (not ready, answered Fail) is not
// asked a second time.
uint16_t Shell::OpenOutput(const std::string& name, bool append, uint16_t& handle) {
  if (!append) return dos_.Create(name, handle);
  uint16_t error = dos_.Open(name, 2, handle);
  if (error == kFileNotFound) return dos_.Create(name, handle);
  if (error != 0) return error;
  if (dos_.SeekEnd(handle, 0) > 0) {
    dos_.SeekEnd(handle, -1);
    std::string last;
    if (!dos_.Read(handle, 1, last) || last != std::string(1, kCtrlZ)) dos_.SeekEnd(handle, 0);
    else dos_.SeekEnd(handle, -1);
  }
  return 0;
}

// The chain of a line: each command with its handles set, the output of
// one the input of the next through a file, deleted afterwards.
void Shell::RunLine(const std::string& text) {
  std::vector<Redirected> chain;
  if (!ReadChain(text, chain)) {
    SayError("Syntax error");
    return;
  }
  if (chain.size() == 1 && chain[0].in.empty() && chain[0].out.empty()) {
    Command(chain[0].text);
    return;
  }
  std::string folder = chain.size() > 1 ? PipeFolder() : "";
  for (size_t i = 0; i < chain.size() && !exit_ && stopped_.empty(); ++i) {
    const Redirected& c = chain[i];
    std::string pipeIn = i > 0 ? folder + kPipeNames[(i - 1) % 2] : "";
    std::string pipeOut = i + 1 < chain.size() ? folder + kPipeNames[i % 2] : "";
    std::string in = c.in.empty() ? pipeIn : c.in;
    HandleSwap input(dos_, kStdin), output(dos_, kStdout);
    uint16_t handle;
    if (!in.empty()) {
      if (dos_.Open(in, 0, handle) != 0) {
        SayError("File not found");
        break;
      }
      input.Take(handle);
    }
    uint16_t error = 0;
    if (!pipeOut.empty()) {
      error = dos_.Create(pipeOut, handle);
      // Output sent elsewhere leaves the next command an empty pipe.
      if (error == 0 && !c.out.empty()) dos_.Close(handle);
    }
    if (error == 0 && !c.out.empty()) error = OpenOutput(c.out, c.append, handle);
    if (error != 0) {
      input.Restore();
      SayError(c.out.empty() ? "Intermediate file error during pipe" : "File creation error");
      break;
    }
    if (!c.out.empty() || !pipeOut.empty()) output.Take(handle);
    Command(c.text);
  }
  for (const char* name : kPipeNames) dos_.Delete(folder + name);
}

}  // namespace batch
