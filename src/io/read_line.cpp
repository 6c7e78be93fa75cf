// SPDX-License-Identifier: MIT
#include <cerrno>
#include <cstdio>
#include <string>

#include "io/errno_kind.hpp"
#include "objcafe/file_io.hpp"
#include "objcafe/io_error.hpp"

namespace objcafe {

// Takes a stream byte by byte up to a '\n', which is dropped; a last line without one still
// counts, and end of file throws only when no byte came before it.
std::string readLine(std::FILE* stream, const std::string& handle) {
  std::string line;
  bool readAny = false;
  for (;;) {
    // Cleared so that an older error is not reported as this read's.
    errno = 0;
    int c = std::getc(stream);
    if (c == EOF) {
      if (std::ferror(stream)) {
        int errorNumber = errno;
        throw IoError(
            io::errnoKind(errorNumber), "readLine", handle, io::errnoReason(errorNumber), "");
      }
      if (!readAny) throw IoError("end of file", "readLine", handle, "", "");
      return line;
    }
    readAny = true;
    if (c == '\n') return line;
    line.push_back(static_cast<char>(c));
  }
}

}  // namespace objcafe
