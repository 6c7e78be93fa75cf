// SPDX-License-Identifier: MIT
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "objcafe/engine/run_reader.hpp"

namespace objcafe::engine {

TextPosition positionAt(std::string sourceName, std::string_view text, std::size_t offset) {
  const std::string_view before = text.substr(0, offset);
  // Only line ends matter before the last one; tabs matter on the last line alone.
  const auto lineEnds = static_cast<std::int64_t>(
      std::count_if(before.begin(), before.end(), [](char c) { return c == '\n' || c == '\r'; }));
  const std::size_t lastEnd = before.find_last_of("\r\n");
  const std::size_t lineStart = lastEnd == std::string_view::npos ? 0 : lastEnd + 1;
  std::int64_t column = 1;
  for (char c : before.substr(lineStart)) {
    column = c == '\t' ? column + 8 - ((column - 1) % 8) : column + 1;
  }
  return TextPosition{std::move(sourceName), 1 + lineEnds, column};
}

}  // namespace objcafe::engine
