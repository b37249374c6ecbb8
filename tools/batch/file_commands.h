// The shell's file commands (COPY, DEL, DIR, MD, RD, REN, TYPE, VOL,
// TRUENAME) with DOS's messages. They hold no file system of their own:
// every name is DOS's to find, read, write, stamp or refuse, through int
// 21h (DosCalls); what they print goes out through DosCalls::Write and
// what they ask is answered through DosCalls::ReadKey.
#pragma once

#include <stdint.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "tools/batch/dos_calls.h"
#include "tools/batch/file_words.h"

namespace batch {

class FileCommands {
 public:
  // `batch`: a batch file is running, so COPY overwrites without asking
  // unless told /-Y, as DOS's shell does.
  FileCommands(DosCalls& dos, bool batch) : dos_(dos), batch_(batch) {}

  void Copy(const std::string& tail);
  void Del(const std::string& tail);
  void Dir(const std::string& tail);
  void Md(const std::string& tail);
  void Rd(const std::string& tail);
  void Ren(const std::string& tail);
  void Type(const std::string& tail);
  void Vol(const std::string& tail);
  void TrueName(const std::string& tail);

 private:
  void Say(const std::string& line);
  // One key answered Y or N (other keys are not taken), echoed with the
  // line end after it.
  bool AskYesNo();
  // A line answered Y or N, as DOS's shell reads the answer to DEL's
  // question: keys echoed up to Enter, Backspace taking one back; another
  // answer asks again.
  bool AskLine(const std::string& question);
  // The names of the command: one wanted, none given or more given say so.
  bool OneName(const FileArgs& args);
  // False, having said "Invalid switch - /X", for a switch not in
  // `allowed` (one switch a word, such as {"P"}).
  bool Switches(const FileArgs& args, std::initializer_list<const char*> allowed);
  // VOL's two lines, which DIR shows too.
  void VolumeLines(char drive);

  // DIR's parts (shell_dir.cpp).
  struct Listing;
  bool DirOptions(const FileArgs& args, Listing& l);
  bool Shown(const Listing& l, const DosEntry& e) const;
  void SortEntries(const Listing& l, std::vector<DosEntry>& entries) const;
  // One directory's entries; counts what it listed into `files`, `bytes`.
  void ListOne(Listing& l, const std::string& dir, long& files, uint64_t& bytes);
  void ListTree(Listing& l, const std::string& dir, long& files, uint64_t& bytes);

  // COPY's parts (shell_copy.cpp).
  struct Source {
    std::string name;  // as DOS finds it: the typed directory and the found name
    bool listed;       // shown as it is copied (wildcards, concatenation)
  };
  bool Expand(const std::string& typed, std::vector<Source>& out);
  std::string Target(const std::string& dest, const std::string& source, bool destIsDirectory);
  bool SameFile(const std::string& a, const std::string& b);
  bool CopyOne(const std::string& from, const std::string& to, bool ascii, bool& all);
  bool Concatenate(const std::vector<Source>& sources, const std::string& dest, bool ascii);
  bool CopyCon(const std::string& dest);
  // The file's bytes (up to its Ctrl-Z when `ascii`), and its stamp.
  bool ReadAll(const std::string& name, bool ascii, std::string& bytes, uint16_t* stamp = nullptr);
  bool WriteAll(const std::string& name, const std::string& bytes, const uint16_t* stamp);
  bool MayOverwrite(const std::string& to, bool& all);

  DosCalls& dos_;
  bool batch_;
  bool prompt_ = false;  // COPY asks before it overwrites
  // DIR /P: lines since the last pause, and the directory it goes on with.
  bool pause_ = false;
  int lines_ = 0;
  std::string continuing_;
};

}  // namespace batch
