// SPDX-License-Identifier: MIT
#include "objcafe/translate_stream.hpp"

#include <istream>
#include <limits>
#include <ostream>
#include <string>

#include "io/input_file.hpp"
#include "io/stream_output.hpp"
#include "objcafe/io_error.hpp"
#include "translation/translate_file.hpp"

namespace objcafe {
namespace {

// The reading stops a little after the module's end; the rest of the stream is read too, so
// that it ends where the caller expects and a failure in it is told.
void readToEnd(std::istream& in, const std::string& sourceName) {
  in.ignore(std::numeric_limits<std::streamsize>::max());
  if (in.bad()) throw IoError::aboutFile("failed", "readFile", "", sourceName);
}

}  // namespace

Translation translate(std::istream& in, std::ostream& out, const std::string& sourceName,
                      InputMode mode) {
  // The stream is read as a pipe is: over a window, once.
  io::InputFile input = io::InputFile::fromStream(in, sourceName);
  const translation::Output toStream{{}, [&](const translation::Render& render) {
                                       readToEnd(in, sourceName);
                                       io::writeToStream(out, "out", render);
                                     }};
  Translation translation;
  translation.failure = translation::translate(
      input, toStream, &translation.warnings, OutputLanguage::CafeOBJ, {}, mode);
  if (translation.failure) readToEnd(in, sourceName);
  return translation;
}

}  // namespace objcafe
