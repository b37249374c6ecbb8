#include "tools/batch/live_terminal.h"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tools/batch/shell.h"
#include "tools/harness/terminal.h"

namespace batch {

namespace {

// The terminal as it was, for the way back from anywhere, a signal
// handler included (so only what is safe there: write and tcsetattr).
struct termios g_saved;
volatile sig_atomic_t g_taken = 0;
volatile sig_atomic_t g_resized = 0;
// Where the host's cursor is left, 1-based: where DOS's cursor was on the
// last picture drawn, so what the host prints next follows on from the
// PC's screen as DOS's own prompt would, and nothing scrolls the picture.
// A run stopped short (Ctrl-C, the line limit, a fault) leaves its message
// below the picture instead: DOS's cursor then is anywhere, often hidden
// in the middle of a menu.
volatile sig_atomic_t g_endRow = 1, g_endColumn = 1, g_pictureRows = 25;
// Mouse reports off, colours reset, cursor shown in its usual shape.
const char kGiveBack[] = "\x1b[?1003l\x1b[?1006l\x1b[?1000l\x1b[0m\x1b[0 q\x1b[?25h";

// Digits of n after `out`, by hand: this runs in a signal handler too.
char* PutNumber(char* out, int n) {
  char digits[12];
  int count = 0;
  do {
    digits[count++] = char('0' + n % 10);
    n /= 10;
  } while (n > 0 && count < 11);
  while (count > 0) *out++ = digits[--count];
  return out;
}

void GiveBack(bool stopped) {
  if (!g_taken) return;
  g_taken = 0;
  char move[40] = "\x1b[";
  char* end = PutNumber(move + 2, stopped ? g_pictureRows : g_endRow);
  *end++ = ';';
  end = PutNumber(end, stopped ? 1 : g_endColumn);
  *end++ = 'H';
  if (stopped) {
    *end++ = '\r';
    *end++ = '\n';
  }
  ssize_t ignored = write(STDOUT_FILENO, kGiveBack, sizeof kGiveBack - 1);
  ignored = write(STDOUT_FILENO, move, size_t(end - move));
  (void)ignored;
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_saved);
}

void OnSignal(int sig) {
  GiveBack(true);
  if (sig == SIGINT) {
    const char line[] = "tlvbatch: stopped with Ctrl-C\r\n";
    ssize_t ignored = write(STDERR_FILENO, line, sizeof line - 1);
    (void)ignored;
    _exit(130);
  }
  signal(sig, SIG_DFL);
  raise(sig);
}

void OnResize(int) { g_resized = 1; }

// The PC's colour numbers in ANSI order (the PC swaps red and blue).
const int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

std::string Sgr(uint8_t attr) {
  int fg = attr & 15, bg = (attr >> 4) & 7;
  char esc[40];
  std::snprintf(esc, sizeof esc, "\x1b[0;%d;%d%sm", (fg & 8 ? 90 : 30) + kAnsi[fg & 7], 40 + kAnsi[bg],
                attr & 0x80 ? ";5" : "");
  return esc;
}

std::string At(int column, int row) {
  char esc[32];
  std::snprintf(esc, sizeof esc, "\x1b[%d;%dH", row + 1, column + 1);
  return esc;
}

bool TerminalSize(int& columns, int& rows) {
  struct winsize ws;
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0) return false;
  columns = ws.ws_col;
  rows = ws.ws_row;
  return true;
}

constexpr auto kFrame = std::chrono::milliseconds(33);
constexpr auto kBellGap = std::chrono::milliseconds(150);
constexpr uint64_t kDayUs = 86400ull * 1000000ull;

}  // namespace

