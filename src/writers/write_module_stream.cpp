// SPDX-License-Identifier: MIT
#include <ostream>
#include <string>

#include "io/stream_output.hpp"
#include "objcafe/writers.hpp"
#include "writers/module_text.hpp"

namespace objcafe {

// Writes a program to an open stream: io::writeToStream gets the stream, the caller's handle text
// and a callback that fills a TextBuffer in the chosen syntax.
void writeCafeOBJ(std::ostream& stream, const std::string& handle, const OBJProgram& program) {
  io::writeToStream(stream, handle, [&](TextBuffer& out) { writers::putCafeOBJ(out, program); });
}

void writeOBJ(std::ostream& stream, const std::string& handle, const OBJProgram& program) {
  io::writeToStream(stream, handle, [&](TextBuffer& out) { writers::putOBJ(out, program); });
}

}  // namespace objcafe
