// The int 21h file and drive services of the simulated PC, answered at
// register level: carry and an error code in AX on failure.
#include <algorithm>

#include "platform/pc.h"
#include "platform/sim/sim_fs_handles.h"
#include "platform/sim/sim_fs.h"
#include "platform/sim/sim_fs_tree.h"
#include "platform/sim/sim_pc.h"
#include "platform/sim/sim_zstring.h"

namespace sim {

using namespace fsname;

namespace {

// The DTA of a search: DOS's reserved bytes keep where the search stands,
// then the entry found.
// (The published fields that follow are those of platform/pc.h.)
namespace search {
constexpr uint16_t kDrive = 0x00;    // 1 = A:, 0 = no search
constexpr uint16_t kPattern = 0x01;  // 11 bytes, directory form
constexpr uint16_t kSearchAttr = 0x0C;
constexpr uint16_t kNextEntry = 0x0D;    // word
constexpr uint16_t kDirectoryId = 0x0F;  // word, 1 and up
}  // namespace search

// The lowest number AL gives back for 0Eh: LASTDRIVE's default, E:.
constexpr uint8_t kLastDriveDefault = 5;

void PokeDword(SimPc& pc, uint16_t seg, uint16_t off, uint32_t v) {
  pc.PokeW(seg, off, uint16_t(v));
  pc.PokeW(seg, uint16_t(off + 2), uint16_t(v >> 16));
}

}  // namespace

// ---- the services

const SimFs::Function SimFs::kFunctions[] = {
    {0x0E, &SimFs::SelectDrive},
    {0x19, &SimFs::CurrentDrive},
    {0x1A, &SimFs::SetTransferArea},
    {0x2F, &SimFs::GetTransferArea},
    {0x36, &SimFs::FreeSpace},
    {0x39, &SimFs::MakeDirectory},
    {0x3A, &SimFs::RemoveDirectory},
    {0x3B, &SimFs::ChangeDirectory},
    {0x3C, &SimFs::Create},
    {0x3D, &SimFs::Open},
    {0x3E, &SimFs::Close},
    {0x3F, &SimFs::Read},
    {0x40, &SimFs::Write},
    {0x41, &SimFs::Delete},
    {0x42, &SimFs::Seek},
    {0x43, &SimFs::Attributes},
    {0x45, &SimFs::Duplicate},
    {0x46, &SimFs::ForceDuplicate},
    {0x47, &SimFs::CurrentDirectory},
    {0x4E, &SimFs::FindFirst},
    {0x4F, &SimFs::FindNext},
    {0x56, &SimFs::Rename},
    {0x57, &SimFs::FileStamp},
    {0x60, &SimFs::TrueName},
    {0x69, &SimFs::SerialNumber},
};

bool SimFs::Handle(SimPc& pc, Regs& r) {
  for (const Function& f : kFunctions) {
    if (f.ah != r.ah) continue;
    SyncProcess(pc);
    (this->*f.serve)(pc, r);
    return true;
  }
  return false;
}

// DL: 0 for A:. Selecting needs no medium, so a drive that is not ready
// becomes current too; one that does not exist leaves the current drive.
void SimFs::SelectDrive(SimPc&, Regs& r) {
  if (r.dl < 26 && drives_.count(char('A' + r.dl))) current_ = char('A' + r.dl);
  uint8_t drives = kLastDriveDefault;
  if (!drives_.empty()) drives = std::max<uint8_t>(drives, uint8_t(drives_.rbegin()->first - 'A' + 1));
  r.al = drives;
}

void SimFs::CurrentDrive(SimPc&, Regs& r) { r.al = uint8_t(current_ - 'A'); }

void SimFs::SetTransferArea(SimPc&, Regs& r) { dta_ = FarPtr{r.ds, r.dx}; }

// The path's last element is the directory to go to (none after a root's
// backslash); `.` and `..` walk as in any path. DOS takes one separator
// after the directory's name, as in CD \DOS\. A path with nothing after
// its drive names no directory.
void SimFs::ChangeDirectory(SimPc& pc, Regs& r) {
  std::string path = PathAt(pc, r.ds, r.dx);
  size_t start = path.size() >= 2 && path[1] == ':' ? 2 : 0;
  if (path.size() > start + 1 && IsSeparator(path.back()) && !IsSeparator(path[path.size() - 2])) path.pop_back();
  if (path.size() == start) return Fail(r, kNoPath);
  Where w = Resolve(pc, path);
  if (w.error) return Fail(r, w.error);
  Node* dir = w.dir;
  std::string name;
  if (w.last == "..") {
    dir = dir->parent;
  } else if (!w.last.empty() && w.last != ".") {
    dir = NormalName(w.last, name) ? Child(*dir, name) : nullptr;
  }
  if (dir == nullptr || !(dir->attr & kDirectory)) return Fail(r, kNoPath);
  std::vector<std::string> names;
  for (Node* p = dir; p->parent != nullptr; p = p->parent) names.insert(names.begin(), p->name);
  w.d->cwd = Join(names);
  Ok(r);
}

// DL: 0 the current drive, 1 A: and so on.
SimFs::Drive* SimFs::DriveNumber(uint8_t number) {
  if (number > 26) return nullptr;
  char letter = number == 0 ? current_ : char('A' + number - 1);
  auto it = drives_.find(letter);
  return it == drives_.end() ? nullptr : it->second.get();
}

void SimFs::FreeSpace(SimPc& pc, Regs& r) {
  Drive* d = DriveNumber(r.dl);
  if (d == nullptr || NotReady(pc, *d)) {
    r.ax = 0xFFFF;
    return;
  }
  uint32_t used = d->host ? 0 : std::min<uint32_t>(UsedClusters(d->root), kTotalClusters);
  r.ax = kSectorsPerCluster;
  r.bx = uint16_t(kTotalClusters - used);
  r.cx = kBytesPerSector;
  r.dx = kTotalClusters;
}

void SimFs::CurrentDirectory(SimPc& pc, Regs& r) {
  Drive* d = DriveNumber(r.dl);
  if (d == nullptr) return Fail(r, kBadDrive);
  WriteZ(pc, r.ds, r.si, d->cwd);
  r.ax = 0x0100;
  Ok(r);
}

void SimFs::Open(SimPc& pc, Regs& r) {
  uint8_t mode = r.al & 0x07;  // the sharing and inheritance bits mean nothing here
  if (mode > 2) return Fail(r, kBadMode);
  Where w = Resolve(pc, PathAt(pc, r.ds, r.dx));
  if (w.error) return Fail(r, w.error);
  std::string device = DeviceNamed(w.last);
  Node* n = nullptr;  // none for a device
  if (device.empty()) {
    n = Target(w);
    if (n == nullptr) return Fail(r, kNoFile);
    if ((n->attr & kDirectory) || (mode != 0 && (n->attr & kReadOnly))) return Fail(r, kDenied);
  }
  uint8_t handle;
  if (!NewHandle(pc, OpenFile{n, w.drive, mode, 0, device}, handle)) return Fail(r, kNoHandle);
  r.ax = handle;
  Ok(r);
}

// CX holds the attributes; the new file has the archive bit besides. A
// device's name opens the device.
void SimFs::Create(SimPc& pc, Regs& r) {
  Where w = Resolve(pc, PathAt(pc, r.ds, r.dx));
  if (w.error) return Fail(r, w.error);
  std::string device = DeviceNamed(w.last);
  uint8_t handle;
  if (!device.empty()) {
    if (!NewHandle(pc, OpenFile{nullptr, w.drive, 2, 0, device}, handle)) return Fail(r, kNoHandle);
    r.ax = handle;
    return Ok(r);
  }
  std::string name;
  if (!NormalName(w.last, name)) return Fail(r, w.last == "." || w.last == ".." ? kDenied : kNoPath);
  if (w.d->host) return Fail(r, kDenied);
  Node* n = Child(*w.dir, name);
  if (n != nullptr && (n->attr & (kDirectory | kReadOnly | kVolume))) return Fail(r, kDenied);
  if (!NewHandle(pc, OpenFile{n, w.drive, 2, 0, ""}, handle)) return Fail(r, kNoHandle);
  if (n == nullptr) {
    w.dir->children.push_back(std::make_unique<Node>());
    n = w.dir->children.back().get();
    n->name = name;
    n->parent = w.dir;
  }
  n->attr = uint8_t((r.cx & (kReadOnly | kHidden | kSystem)) | kArchive);
  n->size = 0;
  n->data.clear();
  open_[pc.Peek(ProcessPsp(pc), uint16_t(kJobFileTable + handle))].node = n;
  r.ax = handle;
  Ok(r);
}

// Handles still open on the file lose it: they read as bad from now on.
void SimFs::Delete(SimPc& pc, Regs& r) {
  Where w = Resolve(pc, PathAt(pc, r.ds, r.dx));
  if (w.error) return Fail(r, w.error);
  Node* n = Target(w);
  if (n == nullptr) return Fail(r, kNoFile);
  if ((n->attr & (kDirectory | kReadOnly)) || w.d->host) return Fail(r, kDenied);
  for (auto& [entry, f] : open_) f.lost = f.lost || f.node == n;
  auto& siblings = n->parent->children;
  siblings.erase(std::find_if(siblings.begin(), siblings.end(), [n](const auto& c) { return c.get() == n; }));
  Ok(r);
}

// DS:DX the old name, ES:DI the new one, which may lie in another directory
// of the same drive.
void SimFs::Rename(SimPc& pc, Regs& r) {
  Where from = Resolve(pc, PathAt(pc, r.ds, r.dx));
  if (from.error) return Fail(r, from.error);
  Node* n = Target(from);
  if (n == nullptr) return Fail(r, kNoFile);
  Where to = Resolve(pc, PathAt(pc, r.es, r.di));
  if (to.error) return Fail(r, to.error);
  if (to.drive != from.drive) return Fail(r, kNotSameDevice);
  std::string name;
  if (!NormalName(to.last, name)) return Fail(r, kNoPath);
  if ((n->attr & kDirectory) || from.d->host || Child(*to.dir, name) != nullptr) return Fail(r, kDenied);
  auto& siblings = n->parent->children;
  auto it = std::find_if(siblings.begin(), siblings.end(), [n](const auto& c) { return c.get() == n; });
  std::unique_ptr<Node> moved = std::move(*it);
  siblings.erase(it);
  moved->name = name;
  moved->parent = to.dir;
  to.dir->children.push_back(std::move(moved));
  Ok(r);
}

void SimFs::Read(SimPc& pc, Regs& r) {
  OpenFile* f = HandleFile(pc, r.bx);
  if (f == nullptr) return Fail(r, kBadHandle);
  if (f->mode == 1) return Fail(r, kDenied);
  if (f->node == nullptr) return DeviceRead(pc, *f, r);
  if (NotReady(pc, DriveOf(f->drive))) return Fail(r, kNotReady);
  Node& n = *f->node;
  LoadHost(n);
  uint16_t count = f->pos < n.size ? uint16_t(std::min<uint32_t>(r.cx, n.size - f->pos)) : 0;
  for (uint16_t i = 0; i < count; ++i) {
    uint32_t at = f->pos + i;
    pc.Poke(r.ds, uint16_t(r.dx + i), at < n.data.size() ? uint8_t(n.data[at]) : 0);
  }
  f->pos += count;
  r.ax = count;
  Ok(r);
}

// A write of no bytes sets the file's size to the position, as in DOS. A
// write the drive has no room for stores what fits and reports that.
void SimFs::Write(SimPc& pc, Regs& r) {
  OpenFile* f = HandleFile(pc, r.bx);
  if (f == nullptr) return Fail(r, kBadHandle);
  if (f->node == nullptr && f->mode != 0) return DeviceWrite(pc, *f, r);
  Drive& d = DriveOf(f->drive);
  if (f->mode == 0 || d.host) return Fail(r, kDenied);
  if (NotReady(pc, d)) return Fail(r, kNotReady);
  Node& n = *f->node;
  uint64_t end = uint64_t(f->pos) + r.cx;
  if (end > kDriveBytes) {
    r.ax = 0;  // the disk is full: nothing written, and no error
    return Ok(r);
  }
  if (r.cx == 0) {
    n.size = f->pos;
    if (n.data.size() > n.size) n.data.resize(n.size);
    r.ax = 0;
    return Ok(r);
  }
  uint64_t grows = end > n.size ? end - n.size : 0;
  uint16_t count = r.cx;
  if (grows > d.room) {
    uint64_t cut = grows - d.room;
    count = cut >= r.cx ? 0 : uint16_t(r.cx - cut);
  }
  if (count == 0) {
    r.ax = 0;
    return Ok(r);
  }
  end = uint64_t(f->pos) + count;
  if (end > n.size) d.room -= end - n.size;
  if (n.data.size() < end) n.data.resize(size_t(end), '\0');
  for (uint16_t i = 0; i < count; ++i) n.data[f->pos + i] = char(pc.Peek(r.ds, uint16_t(r.dx + i)));
  n.size = std::max(n.size, uint32_t(end));
  f->pos = uint32_t(end);
  n.attr |= kArchive;
  r.ax = count;
  Ok(r);
}

void SimFs::Seek(SimPc& pc, Regs& r) {
  OpenFile* f = HandleFile(pc, r.bx);
  if (f == nullptr) return Fail(r, kBadHandle);
  if (r.al > 2) return Fail(r, kBadFunction);
  if (f->node == nullptr) {
    f->pos = 0;  // a device stays where it is
  } else {
    uint32_t base = r.al == 0 ? 0 : r.al == 1 ? f->pos : f->node->size;
    f->pos = base + (uint32_t(r.cx) << 16 | r.dx);
  }
  r.ax = uint16_t(f->pos);
  r.dx = uint16_t(f->pos >> 16);
  Ok(r);
}

// AL 00h reads the attribute word into CX, 01h sets it from CX (only the
// read-only, hidden, system and archive bits can be given).
void SimFs::Attributes(SimPc& pc, Regs& r) {
  if (r.al > 1) return Fail(r, kBadFunction);
  Where w = Resolve(pc, PathAt(pc, r.ds, r.dx));
  if (w.error) return Fail(r, w.error);
  Node* n = Target(w);
  if (n == nullptr) return Fail(r, kNoFile);
  if (r.al == 0) {
    r.cx = n->attr;
    return Ok(r);
  }
  if (w.d->host || (r.cx & ~uint16_t(kReadOnly | kHidden | kSystem | kArchive))) return Fail(r, kDenied);
  n->attr = uint8_t((n->attr & kDirectory) | r.cx);
  Ok(r);
}

void SimFs::FindFirst(SimPc& pc, Regs& r) {
  Where w = Resolve(pc, PathAt(pc, r.ds, r.dx));
  if (w.error) return Fail(r, w.error);
  // DOSBox makes the whole path canonical before it searches: on its
  // mounted folders `.` or `..` is looked for in the parent of the directory
  // it names, and found under that directory's own name.
  if (w.d->host && (w.last == "." || w.last == "..")) {
    if (Node* n = Target(w)) {
      std::vector<std::string> names;
      for (Node* p = n->parent; p->parent != nullptr; p = p->parent) names.insert(names.begin(), p->name);
      w.dir = n->parent;
      w.dirPath = Join(names);
      w.last = n->name;
    }
  }
  if (FindDevice(pc, w.last, r)) return;
  Fcb pattern;
  if (w.last.empty()) return Fail(r, kNoMoreFiles);
  if (!ToFcb(w.last, true, pattern)) return Fail(r, kNoFile);
  std::string key = std::string(1, w.drive) + ":\\" + w.dirPath;
  auto it = std::find(searchDirs_.begin(), searchDirs_.end(), key);
  if (it == searchDirs_.end()) it = searchDirs_.insert(searchDirs_.end(), key);
  uint16_t id = uint16_t(it - searchDirs_.begin() + 1);
  pc.Poke(dta_.seg, uint16_t(dta_.off + search::kDrive), uint8_t(w.drive - 'A' + 1));
  for (uint16_t i = 0; i < pattern.size(); ++i)
    pc.Poke(dta_.seg, uint16_t(dta_.off + search::kPattern + i), uint8_t(pattern[i]));
  pc.Poke(dta_.seg, uint16_t(dta_.off + search::kSearchAttr), r.cl);
  pc.PokeW(dta_.seg, uint16_t(dta_.off + search::kNextEntry), 0);
  pc.PokeW(dta_.seg, uint16_t(dta_.off + search::kDirectoryId), id);
  FindNext(pc, r);
}

// Goes on from where the DTA says the search stands. A subdirectory lists
// its `.` and `..` entries first, as on disk; so does the root of a mounted
// host folder, as DOSBox lists it.
void SimFs::FindNext(SimPc& pc, Regs& r) {
  uint16_t seg = dta_.seg, off = dta_.off;
  uint8_t drive = pc.Peek(seg, uint16_t(off + search::kDrive));
  uint16_t id = pc.PeekW(seg, uint16_t(off + search::kDirectoryId));
  if (drive < 1 || drive > 26 || id < 1 || id > searchDirs_.size()) return Fail(r, kNoMoreFiles);
  Fcb pattern;
  for (uint16_t i = 0; i < 11; ++i) pattern += char(pc.Peek(seg, uint16_t(off + search::kPattern + i)));
  uint8_t search = pc.Peek(seg, uint16_t(off + search::kSearchAttr));
  const std::string& dir = searchDirs_[id - 1];
  Where w = Resolve(pc, dir + (dir.back() == '\\' ? "." : "\\."));
  if (w.error == kNotReady) return Fail(r, kNotReady);
  if (w.error) return Fail(r, kNoMoreFiles);

  // The label and the dots first, then the directory's own entries, by
  // their place in it, taken up from where the search stands: a search
  // through a large folder costs one pass over it, not one a name.
  if (!w.dir->hostPath.empty() && !w.dir->hostRead) Children(*w.dir);
  const bool label = w.dir->parent == nullptr && !w.d->label.empty();
  const size_t dots = (w.dir->parent != nullptr || w.d->host) ? 2 : 0;
  const size_t lead = (label ? 1 : 0) + dots;
  const size_t count = lead + w.dir->children.size();
  for (size_t i = pc.PeekW(seg, uint16_t(off + search::kNextEntry)); i < count; ++i) {
    static const std::string kDots[] = {".", ".."};
    const Node* node = i < lead ? w.dir : w.dir->children[i - lead].get();
    std::string name = i >= lead ? node->name : label && i == 0 ? w.d->label : kDots[i - (label ? 1 : 0)];
    uint8_t attr = i >= lead ? node->attr : label && i == 0 ? uint8_t(kVolume) : uint8_t(kDirectory);
    Fcb fcb;
    if (attr & kVolume) {
      // A label is eleven characters, blanks allowed; the DTA shows it as
      // a name with a dot after the eighth.
      fcb = name + std::string(11 - name.size(), ' ');
      if (name.size() > 8) name.insert(8, ".");
    } else {
      ToFcb(name, false, fcb);
    }
    if (!FcbMatches(pattern, fcb) || !AttrMatches(attr, search)) continue;
    pc.PokeW(seg, uint16_t(off + search::kNextEntry), uint16_t(i + 1));
    pc.Poke(seg, uint16_t(off + dta::kAttribute), attr);
    pc.PokeW(seg, uint16_t(off + dta::kTime), node->time);
    pc.PokeW(seg, uint16_t(off + dta::kDate), node->date);
    PokeDword(pc, seg, uint16_t(off + dta::kSize), (attr & kDirectory) ? 0 : node->size);
    WriteZ(pc, seg, uint16_t(off + dta::kName), name, dta::kNameBytes);
    return Ok(r);
  }
  pc.PokeW(seg, uint16_t(off + search::kNextEntry), uint16_t(count));
  Fail(r, kNoMoreFiles);
}

}  // namespace sim