bool LiveTerminal::Open(bool mouse, bool ctrlCIsKey, std::string& why) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    why = "standard input and output are not a terminal (--headless runs without one)";
    return false;
  }
  if (!TerminalSize(termColumns_, termRows_) || termColumns_ < 80 || termRows_ < 25) {
    why = "the terminal has " + std::to_string(termColumns_) + " columns and " + std::to_string(termRows_) +
          " rows; the PC's screen needs 80 x 25: make the window larger";
    return false;
  }
  if (tcgetattr(STDIN_FILENO, &g_saved) != 0) {
    why = "cannot read the terminal's settings";
    return false;
  }
  struct termios raw = g_saved;
  // Keys come one at a time and unechoed; Ctrl-Z and Ctrl-S reach the PC
  // as keys. Ctrl-C raises SIGINT, which ends the runner, unless it is to
  // be DOS's key (at the shell's own prompt, where DOS drops the line).
  raw.c_lflag &= ~tcflag_t(ICANON | ECHO | IEXTEN | (ctrlCIsKey ? ISIG : 0));
  raw.c_iflag &= ~tcflag_t(IXON | ICRNL | INLCR | ISTRIP);
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  raw.c_cc[VSUSP] = _POSIX_VDISABLE;
  raw.c_cc[VQUIT] = _POSIX_VDISABLE;
  g_taken = 1;
  std::atexit([] { GiveBack(true); });
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGSEGV, SIGABRT, SIGBUS, SIGFPE}) signal(sig, OnSignal);
  signal(SIGWINCH, OnResize);
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw);
  open_ = true;
  mouseReports_ = mouse;
  Out(std::string("\x1b[0m\x1b[H\x1b[2J") + (mouse ? "\x1b[?1000h\x1b[?1003h\x1b[?1006h" : ""));
  return true;
}

void LiveTerminal::Close(bool stopped) {
  if (!open_) return;
  open_ = false;
  GiveBack(stopped);
}

void LiveTerminal::Out(const std::string& bytes) {
  size_t at = 0;
  while (at < bytes.size()) {
    ssize_t n = write(STDOUT_FILENO, bytes.data() + at, bytes.size() - at);
    if (n <= 0) return;
    at += size_t(n);
  }
}

void LiveTerminal::Attach(sim::SimPc& pc, Shell& shell) {
  shell_ = &shell;
  pc.onAdvance = [this](sim::SimPc& p) { Pace(p); };
  pc.onKeyWanted = [this](sim::SimPc& p) {
    TakeInput(p, 0);
    Sound(p);
    if (Clock::now() - lastDraw_ >= kFrame / 2) Draw(p);
    return true;
  };
}

// Virtual time runs ahead of the real one only by what a wait asks; the
// runner sleeps it off, listening to the keyboard meanwhile. A host too
// slow to keep up lets virtual time fall behind and starts level again.
void LiveTerminal::Pace(sim::SimPc& pc) {
  uint64_t now = pc.NowUs();
  virtualUs_ += now >= lastNowUs_ ? now - lastNowUs_ : now + kDayUs - lastNowUs_;
  lastNowUs_ = now;
  Clock::time_point real = Clock::now();
  if (!paced_) {
    paced_ = true;
    realBase_ = real;
    virtualBase_ = virtualUs_;
  }
  auto realUs = std::chrono::duration_cast<std::chrono::microseconds>(real - realBase_).count();
  int64_t ahead = int64_t(virtualUs_ - virtualBase_) - int64_t(realUs);
  if (ahead < -200000) {
    realBase_ = real;
    virtualBase_ = virtualUs_;
    ahead = 0;
  }
  if (ahead > 2000) {
    if (Clock::now() - lastDraw_ >= kFrame) Draw(pc);
    TakeInput(pc, int(ahead / 1000));
  } else {
    TakeInput(pc, 0);
  }
  Sound(pc);
  if (Clock::now() - lastDraw_ >= kFrame) Draw(pc);
}

