// SPDX-License-Identifier: MIT
#include "lint/place_findings.hpp"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "lint/kept_positions.hpp"

namespace objcafe::lint {

std::vector<Warning> placeFindings(const std::string& sourceName, std::string_view text,
                                   std::vector<Finding> findings) {
  KeptPositions positions(sourceName);
  for (const Finding& finding : findings) {
    positions.keep(std::min<std::uint64_t>(finding.offset, text.size()));
  }
  positions.pass(text);
  return placeFindings(positions, std::move(findings));
}

std::vector<Warning> placeFindings(KeptPositions& positions, std::vector<Finding> findings) {
  std::stable_sort(findings.begin(), findings.end(),
                   [](const Finding& a, const Finding& b) { return a.offset < b.offset; });
  std::vector<Warning> warnings;
  warnings.reserve(findings.size());
  for (std::size_t i = 0; i < findings.size(); ++i) {
    Finding& finding = findings[i];
    Warning warning{positions.at(finding.offset), std::move(finding.message)};
    // Findings at one offset share its source: the first takes it, the others copy it.
    if (i > 0 && findings[i - 1].offset == finding.offset) {
      warning.sourceOffset = warnings.back().sourceOffset;
      warning.source = warnings.back().source;
    } else {
      std::tie(warning.sourceOffset, warning.source) = positions.takeSource(finding.offset);
    }
    warnings.push_back(std::move(warning));
  }
  return warnings;
}

}  // namespace objcafe::lint
