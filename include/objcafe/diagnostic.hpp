// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "objcafe/engine/failure.hpp"
#include "objcafe/warning.hpp"

namespace objcafe {

/// Some bytes of a module's input, from byte `offset` on: what a diagnostic needs of the text
/// around a position to show its line.
struct SourceExcerpt {
  std::uint64_t offset = 0;
  std::string_view bytes;
};

/// How many bytes of a line a diagnostic shows on either side of its column, at most.
inline constexpr std::size_t kExcerptReach = 160;

/// The input bytes [begin, end) that a diagnostic at `position` may show: its line, as far
/// as kExcerptReach on either side, and one byte more on each side to see where the line
/// ends. Fewer are fine where the input ends.
struct ExcerptRange {
  std::uint64_t begin = 0;
  std::uint64_t end = 0;
};
ExcerptRange excerptRange(const engine::TextPosition& position);

/// The bytes of excerptRange(position) within `text`, the whole input.
SourceExcerpt excerptOf(std::string_view text, const engine::TextPosition& position);

/// A parse failure as compilers report errors, for a terminal: "FILE:LINE:COLUMN: error: "
/// and what was unexpected and expected, in words a user writing the module reads: the whole
/// keyword they were writing, a byte of 128 or more as \xE9, one "white space" for a run of
/// blanks. Then, given an excerpt that covers the position, the line around it and a caret
/// under the column, and notes where the text looks like UTF-8 or a comment. Bytes that
/// are not printable ASCII, in the file name and in the line, are shown escaped, so that
/// nothing written reaches the terminal as a control sequence; tabs are shown as blanks.
/// Every line ends in a line feed.
std::string renderDiagnostic(const engine::ParseFailure& failure,
                             std::optional<SourceExcerpt> source = std::nullopt);

/// A warning in the same form, with "warning:".
std::string renderDiagnostic(const Warning& warning,
                             std::optional<SourceExcerpt> source = std::nullopt);
/// The same, appended to `out`: a report of many warnings is built in one string.
void appendDiagnostic(std::string& out, const Warning& warning,
                      std::optional<SourceExcerpt> source = std::nullopt);

/// `text` with every byte that is not printable ASCII written as \xHH, and nothing else
/// changed, for quoting input text on a terminal.
std::string escapedForTerminal(std::string_view text);

/// A file name for a terminal: the bytes of valid UTF-8 characters kept, others (control
/// characters, stray bytes) written as \xHH.
std::string fileNameForTerminal(std::string_view name);

}  // namespace objcafe
