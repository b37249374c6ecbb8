#include "tools/batch/host_folder.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "tools/harness/upper.h"

namespace batch {

namespace {

namespace fs = std::filesystem;

constexpr uintmax_t kMaxBytes = 32u << 20;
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

bool Copy(sim::SimFs& simfs, const fs::path& dir, const std::string& dosDir, int depth, uintmax_t& bytes,
          std::string& why) {
  if (depth > kMaxDepth) return true;
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(dir, ec)) {
    std::string name = e.path().filename().string();
    if (!IsDosName(name)) continue;
    std::string dosPath = dosDir + "\\" + harness::Upper(name);
    if (e.is_directory()) {
      simfs.AddDirectory(dosPath);
      if (!Copy(simfs, e.path(), dosPath, depth + 1, bytes, why)) return false;
    } else if (e.is_regular_file()) {
      bytes += e.file_size();
      if (bytes > kMaxBytes) {
        why = dir.string() + " holds more than " + std::to_string(kMaxBytes >> 20) + " MiB: run from a smaller folder";
        return false;
      }
      std::ifstream in(e.path(), std::ios::binary);
      std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      simfs.AddFileBytes(dosPath, data);
    }
  }
  if (ec) {
    why = "cannot read the folder " + dir.string();
    return false;
  }
  return true;
}

}  // namespace

bool CopyHostFolder(sim::SimFs& simfs, char letter, const std::string& dir, std::string& why) {
  if (!fs::is_directory(dir)) {
    why = "no folder " + dir;
    return false;
  }
  simfs.AddDrive(letter);
  uintmax_t bytes = 0;
  try {
    return Copy(simfs, dir, std::string(1, letter) + ":", 0, bytes, why);
  } catch (const std::exception& e) {
    why = e.what();
    return false;
  }
}

}  // namespace batch
