// Every parameter message of every program, byte for byte: each case of
// tests/golden/param-messages.txt makes one parameter of a ParamCheck row
// "x" (the earlier ones right) and holds the screen the run leaves. The
// screen starts filled with '~' so that every blank a message writes shows.
// TLV_UPDATE_GOLDEN=1 writes the screens anew for the same command lines.
//
// The cases follow the tables: the programs' sources are read for their
// ParamCheck rows, and every row has its case and every case its row.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "common/program.h"
#include "platform/sim/sim_pc.h"
#include "tools/harness/programs.h"

namespace {

std::string Path() { return std::string(TLV_SOURCE_DIR) + "/tests/golden/param-messages.txt"; }

// The command lines of the cases, in the file's order, and what each
// leaves on the screen.
struct Cases {
  std::vector<std::string> lines;
  std::vector<std::string> screens;
};

Cases ReadCases() {
  Cases c;
  std::ifstream in(Path(), std::ios::binary);
  for (std::string s; std::getline(in, s);) {
    if (s.rfind("> ", 0) == 0) {
      c.lines.push_back(s.substr(2));
      c.screens.emplace_back();
    } else if (!c.screens.empty()) {
      c.screens.back() += s + "\n";
    }
  }
  return c;
}

// The rows the run wrote (from the first to the last one not all '~'),
// each with its '~' filler at the end trimmed and between bars so that a
// blank it ends with stays in the file, then the cursor and exit code.
std::string Screen(const std::string& line) {
  sim::SimPc pc;
  pc.SetDate(2026, 12, 20);
  pc.FillScreen('~', 0x07);
  pc.SetCursor(0, 0);
  size_t blank = line.find(' ');
  const harness::Program* program = harness::FindProgram(line.substr(0, blank));
  if (program == nullptr) return "no program\n";
  sim::RunResult r = pc.Run(program->entry, line.substr(blank + 1));
  std::vector<std::string> rows;
  for (int row = 0; row < pc.Rows(); ++row) {
    std::string s = pc.RowText(row);
    while (!s.empty() && s.back() == '~') s.pop_back();
    rows.push_back(s);
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  std::string out;
  for (const std::string& s : rows) out += "|" + s + "|\n";
  out += "@ " + std::to_string(pc.CursorColumn()) + " " + std::to_string(pc.CursorRow()) + " exit " +
         std::to_string(r.exitCode) + r.failure + "\n";
  return out;
}

TEST(ParamMessages, EveryCheckRowPrintsItsExactText) {
  Cases cases = ReadCases();
  ASSERT_FALSE(cases.lines.empty()) << "no cases in " << Path();
  std::string all;
  for (size_t i = 0; i < cases.lines.size(); ++i) {
    std::string got = Screen(cases.lines[i]);
    all += "> " + cases.lines[i] + "\n" + got;
    EXPECT_EQ(got, cases.screens[i]) << cases.lines[i];
  }
  if (std::getenv("TLV_UPDATE_GOLDEN") != nullptr) std::ofstream(Path(), std::ios::binary) << all;
}

// What a row checks, and what a case makes wrong: the program, the command
// word and the parameter's number (the command word being 1).
using Check = std::tuple<std::string, std::string, int>;

std::string ReadSource(const std::string& path) {
  std::ifstream in(std::string(TLV_SOURCE_DIR) + "/" + path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The code with its comments gone and its string and character literals
// emptied, so that braces and names are only the code's own.
std::string Blanked(const std::string& code) {
  std::string out;
  for (size_t i = 0; i < code.size(); ++i) {
    if (code.compare(i, 2, "//") == 0) {
      i = code.find('\n', i) - 1;
    } else if (code.compare(i, 2, "/*") == 0) {
      i = code.find("*/", i) + 1;
    } else if (code[i] == '"' || code[i] == '\'') {
      char quote = code[i];
      size_t j = i + 1;
      while (code[j] != quote) j += code[j] == '\\' ? 2 : 1;
      out += std::string(2, quote);
      i = j;
    } else {
      out += code[i];
    }
  }
  return out;
}

// The index just past the brace that closes the one at `open`.
size_t PastClose(const std::string& code, size_t open) {
  int depth = 0;
  for (size_t i = open; i < code.size(); ++i) {
    if (code[i] == '{') ++depth;
    if (code[i] == '}' && --depth == 0) return i + 1;
  }
  return code.size();
}

// A family file: its functions' bodies by name, and its ParamCheck tables
// with the parameter number of each row.
struct Family {
  std::string file;
  std::map<std::string, std::string> functions;
  std::map<std::string, std::vector<int>> tables;
};

Family ReadFamily(const std::string& file) {
  Family f{file, {}, {}};
  std::string code = Blanked(ReadSource(file));
  // At the outermost level a brace opens a namespace (whose inside counts
  // as outermost), a function body, or an initializer or type to skip.
  static const std::regex kFunction(R"((\w+)\s*\([^()]*\)\s*(const\s*)?$)");
  static const std::regex kNamespace(R"(\bnamespace\b)");
  size_t from = 0;
  for (size_t i = 0; i < code.size(); ++i) {
    if (code[i] == ';' || code[i] == '}') from = i + 1;
    if (code[i] != '{') continue;
    std::string head = code.substr(from, i - from);
    std::smatch m;
    if (std::regex_search(head, kNamespace)) {
      from = i + 1;
      continue;
    }
    size_t end = PastClose(code, i);
    if (head.find('=') == std::string::npos && std::regex_search(head, m, kFunction)) {
      f.functions[m[1]] = code.substr(i, end - i);
    }
    i = end - 1;
    from = end;
  }
  static const std::regex kTable(R"(\bconst\s+ParamCheck\s+(\w+)\s*(\[\s*\])?\s*=\s*\{)");
  static const std::regex kNumber(R"(^\s*\{?\s*(\d+))");
  size_t named = 0;
  for (std::sregex_iterator t(code.begin(), code.end(), kTable), none; t != none; ++t, ++named) {
    size_t open = size_t(t->position(0) + t->length(0) - 1);
    std::string init = code.substr(open + 1, PastClose(code, open) - open - 2);
    std::vector<int>& rows = f.tables[(*t)[1]];
    if (!(*t)[2].matched) init = "{" + init + "}";
    for (size_t at = init.find('{'); at != std::string::npos; at = init.find('{', PastClose(init, at))) {
      std::smatch n;
      std::string row = init.substr(at, PastClose(init, at) - at);
      if (std::regex_search(row, n, kNumber)) rows.push_back(std::stoi(n[1]));
      EXPECT_TRUE(n.size() > 1 && n[1].matched) << file << ": a row of " << (*t)[1] << " without its number";
    }
  }
  // Every other mention is a row handed to a helper by reference.
  static const std::regex kMention(R"(\bParamCheck\b)");
  static const std::regex kReference(R"(\bconst\s+ParamCheck\s*[&*])");
  auto count = [&](const std::regex& r) {
    return size_t(std::distance(std::sregex_iterator(code.begin(), code.end(), r), std::sregex_iterator()));
  };
  EXPECT_EQ(count(kMention), named + count(kReference))
      << file << " makes a ParamCheck that is neither a const table nor a reference to one";
  return f;
}

// The tables a function names, and those of the functions of its file it
// calls, and so on, each with the number of its first rows checked: all of
// them, but for a table handed to CheckParams with a count.
void Reach(const Family& f, const std::string& function, std::set<std::string>& seen,
           std::map<std::string, size_t>& tables) {
  if (!seen.insert(function).second) return;
  const std::string& body = f.functions.at(function);
  static const std::regex kName(R"(\b\w+\b)");
  static const std::regex kCounted(R"(CheckParams\s*\(\s*(\w+)\s*,\s*(\d+)\s*,)");
  std::map<std::ptrdiff_t, size_t> counted;  // where a counted table's name stands -> its count
  for (std::sregex_iterator c(body.begin(), body.end(), kCounted), none; c != none; ++c) {
    counted[c->position(1)] = std::stoul((*c)[2]);
  }
  for (std::sregex_iterator w(body.begin(), body.end(), kName), none; w != none; ++w) {
    std::string name = w->str();
    if (f.tables.count(name) != 0) {
      auto c = counted.find(w->position(0));
      size_t rows = c != counted.end() ? c->second : f.tables.at(name).size();
      EXPECT_LE(rows, f.tables.at(name).size()) << f.file << ": " << function << " checks rows " << name << " lacks";
      tables[name] = std::max(tables[name], rows);
    }
    if (f.functions.count(name) != 0) Reach(f, name, seen, tables);
  }
}

// Each program's folder, with its table in NAME_program.cpp and a family
// file for each other .cpp.
const std::map<std::string, std::string> kFolders = {{"TLVSCR", "screen"}, {"TLVSYS", "system"}, {"TLVFILE", "file"}};

std::vector<std::string> CppFiles(const std::string& folder) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(TLV_SOURCE_DIR) + "/" + folder)) {
    if (entry.path().extension() == ".cpp") files.push_back(folder + "/" + entry.path().filename().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::set<Check> RowsInTheSources() {
  std::set<Check> rows;
  for (const harness::Program& program : harness::Programs()) {
    SCOPED_TRACE(program.name);
    auto folder = kFolders.find(program.name);
    if (folder == kFolders.end()) {
      ADD_FAILURE() << "a program without its folder in kFolders";
      continue;
    }
    std::string tableFile = folder->second + "/" + folder->second + "_program.cpp";
    // The table's rows: {Handler, "WORD ...
    std::map<std::string, std::vector<std::string>> words;  // handler -> its command words
    std::string table = ReadSource(tableFile);
    static const std::regex kRow(R"(\{\s*(\w+)\s*,\s*"([^" ]+))");
    std::set<std::string> listed;
    for (std::sregex_iterator r(table.begin(), table.end(), kRow), none; r != none; ++r) {
      words[(*r)[1]].push_back((*r)[2]);
      listed.insert((*r)[2]);
    }
    std::set<std::string> run;
    const Program& p = program.table();
    for (uint8_t i = 0; i < p.commandCount; ++i) {
      std::string listing = p.commands[i].listing;
      run.insert(listing.substr(0, listing.find(' ')));
    }
    EXPECT_EQ(listed, run) << "the rows read from " << tableFile << " are the rows the program runs";
    for (const std::string& file : CppFiles(folder->second)) {
      if (file == tableFile) continue;
      Family f = ReadFamily(file);
      std::set<std::string> named;
      for (const auto& [handler, itsWords] : words) {
        if (f.functions.count(handler) == 0) continue;
        std::set<std::string> seen;
        std::map<std::string, size_t> tables;
        Reach(f, handler, seen, tables);
        for (const auto& [t, checked] : tables) {
          named.insert(t);
          const std::vector<int>& params = f.tables.at(t);
          for (size_t i = 0; i < checked && i < params.size(); ++i) {
            for (const std::string& word : itsWords) rows.insert({program.name, word, params[i]});
          }
        }
      }
      for (const auto& [name, unused] : f.tables) {
        EXPECT_EQ(named.count(name), 1u) << file << ": " << name << " is named by no handler of " << tableFile
                                         << " through the functions of its file";
      }
    }
  }
  return rows;
}

// A case's program, upper-cased command word and the number of its one "x".
Check CaseCheck(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> w;
  for (std::string s; in >> s;) w.push_back(s);
  int wrong = 0;
  for (size_t i = 2; i < w.size(); ++i) {
    if (w[i] == "x") {
      EXPECT_EQ(wrong, 0) << line << ": one parameter is wrong in a case";
      wrong = int(i);
    }
  }
  EXPECT_NE(wrong, 0) << line << ": a case makes one parameter \"x\"";
  std::string word = w.size() > 1 ? w[1] : "";
  for (char& c : word) c = char(std::toupper(uint8_t(c)));
  return {w.empty() ? "" : w[0], word, wrong};
}

std::string Named(const Check& c) {
  return std::get<0>(c) + " " + std::get<1>(c) + " parameter " + std::to_string(std::get<2>(c));
}

TEST(ParamMessages, EveryCheckRowHasItsCaseAndEveryCaseItsRow) {
  std::set<Check> rows = RowsInTheSources();
  ASSERT_FALSE(rows.empty());
  std::set<Check> cases;
  for (const std::string& line : ReadCases().lines) {
    EXPECT_TRUE(cases.insert(CaseCheck(line)).second) << line << ": a second case of the same row";
  }
  for (const Check& row : rows) EXPECT_EQ(cases.count(row), 1u) << "no case for " << Named(row);
  for (const Check& c : cases) EXPECT_EQ(rows.count(c), 1u) << "no row for the case of " << Named(c);
}

}  // namespace
