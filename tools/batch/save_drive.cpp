/*
 * Vets a host folder as the place for a simulated drive, then copies the drive's entries there;
 * the copy does not repeat the emptiness check, so the check has to come first.
 */
#include "tools/batch/save_drive.h"

#include <filesystem>
#include <fstream>

namespace batch {

namespace fs = std::filesystem;

std::string SaveTargetProblem(const std::string& dir) {
  std::error_code ec;
  fs::path p(dir);
  if (fs::is_directory(p, ec)) {
    // An iterator that fails to open equals the end one, so an unreadable folder passes this test
    // and is told apart by `ec` below.
    if (fs::directory_iterator(p, ec) != fs::directory_iterator()) {
      return "--save-drive: " + dir + " is not empty: name a new folder (nothing is written over)";
    }
    return ec ? "--save-drive: cannot read " + dir + ": " + ec.message() : "";
  }
  if (fs::exists(p, ec)) return "--save-drive: " + dir + " is a file, not a folder";
  // A bare name like "out" has an empty parent path, which means the current folder.
  fs::path parent = p.parent_path().empty() ? fs::path(".") : p.parent_path();
  if (!fs::is_directory(parent, ec)) return "--save-drive: no folder " + parent.string() + " to make " + dir + " in";
  return "";
}

bool SaveDrive(sim::SimFs& simfs, char letter, const std::string& dir, std::string& why) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    why = "--save-drive: cannot make " + dir + ": " + ec.message();
    return false;
  }
  // Relies on a folder being listed before its contents, since neither branch makes missing
  // parents.
  for (const sim::SimFs::Entry& e : simfs.Contents(letter)) {
    std::string rel = e.path;
    for (char& c : rel) c = c == '\\' ? '/' : c;
    fs::path host = fs::path(dir) / rel;
    if (e.directory) {
      fs::create_directory(host, ec);
    } else {
      std::ofstream out(host, std::ios::binary | std::ios::trunc);
      out.write(e.bytes.data(), std::streamsize(e.bytes.size()));
      if (!out) ec = std::make_error_code(std::errc::io_error);
    }
    // Stops at the first failure; entries already written stay.
    if (ec) {
      why = "--save-drive: cannot write " + host.string() + ": " + ec.message();
      return false;
    }
  }
  return true;
}

}  // namespace batch
