// SPDX-License-Identifier: MIT
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/run_reader.hpp"

namespace objcafe::engine {

// Moves a line and column over the bytes of a text, so a position can be carried forward piece by
// piece or, through positionAt, computed from the start.
void advancePosition(TextPosition& position, std::string_view text) {
  // Only line ends matter before the last one; tabs matter on the last line alone.
  const auto lineEnds = static_cast<std::int64_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }));
  const std::size_t lastEnd = text.find_last_of("\r\n");
  if (lastEnd != std::string_view::npos) {
    position.line += lineEnds;
    position.column = 1;
  }
  position.offset += text.size();
  std::int64_t column = position.column;
  for (char c : text.substr(lastEnd == std::string_view::npos ? 0 : lastEnd + 1)) {
    // A tab at column 4 gives 4 + 8 - 3 = 9, one at column 9 gives 17.
    column = c == '\t' ? column + 8 - ((column - 1) % 8) : column + 1;
  }
  position.column = column;
}

TextPosition positionAt(std::string sourceName, std::string_view text, std::size_t offset) {
  TextPosition position{std::move(sourceName), 1, 1};
  // substr clamps the length, so an offset past the end gives the end position.
  advancePosition(position, text.substr(0, offset));
  return position;
}

}  // namespace objcafe::engine
