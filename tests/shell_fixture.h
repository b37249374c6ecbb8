// What the shell's tests share: a batch file put on drive C: as DOS has
// it, keys handed over one at a time as the PC asks for them (as the
// runner does without a terminal), and the rows the screen shows.
#pragma once

#include <string>
#include <vector>

#include "platform/sim/sim_fs.h"
#include "tests/sim_fixture.h"
#include "tools/batch/key_script.h"
#include "tools/batch/shell.h"

class ShellTest : public SimTest {
 protected:
  using Lines = std::vector<std::string>;

  // The start tlvbatch gives: its master environment with the tools drive
  // on PATH, a folder SUB, the cursor at the top left.
  void StartAsTlvbatch() {
    sim::DosSetup dos;
    dos.masterVars = {"COMSPEC=C:\\COMMAND.COM", "PATH=Z:\\"};
    pc.SetupDos(dos);
    pc.Fs().AddDirectory("C:\\SUB");
    pc.SetCursor(0, 0);
  }
  // NAME in C:\ with TEXT, its LF line ends made CR LF unless `lf`.
  void Add(const std::string& name, const std::string& text, bool lf = false) {
    std::string bytes;
    for (char c : text) bytes += (c == '\n' && !lf) ? std::string("\r\n") : std::string(1, c);
    pc.Fs().AddFileBytes("C:\\" + name, bytes);
  }
  // Runs TEXT as C:\T.BAT; what the shell notes for the runner lands in
  // `notes`.
  batch::Outcome Run(const std::string& text, const std::vector<std::string>& parameters = {}, bool lf = false) {
    Add("T.BAT", text, lf);
    batch::Shell shell(pc, limits);
    shell.onNote = [this](const std::string& note) { notes.push_back(note); };
    return shell.Run("T.BAT", parameters);
  }
  void Keys(const std::string& list) {
    std::string why;
    keys = batch::KeyScript();
    ASSERT_TRUE(keys.Parse(list, why)) << why;
    pc.onKeyWanted = [this](sim::SimPc& p) { return keys.HandNext(p); };
  }
  // The rows from the top down to the last that is not blank.
  Lines Rows() const {
    Lines rows;
    for (int r = 1; r <= 25; ++r) rows.push_back(Row(r));
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    return rows;
  }

  batch::Limits limits;
  batch::KeyScript keys;
  Lines notes;
};
