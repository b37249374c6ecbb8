// The shell at its prompt, as DOS's shell is when no batch file is given:
// the PROMPT (while echo is on), a line through DOS's buffered input, the
// line run as typed (no % references), a blank line after a command, and
// again until EXIT. A batch file named on the line runs to its end first.
#include "tools/batch/batch_text.h"
#include "tools/batch/line_reader.h"
#include "tools/batch/shell.h"

namespace batch {

Outcome Shell::Interactive() {
  stack_.clear();
  exit_ = false;
  stopped_.clear();
  linesSinceKey_ = 0;
  try {
    while (!exit_ && stopped_.empty()) {
      if (echo_) dos_.Write(Prompt());
      std::string line = TypedLine();
      std::string label;
      // A label typed at the prompt is no command: DOS passes over it.
      if (SkipSeparators(ReadLine(line).text).empty() || IsLabel(line, label)) continue;
      Typed(line);
      Drive(0);
      // CLS leaves the prompt on the top row.
      if (!exit_ && (pc_.CursorColumn() != 0 || pc_.CursorRow() != 0)) dos_.LineEnd();
    }
  } catch (const sim::Failure& f) {
    stopped_ = f.what();
  }
  return Outcome{errorLevel_, stopped_};
}

}  // namespace batch
