// SPDX-License-Identifier: MIT
#pragma once

#include <cstdio>
#include <memory>
#include <ostream>
#include <string>

#include "objcafe/source_text.hpp"

namespace objcafe {

/// The whole content of the named file: a regular file is mapped into memory in one go,
/// anything else (pipes, devices) read into one buffer. Throws IoError when the file cannot
/// be opened or read; a directory is refused. The name is used exactly as given, an empty
/// name included.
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
