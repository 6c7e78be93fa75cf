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

std::vector<Warning> placeFindings(const KeptPositions& positions, std::vector<Finding> findings) {
  std::stable_sort(findings.begin(), findings.end(),
                   [](const Finding& a, const Finding& b) { return a.offset < b.offset; });
  std::vector<Warning> warnings;
  warnings.reserve(findings.size());
  for (Finding& finding : findings) {
    warnings.push_back({positions.at(finding.offset), std::move(finding.message),
                        std::string(positions.sourceAround(finding.offset))});
  }
  return warnings;
}

}  // namespace objcafe::lint
