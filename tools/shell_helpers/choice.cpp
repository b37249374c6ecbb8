/*
 * Reads CHOICE's switches, shows the prompt and turns a key press into an exit code. RunChoice has
 * ParseChoice fill a ChoiceOptions and passes it to AskChoice unless an error or a help request
 * ends the run first. AskChoice uses defaultIndex to index the keys without checking it, so the
 * options must have passed ParseChoice whenever a timeout is set.
 */
#include "tools/shell_helpers/choice.h"

#include "tools/shell_helpers/helper_text.h"

namespace helpers {

namespace {

const char kSyntax[] = "CHOICE [/C[:]choices] [/N] [/S] [/T[:]c,nn] [text]";
const char kBadKeys[] = "CHOICE: invalid choice switch syntax. Expected form: /C[:]choices";
const char kBadTimeout[] = "CHOICE: incorrect timeout syntax.  Expected form Tc,nn or T:c,nn";
const char kDefaultNotKey[] = "CHOICE: Timeout default not in specified (or default) choices.";
const char kTwoTexts[] = "CHOICE: only one prompt string allowed. Expected Form:";
const char kBadSwitch[] = "CHOICE: invalid switch - ";
const char kHelp[] =
    "Waits for one key of a set and gives its place in the set as ERRORLEVEL.\r\n"
    "\r\n"
    "CHOICE [/C[:]choices] [/N] [/S] [/T[:]c,nn] [text]\r\n"
    "\r\n"
    "  /C[:]choices  The keys allowed; YN when not given.\r\n"
    "  /N            No list of keys and no ? after the text.\r\n"
    "  /S            Capital and small letters are different keys.\r\n"
    "  /T[:]c,nn     Takes key c after nn seconds (0 to 99) without a key.\r\n"
    "  text          The text shown before the keys.\r\n"
    "\r\n"
    "ERRORLEVEL is 1 for the first key of the set, 2 for the second, and so on.\r\n";

// Returns false in every case, so that a caller can set the message and leave in one statement.
bool Fail(std::string& message, const std::string& text) {
  message = text + kCrLf;
  return false;
}

// The place of `c` in `keys` (npos when it is none), capitals and small
// letters alike unless case counts.
size_t PlaceOf(const std::string& keys, uint8_t c, bool caseSensitive) {
  // The first match wins: in "AaB" with case ignored, 'a' gives place 0 and the second key is
  // never chosen.
  for (size_t i = 0; i < keys.size(); ++i) {
    uint8_t k = uint8_t(keys[i]);
    if (caseSensitive ? k == c : Upper(k) == Upper(c)) return i;
  }
  return std::string::npos;
}

// "/T[:]c,nn" after the letter: one key, a comma, one or two digits.
bool ReadTimeout(const std::string& rest, char& key, int& seconds) {
  size_t at = !rest.empty() && rest[0] == ':' ? 1 : 0;
  // The length test comes first so that rest[at + 1] exists. For ":Y,10" at is 1 and four
  // characters remain, the most allowed; that caps the seconds at 99.
  if (rest.size() - at < 3 || rest.size() - at > 4 || rest[at + 1] != ',') return false;
  key = rest[at];
  seconds = 0;
  for (size_t i = at + 2; i < rest.size(); ++i) {
    if (rest[i] < '0' || rest[i] > '9') return false;
    seconds = seconds * 10 + (rest[i] - '0');
  }
  return true;
}

}  // namespace

bool ParseChoice(const std::vector<std::string>& args, ChoiceOptions& options, std::string& message) {
  options = ChoiceOptions{};
  std::vector<std::string> pieces = Pieces(args);
  char timeoutKey = 0;
  bool textDone = false;  // a text has been cut off by a switch
  for (const std::string& p : pieces) {
    // Pieces yields no empty strings, so p[0] can be read at once.
    if (p[0] != '/') {
      if (textDone) return Fail(message, std::string(kTwoTexts) + kCrLf + kSyntax);
      options.text += (options.text.empty() ? "" : " ") + p;
      continue;
    }
    // Words in a row join into one text. A switch after them closes it, so "Go /N now" fails at
    // "now", while "/N Go now" is accepted.
    if (!options.text.empty()) textDone = true;
    // A lone "/" leaves the letter 0, which matches no switch and ends in the bad switch message.
    char letter = p.size() > 1 ? char(Upper(uint8_t(p[1]))) : 0;
    std::string rest = p.size() > 2 ? p.substr(2) : "";
    if (letter == '?' && rest.empty()) {
      options.help = true;
    } else if (letter == 'C') {
      if (!rest.empty() && rest[0] == ':') rest.erase(0, 1);
      if (rest.empty()) return Fail(message, kBadKeys);
      options.keys = rest;
    } else if (letter == 'N' && rest.empty()) {
      options.showKeys = false;
    } else if (letter == 'S' && rest.empty()) {
      options.caseSensitive = true;
    } else if (letter == 'T') {
      if (!ReadTimeout(rest, timeoutKey, options.timeoutSeconds)) return Fail(message, kBadTimeout);
      options.timed = true;
    } else {
      return Fail(message, kBadSwitch + p);
    }
  }
  // Help comes before the check of the timeout key, but a bad switch has already failed in the
  // loop, even one after /?.
  if (options.help) return true;
  if (options.timed) {
    // Looked up only after the loop, as /C or /S may follow /T. With "/T:c,5 /C:abc" the index is
    // 2; checked earlier, c would be sought in YN.
    options.defaultIndex = PlaceOf(options.keys, uint8_t(timeoutKey), options.caseSensitive);
    if (options.defaultIndex == std::string::npos) return Fail(message, kDefaultNotKey);
  }
  const std::string& t = options.text;
  if (t.size() >= 2 && t.front() == '"' && t.back() == '"') options.text = t.substr(1, t.size() - 2);
  return true;
}

std::string ChoicePrompt(const ChoiceOptions& options) {
  std::string prompt = options.text;
  if (!options.showKeys) return prompt;
  // Shown as they are compared: the text "Go on" with keys "yn" gives "Go on [Y,N]?", or "[y,n]?"
  // under /S.
  std::string keys = options.caseSensitive ? options.keys : Upper(options.keys);
  if (!prompt.empty()) prompt += ' ';
  prompt += '[';
  for (size_t i = 0; i < keys.size(); ++i) {
    if (i) prompt += ',';
    prompt += keys[i];
  }
  return prompt + "]?";
}

int AskChoice(const ChoiceOptions& options, HelperIo& io) {
  std::string keys = options.caseSensitive ? options.keys : Upper(options.keys);
  io.WriteStdout(ChoicePrompt(options));
  // Taken once, before the loop, so wrong keys do not extend the time allowed.
  uint32_t start = io.ClockMs();
  long limitMs = long(options.timeoutSeconds) * 1000;
  for (;;) {
    long waitMs = -1;
    if (options.timed) {
      // Unsigned subtraction carries over a clock that wraps: from FFFFFF00h to 00000100h is 200h,
      // or 512 ms.
      long passed = long(uint32_t(io.ClockMs() - start));
      // Held at 0 once the time is up, because a negative wait would mean no limit.
      waitMs = passed < limitMs ? limitMs - passed : 0;
    }
    Key key = io.ReadKey(waitMs);
    size_t place = std::string::npos;
    if (key.kind == Key::kNone) {
      // Without a timeout, no key means that none can ever come, so it ends as Ctrl-C does.
      if (!options.timed) return 0;
      place = options.defaultIndex;
    } else if (key.IsChar(kCtrlC)) {
      io.WriteStdout(std::string("^C") + kCrLf);
      return 0;
    } else if (key.kind == Key::kChar) {
      // Extended keys never get here; their place stays npos and they sound the tone, even if the
      // scan code equals a key of the set.
      place = PlaceOf(keys, key.code, options.caseSensitive);
    }
    if (place == std::string::npos) {
      io.Tone();
      continue;
    }
    // The default taken on a timeout is echoed like a pressed key. Without /S the echo is the
    // capital, as keys was upper-cased above.
    io.WriteStdout(std::string(1, keys[place]) + kCrLf);
    return int(place) + 1;
  }
}

int RunChoice(const std::vector<std::string>& args, HelperIo& io) {
  ChoiceOptions options;
  std::string message;
  if (!ParseChoice(args, options, message)) {
    // The message already ends in CR LF, so nothing is added.
    io.WriteStderr(message);
    return kChoiceError;
  }
  if (options.help) {
    io.WriteStdout(kHelp);
    return 0;
  }
  return AskChoice(options, io);
}

}  // namespace helpers
