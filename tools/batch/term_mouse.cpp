#include "tools/batch/term_mouse.h"

#include <algorithm>
#include <cstdlib>

namespace batch {

namespace {
// Longer than any pause of a program that reads the mouse between two of
// its readings, short enough that a hand moved meanwhile is not replayed.
constexpr auto kStale = std::chrono::milliseconds(300);
}  // namespace

void TermMouse::Take(const TermEvent& e) {
  if (e.kind == TermEvent::kMouseButton) {
    pending_.push_back({true, 0, 0, e.button, e.down});
    return;
  }
  if (e.kind != TermEvent::kMouseMove) return;
  if (!placed_) {
    placed_ = true;
    column_ = e.column;
    row_ = e.row;
    return;
  }
  // A report may skip cells when the hand is quick: the path between the
  // two cells, a cell at a time, on the line that joins them.
  int dc = e.column - column_, dr = e.row - row_;
  int n = std::max(std::abs(dc), std::abs(dr));
  int atColumn = 0, atRow = 0;
  for (int i = 1; i <= n; ++i) {
    int c = (2 * dc * i + (dc < 0 ? -n : n)) / (2 * n), r = (2 * dr * i + (dr < 0 ? -n : n)) / (2 * n);
    pending_.push_back({false, c - atColumn, r - atRow, 0, false});
    atColumn = c;
    atRow = r;
  }
  column_ = e.column;
  row_ = e.row;
}

void TermMouse::DropStale() {
  bool last[2] = {down_[0], down_[1]};
  for (const Step& s : pending_) {
    if (s.button) last[s.which] = s.down;
  }
  pending_.clear();
  for (int b = 0; b < 2; ++b) {
    if (last[b] != down_[b]) pending_.push_back({true, 0, 0, b, last[b]});
  }
}

void TermMouse::Hand(sim::SimPc& pc, Clock::time_point now) {
  if (pc.MouseEventsLeft() > 0) {
    if (handing_ && now - handedAt_ > kStale) DropStale();
    return;
  }
  handing_ = false;
  if (pending_.empty()) return;
  Step s = pending_.front();
  pending_.pop_front();
  if (s.button) {
    pc.MouseButton(s.which, s.down);
    down_[s.which] = s.down;
  } else {
    pc.MouseBy(s.dx, s.dy);
  }
  handing_ = true;
  handedAt_ = now;
}

}  // namespace batch
