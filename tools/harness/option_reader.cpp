/*
 * Matches command-line words against a table of option rows and formats the same table as help
 * text. ReadOptions finds a word's row, takes the next word as its value if the row names one, and
 * hands it to the row's `take`, which stores it or gives the reason for refusal. The functions
 * below build such rows; their lambdas hold references to the caller's variables, so those must
 * outlive the rows.
 */
#include "tools/harness/option_reader.h"

#include <stdexcept>

#include "tools/harness/option_words.h"
#include "tools/harness/upper.h"

namespace harness {

std::string ReadOptions(const std::vector<std::string>& args, const std::vector<Option>& options, bool& help,
                        size_t& next) {
  help = false;
  size_t i = 0;
  // The rfind from position 0 is a test for the prefix. A lone "--" passes it too and is then
  // looked up like any other name.
  for (; i < args.size() && args[i].rfind("--", 0) == 0; ++i) {
    const std::string& name = args[i];
    if (name == "--help") {
      help = true;
      // Leaves i on --help itself, so `next` points there and the words behind it are not checked.
      // A bad option before it is still refused first.
      break;
    }
    const Option* option = nullptr;
    // The search does not stop at a match, so of two rows with the same name the later one counts.
    for (const Option& o : options) option = name == o.name ? &o : option;
    if (option == nullptr) return "unknown option " + name;
    std::string value;
    if (option->value != nullptr) {
      // The value is taken whatever it looks like: in "--text --help" the second word is the file
      // name, not a request for help.
      if (i + 1 >= args.size() || (args[i + 1].empty() && !option->emptyValue)) return name + " needs a value";
      value = args[++i];
    }
    // Values are stored as they are read, so options before a refused one have already changed
    // their variables, while `next` is left as it was.
    std::string why = option->take(value);
    if (!why.empty()) return why;
  }
  next = i;
  return "";
}

std::string OptionList(const std::vector<Option>& options) {
  constexpr size_t kTextColumn = 22;
  std::string list;
  auto row = [&](const std::string& left, const std::string& help) {
    // A name too long for its column has its text on the lines below.
    std::string line = "  " + left;
    // "--adapter A" with its indent takes 13 columns and gets 9 spaces. A line of exactly 22 also
    // breaks, since no space would be left before the text.
    line += line.size() < kTextColumn ? std::string(kTextColumn - line.size(), ' ') : "\n" + std::string(kTextColumn, ' ');
    for (char c : help) line += c == '\n' ? "\n" + std::string(kTextColumn, ' ') : std::string(1, c);
    list += line + "\n";
  };
  for (const Option& o : options) row(std::string(o.name) + (o.value ? std::string(" ") + o.value : ""), o.help);
  // Added by hand because ReadOptions handles --help itself, without a row in the table.
  row("--help", "print this list");
  return list;
}

Option FlagOption(const char* name, const char* help, bool& flag) {
  // Sets the flag but does not clear it, so the caller gives it its starting value.
  return {name, nullptr, help, [&flag](const std::string&) {
            flag = true;
            return std::string();
          }};
}

Option TextOption(const char* name, const char* value, const char* help, std::string& text) {
  return {name, value, help, [&text](const std::string& v) {
            text = v;
            return std::string();
          }};
}

Option DateOption(const char* help, int& year, int& month, int& day, bool* given) {
  return {"--date", "Y-M-D", help, [&year, &month, &day, given](const std::string& v) {
            // Checks the form, not the calendar. Triple leaves the three numbers alone when it
            // fails, so the caller's defaults survive a refusal.
            if (!Triple(v, '-', year, month, day)) return "--date " + v + ": wants Y-M-D, such as 2026-12-20";
            if (given != nullptr) *given = true;
            return std::string();
          }};
}

Option TimeOption(const char* help, int& hours, int& minutes, int& seconds, bool* given) {
  return {"--time", "H:M:S", help, [&hours, &minutes, &seconds, given](const std::string& v) {
            if (!Triple(v, ':', hours, minutes, seconds)) return "--time " + v + ": wants H:M:S, such as 9:30:00";
            if (given != nullptr) *given = true;
            return std::string();
          }};
}

Option AdapterOption(sim::Adapter& adapter) {
  return {"--adapter", "A", "vga (default), ega, cga or mono", [&adapter](const std::string& v) {
            if (!AdapterNamed(v, adapter)) return "--adapter " + v + ": wants vga, ega, cga or mono";
            return std::string();
          }};
}

Option DriveOption(const char* help, std::vector<std::pair<char, std::string>>& drives) {
  return {"--drive", "L=DIR", help, [&drives](const std::string& v) {
            // Three characters are the least that hold a letter, the '=' and a folder: "d=/x" is
            // stored as 'D' and "/x". Repeated options are kept in the order given, the same
            // letter included.
            if (v.size() < 3 || v[1] != '=') return "--drive " + v + ": wants L=DIR, such as D=/tmp/data";
            drives.emplace_back(Upper(v.substr(0, 1))[0], v.substr(2));
            return std::string();
          }};
}

Option EnvBytesOption(const char* help, int least, int& bytes) {
  return {"--env-bytes", "N", help, [least, &bytes](const std::string& v) {
            long n;
            // DecimalWord comes first because n has no value until it succeeds.
            if (!DecimalWord(v, n) || n < least || n > sim::kMaxEnvBytes) {
              return "--env-bytes " + v + ": wants " + std::to_string(least) + " to " +
                     std::to_string(sim::kMaxEnvBytes) + " (the most DOS keeps)";
            }
            bytes = int(n);
            return std::string();
          }};
}

Option OutputOption(Output which, std::string& path) {
  static const struct {
    Output which;
    const char* name;
    const char* help;
  } kOutputs[] = {
      {Output::kText, "--text", "write the last screen as text"},
      {Output::kAnsi, "--ansi", "write the last screen in ANSI colours"},
      {Output::kPost, "--post", "write a snapshot in the real-DOS test helper's format"},
      {Output::kEnvOut, "--env-out", "write the master environment, NAME=value a line"},
      {Output::kResult, "--result", "write errorlevel=N and stopped=REASON (empty when the run ended)"},
  };
  for (const auto& o : kOutputs) {
    if (o.which == which) return TextOption(o.name, "FILE", o.help, path);
  }
  // Reached when an Output value has no row in kOutputs, so a new value needs a row there too.
  throw std::logic_error("an output without its row");
}

}  // namespace harness
