// SPDX-License-Identifier: MIT
#include "objcafe/translate_stream.hpp"

#include <istream>
#include <ostream>
#include <string>

#include "io/input_file.hpp"
#include "io/stream_output.hpp"
#include "translation/translate_file.hpp"

namespace objcafe {

Translation translate(std::istream& in, std::ostream& out, const std::string& sourceName) {
  // The stream is read as a pipe is: over a window, what was read kept in a temporary file.
  io::InputFile input = io::InputFile::fromStream(in, sourceName);
  const translation::Output toStream{
      {}, [&out](const translation::Render& render) { io::writeToStream(out, "out", render); }};
  Translation translation;
  translation.failure =
      translation::translate(input, toStream, &translation.warnings, OutputLanguage::CafeOBJ, {});
  return translation;
}

}  // namespace objcafe
