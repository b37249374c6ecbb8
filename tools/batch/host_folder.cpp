#include "tools/batch/host_folder.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "tools/harness/upper.h"

namespace batch {

namespace {

namespace fs = std::filesystem;

constexpr int kMaxDepth = 8;

}  // namespace

bool IsDosName(const std::string& name) {
  size_t dot = name.find('.');
  std::string base = name.substr(0, dot), ext = dot == std::string::npos ? "" : name.substr(dot + 1);
  if (base.empty() || base.size() > 8 || ext.size() > 3 || ext.find('.') != std::string::npos) return false;
  if (dot != std::string::npos && ext.empty()) return false;
  for (char c : name) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u >= 0x7F || std::string("\"*+,/:;<=>?[\\]|").find(c) != std::string::npos) return false;
  }
  return true;
}

namespace {

struct Copier {
  sim::SimFs& simfs;
  char letter;
  uintmax_t maxBytes;
  HostCopy& copy;
  std::string& why;
  uintmax_t bytes = 0;

  bool TooBig() {
    why = "drive " + std::string(1, letter) + ": would be a copy of the folder " + copy.root + ", which holds more than " +
          std::to_string(maxBytes >> 20) +
          " MiB in DOS-named files: run the batch file from a smaller folder, or raise the limit with --max-drive-mib N";
    return false;
  }

  // `rel` is the DOS path below the drive's root, "" for the root.
  bool Copy(const fs::path& dir, const std::string& rel, int depth) {
    if (depth > kMaxDepth) return true;
    std::error_code ec;
    std::vector<fs::directory_entry> entries(fs::directory_iterator(dir, ec), fs::directory_iterator());
    if (ec) {
      why = "cannot read the folder " + dir.string();
      return false;
    }
    std::sort(entries.begin(), entries.end());
    for (const fs::directory_entry& e : entries) {
      std::string name = e.path().filename().string();
      if (!IsDosName(name)) continue;
      std::string path = (rel.empty() ? "" : rel + "\\") + harness::Upper(name);
      std::string dosPath = std::string(1, letter) + ":\\" + path;
      if (copy.items.count(path)) continue;  // two host names for one DOS name: the first holds
      struct stat st;
      if (stat(e.path().c_str(), &st) != 0) continue;
      if (S_ISDIR(st.st_mode)) {
        simfs.AddDirectory(dosPath);
        simfs.SetStamp(dosPath, true, st.st_mtime);
        copy.items[path] = {e.path().string(), true, ""};
        if (!Copy(e.path(), path, depth + 1)) return false;
      } else if (S_ISREG(st.st_mode)) {
        bytes += uintmax_t(st.st_size);
        if (bytes > maxBytes) return TooBig();
        std::ifstream in(e.path(), std::ios::binary);
        std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        simfs.AddFileBytes(dosPath, data);
        simfs.SetStamp(dosPath, false, st.st_mtime);
        copy.items[path] = {e.path().string(), false, std::move(data)};
      }
    }
    return true;
  }
};

bool Fail(std::string& why, const std::string& what, const fs::path& p, const std::error_code& ec) {
  why = "--write: cannot " + what + " " + p.string() + ": " + ec.message();
  return false;
}

}  // namespace

bool CopyHostFolder(sim::SimFs& simfs, char letter, const std::string& dir, uint32_t maxMiB, HostCopy& copy,
                    std::string& why) {
  if (!fs::is_directory(dir)) {
    why = "no folder " + dir;
    return false;
  }
  simfs.AddDrive(letter);
  copy.root = dir;
  copy.items.clear();
  Copier copier{simfs, letter, uintmax_t(maxMiB) << 20, copy, why};
  try {
    return copier.Copy(dir, "", 0);
  } catch (const std::exception& e) {
    why = e.what();
    return false;
  }
}

bool WriteBack(sim::SimFs& simfs, char letter, const HostCopy& copy, std::string& why) {
  std::vector<sim::SimFs::Entry> now = simfs.Contents(letter);
  std::map<std::string, const sim::SimFs::Entry*> present;
  for (const auto& e : now) present[e.path] = &e;
  std::error_code ec;
  // What went, or changed from file to folder or back: deepest first, so
  // that a folder is empty of DOS names by the time it is removed.
  for (auto it = copy.items.rbegin(); it != copy.items.rend(); ++it) {
    auto p = present.find(it->first);
    if (p != present.end() && p->second->directory == it->second.directory) continue;
    fs::remove(it->second.hostPath, ec);
    if (ec && ec != std::errc::directory_not_empty) return Fail(why, "remove", it->second.hostPath, ec);
  }
  // What came or changed, a folder before what it holds.
  std::map<std::string, fs::path> hostOf;
  for (const auto& e : now) {
    auto old = copy.items.find(e.path);
    bool same = old != copy.items.end() && old->second.directory == e.directory;
    size_t slash = e.path.rfind('\\');
    fs::path host = same ? fs::path(old->second.hostPath)
                         : (slash == std::string::npos ? fs::path(copy.root) : hostOf[e.path.substr(0, slash)]) /
                               e.path.substr(slash + 1);
    hostOf[e.path] = host;
    if (e.directory) {
      if (!same && !fs::create_directory(host, ec) && ec) return Fail(why, "make the folder", host, ec);
    } else if (!same || old->second.bytes != e.bytes) {
      std::ofstream out(host, std::ios::binary | std::ios::trunc);
      out.write(e.bytes.data(), std::streamsize(e.bytes.size()));
      if (!out) return Fail(why, "write", host, std::make_error_code(std::errc::io_error));
    }
  }
  return true;
}

}  // namespace batch
