// SPDX-License-Identifier: MIT
#include "io/file_name_check.hpp"

#include "objcafe/io_error.hpp"

namespace objcafe::io {

void refuseNulInName(const std::string& name, const char* action) {
  if (name.find('\0') == std::string::npos) return;
  // The raw byte would cut the report short on many terminals and in logs.
  std::string shown;
  for (const char c : name) {
    if (c == '\0') {
      shown += "\\0";
    } else {
      shown += c;
    }
  }
  throw IoError::aboutFile("invalid argument", action, "the file name holds a NUL byte", shown);
}

}  // namespace objcafe::io
