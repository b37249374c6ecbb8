/*
 * Looks up a command's limits in a constant table by program and word, and fills in the default
 * run time where a row, or the lack of one, gives none.
 */
#include "tools/fuzz/commands.h"

namespace fuzz {

namespace {

// clang-format off
const CommandFacts kFacts[] = {
    {"TLVSCR", "ASK", "ASK", 0, 0},
    {"TLVSCR", "CLOCK", "CLOCK", 0, 0},
    {"TLVSCR", "COUNT", nullptr, 0, 2500 + 60},  // once a second, up to 2500
    {"TLVSCR", "MENU", nullptr, 22, 0},           // the chosen entry
    {"TLVSYS", "DELAY", nullptr, 0, 32767 + 60},  // up to 32767 seconds
    {"TLVSYS", "LINEIN", "LINEIN", 0, 0},
    {"TLVSYS", "LOWER", "LOWER", 0, 0},
    {"TLVSYS", "PRNREADY", nullptr, 2, 0},
    {"TLVSYS", "PRNSCREEN", nullptr, 4, 0},
    {"TLVSYS", "PRNSTATUS", nullptr, 4, 0},
    {"TLVSYS", "PROPER", "PROPER", 0, 0},
    {"TLVSYS", "SOUND", nullptr, 0, 66 + 60},     // up to 65535 ms
    {"TLVSYS", "SPLITDATE", "SPLITDATE", 0, 0},
    {"TLVSYS", "UPPER", "UPPER", 0, 0},
    {"TLVFILE", "CURRENTDIR", "CURDIR", 0, 0},
    {"TLVFILE", "CURRENTDRIVE", "CURDRIVE", 0, 0},
    {"TLVFILE", "FILEDIR", "FILEDIR", 0, 0},
    {"TLVFILE", "FILEDRIVE", "FILEDRIVE", 0, 0},
    {"TLVFILE", "FILEEXT", "FILEEXT", 0, 0},
    {"TLVFILE", "FILESIZE", "FILESIZE", 0, 0},
    {"TLVFILE", "GETFATTRIB", "SET FATTR", 0, 0},
    {"TLVFILE", "LASTDRIVE", "SET LASTDRV", 0, 0},
};
// clang-format on

}  // namespace

CommandFacts FactsOf(const std::string& program, const std::string& word) {
  for (const CommandFacts& f : kFacts) {
    // Both must match exactly, case included: "menu" would miss its row and get a highest exit
    // code of 0 instead of 22.
    if (program == f.program && word == f.word) {
      CommandFacts out = f;
      // RunScenarioWith builds its virtual-time bound from this number, so the table's 0 must not
      // get out: MENU's 0 becomes 60, COUNT's 2560 stays.
      if (out.runSeconds == 0) out.runSeconds = kDefaultRunSeconds;
      return out;
    }
  }
  // The null variable makes CheckEnvironment fault any change of the master environment.
  return CommandFacts{nullptr, nullptr, nullptr, 0, kDefaultRunSeconds};
}

}  // namespace fuzz
