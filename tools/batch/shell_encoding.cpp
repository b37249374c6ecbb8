// Batch files written on Linux: a file's bytes decoded to code page 437
// before they split into lines, with one line about it for the user.
#include "tools/batch/shell.h"

namespace batch {

void Shell::ReadBatchFilesAs(helpers::Encoding encoding, std::function<void(const std::string&)> notice) {
  encoding_ = encoding;
  notice_ = std::move(notice);
}

std::string Shell::Decode(const std::string& name, const std::string& bytes) {
  helpers::Decoded decoded = helpers::DecodeBatchFile(bytes, encoding_);
  std::string line = helpers::DecodingNotice(name, decoded);
  if (!line.empty() && notice_) notice_(line);
  return decoded.bytes;
}

}  // namespace batch
