// SPDX-License-Identifier: MIT
#include "lint/place_findings.hpp"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace objcafe::lint {

std::vector<Warning> placeFindings(const std::string& sourceName, std::string_view text,
                                   std::vector<Finding> findings) {
  std::stable_sort(findings.begin(), findings.end(),
                   [](const Finding& a, const Finding& b) { return a.offset < b.offset; });
  std::vector<Warning> warnings;
  warnings.reserve(findings.size());
  std::int64_t line = 1;
  std::int64_t column = 1;
  std::uint64_t at = 0;
  for (Finding& finding : findings) {
    const std::uint64_t to = std::min<std::uint64_t>(finding.offset, text.size());
    for (; at < to; ++at) {
      const char c = text[at];
      if (c == '\n' || c == '\r') {
        ++line;
        column = 1;
      } else {
        column = c == '\t' ? column + 8 - ((column - 1) % 8) : column + 1;
      }
    }
    warnings.push_back({{sourceName, line, column, at}, std::move(finding.message)});
  }
  return warnings;
}

}  // namespace objcafe::lint
