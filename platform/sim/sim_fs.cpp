// The simulated PC's file system: drives, directories and files in memory
// or in a host folder, and the path rules the services resolve names by.
#include "platform/sim/sim_fs.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/sim/sim_fs_tree.h"
#include "platform/sim/sim_pc.h"
#include "platform/sim/sim_zstring.h"

namespace sim {

using namespace fsname;

void StampOf(time_t when, uint16_t& date, uint16_t& time) {
  struct tm t;
  localtime_r(&when, &t);
  if (t.tm_year < 80) {
    date = (1 << 5) | 1;
    time = 0;
    return;
  }
  date = uint16_t(((t.tm_year - 80) << 9) | ((t.tm_mon + 1) << 5) | t.tm_mday);
  time = uint16_t((t.tm_hour << 11) | (t.tm_min << 5) | (t.tm_sec / 2));
}

std::string PathAt(const SimPc& pc, uint16_t seg, uint16_t off) { return ReadZ(pc, seg, off, kPathMax + 1); }

SimFs::SimFs() {
  AddDrive('C');
  SetCurrentDrive('C');
}

SimFs::~SimFs() = default;

// ---- the model's set-up

SimFs::Drive& SimFs::DriveOf(char letter) {
  auto it = drives_.find(Upper(letter));
  if (it == drives_.end()) throw std::invalid_argument(std::string("no drive ") + letter + ":");
  return *it->second;
}

void SimFs::AddDrive(char letter, bool ready) {
  letter = Upper(letter);
  if (letter < 'A' || letter > 'Z') throw std::invalid_argument("drive letters are A to Z");
  RemoveDrive(letter);
  drives_[letter] = std::make_unique<Drive>();
  drives_[letter]->letter = letter;
  drives_[letter]->ready = ready;
}

// Files still open on the drive go with it; their handles then read as bad.
void SimFs::RemoveDrive(char letter) {
  letter = Upper(letter);
  for (auto& [entry, f] : open_) f.lost = f.lost || (f.node != nullptr && f.drive == letter);
  drives_.erase(letter);
}
void SimFs::SetReady(char letter, bool ready) { DriveOf(letter).ready = ready; }
void SimFs::SetRoom(char letter, uint32_t bytes) { DriveOf(letter).room = bytes; }
void SimFs::SetLabel(char letter, const std::string& label) {
  if (label.size() > 11) throw std::invalid_argument("a volume label has 11 characters at most: " + label);
  std::string upper;
  for (char c : label) upper += Upper(c);
  DriveOf(letter).label = upper;
}
void SimFs::SetSerial(char letter, uint32_t serial) { DriveOf(letter).serial = serial; }

void SimFs::SetCurrentDrive(char letter) {
  DriveOf(letter);
  current_ = Upper(letter);
}

// Finds (or, with `make`, makes) the node of a full set-up path.
SimFs::Node* SimFs::SetupNode(const std::string& path, bool make, bool directory) {
  if (path.size() < 3 || path[1] != ':' || !IsSeparator(path[2])) {
    throw std::invalid_argument("a full path such as C:\\NAME is needed, not " + path);
  }
  Node* node = &DriveOf(path[0]).root;
  std::vector<std::string> elements = SplitElements(path.substr(3));
  for (size_t i = 0; i < elements.size(); ++i) {
    std::string name;
    if (!NormalName(elements[i], name)) throw std::invalid_argument("not a DOS name: " + elements[i]);
    bool asDirectory = directory || i + 1 < elements.size();
    Node* child = Child(*node, name);
    if (child == nullptr) {
      if (!make) return nullptr;
      node->children.push_back(std::make_unique<Node>());
      child = node->children.back().get();
      child->name = name;
      child->parent = node;
      child->attr = asDirectory ? kDirectory : kArchive;
    }
    if (((child->attr & kDirectory) != 0) != asDirectory) throw std::invalid_argument("file and folder mixed: " + path);
    node = child;
  }
  return node;
}

void SimFs::AddFile(const std::string& path, uint32_t size, uint8_t attr) {
  if (attr & kDirectory) throw std::invalid_argument("a file with the directory bit: " + path);
  Node* n = SetupNode(path, true, false);
  n->attr = attr;
  n->size = size;
  n->data.clear();
}

void SimFs::AddFileBytes(const std::string& path, const std::string& bytes, uint8_t attr) {
  AddFile(path, uint32_t(bytes.size()), attr);
  SetupNode(path, false, false)->data = bytes;
}

void SimFs::AddDirectory(const std::string& path, uint8_t attr) {
  SetupNode(path, true, true)->attr = uint8_t(attr | kDirectory);
}

std::string SimFs::FileBytes(const std::string& path) {
  Node* n = SetupNode(path, false, false);
  if (n == nullptr) throw std::invalid_argument("no file " + path);
  LoadHost(*n);
  std::string bytes = n->data;
  bytes.resize(n->size, '\0');
  return bytes;
}

void SimFs::SetCurrentDirectory(char letter, const std::string& dir) {
  std::string path = std::string(1, letter) + ":" + (dir.empty() || !IsSeparator(dir[0]) ? "\\" : "") + dir;
  Node* n = SetupNode(path, false, true);
  if (n == nullptr) throw std::invalid_argument("no folder " + path);
  std::vector<std::string> names;
  for (Node* p = n; p->parent != nullptr; p = p->parent) names.insert(names.begin(), p->name);
  DriveOf(letter).cwd = Join(names);
}

void SimFs::MapHostDirectory(char letter, const std::string& hostPath) {
  if (!std::filesystem::is_directory(hostPath)) throw std::invalid_argument("no host folder " + hostPath);
  AddDrive(letter);
  Drive& d = DriveOf(letter);
  d.host = true;
  d.root.hostPath = hostPath;
  d.label = std::string(1, d.letter) + "_DRIVE";
}

// ---- the tree

// Host folders are listed when first looked into, in name order; a name
// that is not 8.3 as it stands is left out.
std::vector<SimFs::Node*> SimFs::Children(Node& dir) {
  if (!dir.hostPath.empty() && !dir.hostRead) {
    dir.hostRead = true;
    std::vector<std::filesystem::path> entries;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir.hostPath, ec)) entries.push_back(e.path());
    std::sort(entries.begin(), entries.end());
    for (const std::filesystem::path& p : entries) {
      std::string hostName = p.filename().string(), name;
      std::string upper;
      for (char c : hostName) upper += Upper(c);
      struct stat st;
      if (!NormalName(hostName, name) || name != upper || Child(dir, name) != nullptr) continue;
      if (stat(p.c_str(), &st) != 0 || !(S_ISDIR(st.st_mode) || S_ISREG(st.st_mode))) continue;
      dir.children.push_back(std::make_unique<Node>());
      Node& n = *dir.children.back();
      n.name = name;
      n.parent = &dir;
      n.hostPath = p.string();
      n.attr = S_ISDIR(st.st_mode) ? kDirectory | kArchive : kArchive;
      n.size = S_ISDIR(st.st_mode) ? 0 : uint32_t(std::min<uint64_t>(uint64_t(st.st_size), 0xFFFFFFFFu));
      StampOf(st.st_mtime, n.date, n.time);
    }
  }
  std::vector<Node*> out;
  for (const auto& c : dir.children) out.push_back(c.get());
  return out;
}

