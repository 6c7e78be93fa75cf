// SPDX-License-Identifier: MIT
#pragma once

#include <cstdio>
#include <memory>
#include <ostream>
#include <string>

#include "objcafe/source_text.hpp"

namespace objcafe {

/// A copy of the whole content of the named file (pipes and devices are read to their end).
/// Throws IoError when the file cannot be opened or read; a directory is refused, and so is
/// a name holding a NUL byte ("invalid argument"). A regular file that changes while it is
/// read (its identity, size or times differ afterwards) gives "input changed while it was
/// read". Running out of memory gives "resource exhausted" naming the file. The name is used
/// exactly as given, an empty name included.
SourceText readFile(const std::string& name);

/// One line of `stream`: the characters up to the first line feed, which is consumed and
/// dropped; nothing else is removed. A last line without a line feed counts. Throws IoError
/// ("end of file" when the stream ends before any character) naming `handle`.
std::string readLine(std::FILE* stream, const std::string& handle);

/// Throws IoError unless the output name designates a file other than the input: the same
/// name, or a link to the same file, would have the translation overwrite its own source.
void refuseOverwritingInput(const std::string& inputName, const std::string& outputName);

/// Flushes `stream`; throws IoError naming `handle` if anything written to it was lost.
void flushOutput(std::ostream& stream, const std::string& handle);

}  // namespace objcafe
