// For a runner that copies a host folder in as a drive and keeps or
// writes back what a run left on it: the drive's whole tree as a list,
// and the host files' dates on the copy.
#include <functional>
#include <stdexcept>

#include "platform/sim/sim_fs.h"
#include "platform/sim/sim_fs_tree.h"

namespace sim {

std::vector<SimFs::Entry> SimFs::Contents(char letter) {
  std::vector<Entry> out;
  std::function<void(Node&, const std::string&)> walk = [&](Node& dir, const std::string& prefix) {
    for (Node* n : Children(dir)) {
      std::string path = prefix + n->name;
      if (n->attr & fsname::kDirectory) {
        out.push_back({path, true, ""});
        walk(*n, path + "\\");
      } else {
        LoadHost(*n);
        std::string bytes = n->data;
        bytes.resize(n->size, '\0');
        out.push_back({path, false, std::move(bytes)});
      }
    }
  };
  walk(DriveOf(letter).root, "");
  return out;
}

void SimFs::SetStamp(const std::string& path, bool directory, time_t when) {
  Node* n = SetupNode(path, false, directory);
  if (n == nullptr) throw std::invalid_argument("no file or folder " + path);
  StampOf(when, n->date, n->time);
}

}  // namespace sim
