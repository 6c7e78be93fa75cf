// SPDX-License-Identifier: MIT
#include <sys/stat.h>

#include <string>

#include "objcafe/file_io.hpp"
#include "objcafe/io_error.hpp"

namespace objcafe {
namespace {

bool sameExistingFile(const std::string& first, const std::string& second) {
  struct stat a {};
  struct stat b {};
  // A name that cannot be looked at is not the input; opening it will report its own failure.
  if (::stat(first.c_str(), &a) != 0 || ::stat(second.c_str(), &b) != 0) return false;
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

void refuseOverwritingInput(const std::string& inputName, const std::string& outputName) {
  if (inputName == outputName || sameExistingFile(inputName, outputName)) {
    throw IoError("refused", "openFile", "",
                  "the output file is the input file and would overwrite it", outputName);
  }
}

}  // namespace objcafe
