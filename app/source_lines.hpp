// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace objcafe::app {

/// Line `line` of `text`, counted as parse failures count lines (a carriage return ends a
/// line as a line feed does), without its end; empty past the end of the text.
std::string_view lineOf(std::string_view text, std::int64_t line);

/// The lines `lines` of the named file, each as lineOf gives it, read in blocks so that
/// the file is never held whole. None when the file cannot be read, or is no regular file
/// (a pipe cannot be read again): a report then goes without its source lines.
std::map<std::int64_t, std::string> readLines(const std::string& fileName,
                                              const std::vector<std::int64_t>& lines);

}  // namespace objcafe::app
