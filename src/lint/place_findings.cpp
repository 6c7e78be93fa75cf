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
  // keep() takes only offsets the count has not passed, so all of them are asked for before the
  // one pass over the text.
  for (const Finding& finding : findings) {
    positions.keep(std::min<std::uint64_t>(finding.offset, text.size()));
  }
  positions.pass(text);
  return placeFindings(positions, std::move(findings));
}

std::vector<Warning> placeFindings(KeptPositions& positions, std::vector<Finding> findings) {
  // Pointers are sorted, so the findings and their messages stay where they are; a stable sort
  // keeps the order of findings at one offset.
  std::vector<Finding*> ordered;
  ordered.reserve(findings.size());
  for (Finding& finding : findings) ordered.push_back(&finding);
  // Findings come mostly in text order already, and a sort would move them all.
  auto byOffset = [](const Finding* a, const Finding* b) { return a->offset < b->offset; };
  if (!std::is_sorted(ordered.begin(), ordered.end(), byOffset)) {
    std::stable_sort(ordered.begin(), ordered.end(), byOffset);
  }
  std::vector<Warning> warnings;
  warnings.reserve(findings.size());
  for (std::size_t i = 0; i < ordered.size(); ++i) {
    Finding& finding = *ordered[i];
    // Findings at one offset share its place: the first takes it, the others copy it.
    if (i > 0 && ordered[i - 1]->offset == finding.offset) {
      const Warning& first = warnings.back();
      Warning warning{first.position, std::move(finding.message), first.source, first.sourceOffset};
      warnings.push_back(std::move(warning));
    } else {
      KeptPositions::Place place = positions.take(finding.offset);
      warnings.push_back({std::move(place.position), std::move(finding.message),
                          std::move(place.source), place.sourceOffset});
    }
  }
  return warnings;
}

}  // namespace objcafe::lint