// Looked up in place: a folder of thousands of files is searched once per
// name, without a copy of its list.
SimFs::Node* SimFs::Child(Node& dir, const std::string& name) {
  if (!dir.hostPath.empty() && !dir.hostRead) Children(dir);
  for (const auto& c : dir.children) {
    if (c->name == name) return c.get();
  }
  return nullptr;
}

void SimFs::LoadHost(Node& file) {
  if (file.hostPath.empty() || file.hostRead) return;
  file.hostRead = true;
  std::ifstream in(file.hostPath, std::ios::binary);
  file.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (file.data.size() > file.size) file.data.resize(file.size);
}

uint32_t SimFs::UsedClusters(Node& dir) {
  uint32_t used = 0;
  for (const auto& c : dir.children) {
    used += (c->attr & kDirectory) ? UsedClusters(*c) : (c->size + kClusterBytes - 1) / kClusterBytes;
  }
  return used;
}

// A request that needs the medium of a drive that has none: DOS calls int
// 24h. The program's own handler fails the request; the shell's asks the
// user Abort, Retry, Fail, and with nobody to ask the model stops the run.
bool SimFs::NotReady(SimPc& pc, const Drive& d) {
  while (!d.ready) {
    if (pc.CriticalHandlerInstalled()) return true;
    if (!onCriticalError) throw Failure("DOS would show its critical-error prompt");
    if (!onCriticalError(pc, d.letter)) return true;
  }
  return false;
}

// Drive prefix, then the path from the root or from the drive's current
// directory; `.` and `..` are taken as written, before any lookup.
SimFs::Where SimFs::Resolve(SimPc& pc, const std::string& pathName) {
  Where w;
  w.error = kNoPath;
  size_t at = 0;
  char letter = current_;
  if (pathName.size() >= 2 && pathName[1] == ':') {
    letter = Upper(pathName[0]);
    at = 2;
  }
  auto it = drives_.find(letter);
  if (pathName.size() > kPathMax || it == drives_.end()) return w;
  w.drive = letter;
  w.d = it->second.get();
  if (NotReady(pc, *w.d)) {
    w.error = kNotReady;
    return w;
  }
  std::vector<std::string> path;
  if (at < pathName.size() && IsSeparator(pathName[at])) {
    ++at;
  } else {
    path = SplitElements(w.d->cwd);
  }
  std::vector<std::string> elements = SplitElements(pathName.substr(at));
  for (size_t i = 0; i + 1 < elements.size(); ++i) {
    std::string name;
    if (elements[i] == "." || (elements[i].empty() && i > 0 && !elements[i - 1].empty())) continue;
    if (elements[i] == "..") {
      if (path.empty()) return w;
      path.pop_back();
    } else if (NormalName(elements[i], name)) {
      path.push_back(name);
    } else {
      return w;
    }
  }
  if (!elements.empty()) {
    w.last = elements.back();
    if (w.last.empty()) return w;
  }
  Node* dir = &w.d->root;
  for (const std::string& name : path) {
    dir = Child(*dir, name);
    if (dir == nullptr || !(dir->attr & kDirectory)) return w;
  }
  w.dir = dir;
  w.dirPath = Join(path);
  w.error = 0;
  return w;
}

// The entry a resolved path names for open and attributes; none for the
// root, which has no entry, for wildcards and for volume labels.
SimFs::Node* SimFs::Target(const Where& w) {
  Node* n = nullptr;
  std::string name;
  if (w.last == ".") {
    n = w.dir;
  } else if (w.last == "..") {
    n = w.dir->parent;
  } else if (NormalName(w.last, name)) {
    n = Child(*w.dir, name);
  }
  if (n == nullptr || n->parent == nullptr || (n->attr & kVolume)) return nullptr;
  return n;
}

}  // namespace sim