void LiveTerminal::TakeInput(sim::SimPc& pc, int waitMs) {
  if (!open_) return;
  struct pollfd fd = {STDIN_FILENO, POLLIN, 0};
  std::string bytes;
  // A waiting Esc is handed over when its wait is over, not when the PC's.
  if (input_.Pending()) waitMs = std::min(waitMs, int(TermInput::kEscWaitMs));
  if (poll(&fd, 1, waitMs) > 0) {
    char chunk[256];
    ssize_t n = read(STDIN_FILENO, chunk, sizeof chunk);
    if (n > 0) bytes.assign(chunk, size_t(n));
  }
  int64_t nowMs = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
  if (!bytes.empty()) input_.Feed(bytes, nowMs);
  input_.Wait(nowMs);
  for (const TermEvent& e : input_.Take()) {
    switch (e.kind) {
      case TermEvent::kKey:
        pc.PushKey(e.word);
        if (shell_) shell_->KeyRead();
        break;
      case TermEvent::kMouseMove:
        mouse_.Take(e);
        break;
      case TermEvent::kMouseButton:
        mouse_.Take(e);
        if (shell_) shell_->KeyRead();
        break;
    }
  }
  mouse_.Hand(pc, Clock::now());
}

// The speaker cannot be heard through a terminal; its bell rings where the
// PC beeps or starts a tone, at most a few times a second.
void LiveTerminal::Sound(sim::SimPc& pc) {
  bool ring = pc.beeps > beepsSeen_;
  beepsSeen_ = pc.beeps;
  for (; speakerSeen_ < pc.speaker.size(); ++speakerSeen_) ring = ring || pc.speaker[speakerSeen_].on;
  if (ring && Clock::now() - lastBell_ >= kBellGap) {
    lastBell_ = Clock::now();
    Out("\a");
  }
}

void LiveTerminal::Draw(const sim::SimPc& pc, bool whole) {
  if (!open_) return;
  lastDraw_ = Clock::now();
  int columns = pc.Columns(), rows = pc.Rows();
  if (g_resized) {
    g_resized = 0;
    TerminalSize(termColumns_, termRows_);
    whole = true;
  }
  std::string out;
  if (whole || columns != shownColumns_ || rows != shownRows_) {
    out += "\x1b[0m\x1b[H\x1b[2J";
    shown_.assign(size_t(columns) * size_t(rows), 0xFFFF);
    shownColumns_ = columns;
    shownRows_ = rows;
    shownCursor_ = -2;
  }
  int drawRows = std::min(rows, termRows_), drawColumns = std::min(columns, termColumns_);
  int lastAttr = -1;
  bool changed = false;
  for (int r = 0; r < drawRows; ++r) {
    int at = -1;  // where the terminal's cursor stands in this row
    for (int c = 0; c < drawColumns; ++c) {
      uint16_t cell = uint16_t(pc.CharAt(c, r) | pc.AttrAt(c, r) << 8);
      uint16_t& was = shown_[size_t(r) * size_t(columns) + size_t(c)];
      if (cell == was) continue;
      was = cell;
      if (at != c) out += At(c, r);
      if (int(cell >> 8) != lastAttr) {
        lastAttr = cell >> 8;
        out += Sgr(uint8_t(lastAttr));
      }
      out += harness::Cp437ToUtf8(uint8_t(cell));
      at = c + 1;
      changed = true;
    }
  }
  // The cursor stays out of sight while cells change under it.
  if (changed) out = "\x1b[?25l" + out;
  bool visible = !(pc.CursorShape() & 0x2000) && pc.CursorRow() < drawRows && pc.CursorColumn() < drawColumns;
  g_pictureRows = drawRows;
  g_endRow = std::min(pc.CursorRow(), drawRows - 1) + 1;
  g_endColumn = std::min(pc.CursorColumn(), drawColumns - 1) + 1;
  int cursor = visible ? pc.CursorRow() * columns + pc.CursorColumn() : -1;
  if (changed || cursor != shownCursor_) {
    if (cursor < 0) {
      out += "\x1b[?25l";
    } else {
      // A cursor of the top scan lines as well is a block, else a line.
      bool block = ((pc.CursorShape() >> 8) & 0x1F) <= 2;
      out += "\x1b[0m" + At(pc.CursorColumn(), pc.CursorRow()) + (block ? "\x1b[2 q" : "\x1b[4 q") + "\x1b[?25h";
    }
    shownCursor_ = cursor;
  }
  if (!out.empty()) Out(out);
}

}  // namespace batch
