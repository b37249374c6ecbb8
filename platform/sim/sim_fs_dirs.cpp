// The int 21h services a shell's file commands lean on besides the basic
// ones: making and removing directories, a file's stamp, a path's full
// name, the transfer address and a drive's serial number.
#include <algorithm>

#include "platform/pc.h"
#include "platform/sim/sim_fs.h"
#include "platform/sim/sim_fs_tree.h"
#include "platform/sim/sim_pc.h"
#include "platform/sim/sim_zstring.h"

namespace sim {

using namespace fsname;

namespace {

// What 69h gives a drive without a label, and the file system's name.
constexpr char kNoLabel[] = "NO NAME    ";
constexpr char kFileSystem[] = "FAT16   ";

}  // namespace

// The new directory's name must be one DOS takes: a wildcard or a bad
// character is a bad path (03h), as DOS answers.
void SimFs::MakeDirectory(SimPc& pc, Regs& r) {
  Where w = Resolve(pc, PathAt(pc, r.ds, r.dx));
  if (w.error) return Fail(r, w.error);
  std::string name;
  if (!NormalName(w.last, name)) return Fail(r, w.last == "." || w.last == ".." ? kDenied : kNoPath);
  if (w.d->host || Child(*w.dir, name) != nullptr) return Fail(r, kDenied);
  w.dir->children.push_back(std::make_unique<Node>());
  Node& n = *w.dir->children.back();
  n.name = name;
  n.parent = w.dir;
  n.attr = kDirectory;
  Ok(r);
}

// DOS refuses the current directory of the drive (10h) and a directory
// that still holds anything (05h); the root is no directory entry (03h).
void SimFs::RemoveDirectory(SimPc& pc, Regs& r) {
  Where w = Resolve(pc, PathAt(pc, r.ds, r.dx));
  if (w.error) return Fail(r, w.error);
  Node* n = Target(w);
  if (n == nullptr || !(n->attr & kDirectory)) return Fail(r, kNoPath);
  std::vector<std::string> names;
  for (Node* p = n; p->parent != nullptr; p = p->parent) names.insert(names.begin(), p->name);
  if (Join(names) == w.d->cwd) return Fail(r, kCurrentDirectory);
  if (w.d->host || !Children(*n).empty()) return Fail(r, kDenied);
  auto& siblings = n->parent->children;
  siblings.erase(std::find_if(siblings.begin(), siblings.end(), [n](const auto& c) { return c.get() == n; }));
  Ok(r);
}

// AL 00h: CX the time, DX the date of the open file; 01h sets them. A
// device has no stamp of its own and reads as zeros.
void SimFs::FileStamp(SimPc& pc, Regs& r) {
  if (r.al > 1) return Fail(r, kBadFunction);
  OpenFile* f = HandleFile(pc, r.bx);
  if (f == nullptr) return Fail(r, kBadHandle);
  if (r.al == 0) {
    r.cx = f->node ? f->node->time : 0;
    r.dx = f->node ? f->node->date : 0;
  } else if (f->node != nullptr) {
    f->node->time = r.cx;
    f->node->date = r.dx;
  }
  Ok(r);
}

// DS:SI the name, ES:DI 128 bytes for the answer. DOS works the name out
// from the drive's current directory without reading the disk: a path
// that leads nowhere still has its full form. Each element is cut to 8.3
// and upper-cased, `*` fills its field with `?`.
void SimFs::TrueName(SimPc& pc, Regs& r) {
  std::string path = PathAt(pc, r.ds, r.si);
  char letter = current_;
  size_t at = 0;
  if (path.size() >= 2 && path[1] == ':') {
    letter = Upper(path[0]);
    at = 2;
  }
  auto it = drives_.find(letter);
  if (it == drives_.end()) return Fail(r, kBadDrive);
  std::vector<std::string> names;
  if (at < path.size() && IsSeparator(path[at])) {
    ++at;
  } else {
    names = SplitElements(it->second->cwd);
  }
  std::vector<std::string> elements = SplitElements(path.substr(at));
  for (size_t i = 0; i < elements.size(); ++i) {
    const std::string& e = elements[i];
    Fcb fcb;
    if (e.empty()) {
      // Doubled separators count as one; a separator at the start or the
      // end of the rest names nothing more.
      if (i == 0 && elements.size() > 1) return Fail(r, kNoPath);
      continue;
    }
    if (e == ".") continue;
    if (e == "..") {
      if (names.empty()) return Fail(r, kNoPath);
      names.pop_back();
      continue;
    }
    if (!ToFcb(e, true, fcb)) return Fail(r, i + 1 == elements.size() ? kNoFile : kNoPath);
    names.push_back(FcbName(fcb));
  }
  WriteZ(pc, r.es, r.di, std::string(1, letter) + ":\\" + Join(names), kPathMax + 1);
  Ok(r);
}

void SimFs::GetTransferArea(SimPc&, Regs& r) {
  r.es = dta_.seg;
  r.bx = dta_.off;
}

// AL 00h, BL the drive (0 the current one): DS:DX gets an info word, the
// serial number, the label (blank-padded, "NO NAME" without one) and the
// file system's name.
void SimFs::SerialNumber(SimPc& pc, Regs& r) {
  if (r.al != 0) return Fail(r, kBadFunction);
  Drive* d = DriveNumber(r.bl);
  if (d == nullptr) return Fail(r, kBadDrive);
  if (NotReady(pc, *d)) return Fail(r, kNotReady);
  std::string label = d->label.empty() ? kNoLabel : d->label + std::string(11 - d->label.size(), ' ');
  pc.PokeW(r.ds, r.dx, 0);
  pc.PokeW(r.ds, uint16_t(r.dx + 2), uint16_t(d->serial));
  pc.PokeW(r.ds, uint16_t(r.dx + 4), uint16_t(d->serial >> 16));
  std::string tail = label + kFileSystem;
  for (size_t i = 0; i < tail.size(); ++i) pc.Poke(r.ds, uint16_t(r.dx + 6 + i), uint8_t(tail[i]));
  Ok(r);
}

}  // namespace sim
