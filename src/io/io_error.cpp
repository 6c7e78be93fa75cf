// SPDX-License-Identifier: MIT
#include "objcafe/io_error.hpp"

#include <utility>

namespace objcafe {

// The base class is initialised first and copies `kind`, so what() gives the kind alone and the
// move after it is harmless. `namesFile_` tests the member, not the moved-from parameter, so
// `file_` must be declared before it.
IoError::IoError(std::string kind, std::string action, std::string handle, std::string reason,
                 std::string file)
    : std::runtime_error(kind),
      kind_(std::move(kind)),
      action_(std::move(action)),
      handle_(std::move(handle)),
      reason_(std::move(reason)),
      file_(std::move(file)),
      namesFile_(!file_.empty()) {}

IoError IoError::aboutFile(std::string kind, std::string action, std::string reason,
                           std::string file) {
  IoError error(std::move(kind), std::move(action), "", std::move(reason), std::move(file));
  // Set by hand because the constructor takes an empty name for no file at all.
  error.namesFile_ = true;
  return error;
}

// Kind "failed", action "readFile" and file "a" give "\nFail: failed\nAction: readFile\nFile:
// a\n": an empty handle or reason loses its label too.
std::string renderIoFailure(const IoError& error) {
  // Appended rather than "literal" + string, which g++ 12 at -O3 wrongly warns about.
  std::string report("\nFail: ");
  report.append(error.kind());
  auto addPart = [&](const char* label, const std::string& part) {
    if (!part.empty()) report.append(label).append(part);
  };
  addPart("\nAction: ", error.action());
  addPart("\nHandle: ", error.handle());
  addPart("\nReason: ", error.reason());
  // Goes by the flag, not by emptiness, so a file whose name is empty still gets its line.
  if (error.namesFile()) report.append("\nFile: ").append(error.file());
  report += '\n';
  return report;
}

}  // namespace objcafe
