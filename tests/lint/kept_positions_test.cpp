// SPDX-License-Identifier: MIT
#include "lint/kept_positions.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/run_reader.hpp"
#include "objcafe/diagnostic.hpp"
#include "objcafe/warning.hpp"

namespace objcafe::lint {
namespace {

// Texts of tabs, line ends of both kinds and names, passed in stretches shorter and longer
// than a report reaches: each offset asked for is where a parse failure at it would be, with
// the bytes a report shows around it.
TEST(KeptPositions, PlacesOffsetsAsAFailureIsPlacedWhateverTheStretches) {
  std::mt19937 random(7);
  const std::string pieces[] = {"\t", "\n", "\r", "\r\n", "ab", " ", "long-name-x"};
  for (int round = 0; round < 300; ++round) {
    std::string text;
    const auto length = random() % 150;
    for (unsigned i = 0; i < length; ++i) text += pieces[random() % std::size(pieces)];
    std::vector<std::uint64_t> offsets;
    KeptPositions positions("m.obj");
    std::size_t passed = 0;
    while (passed < text.size()) {
      if (random() % 2 != 0) {
        const std::uint64_t offset = passed + random() % (text.size() - passed + 1);
        positions.keep(offset);
        offsets.push_back(offset);
      }
      const std::size_t stretch = random() % 4 == 0 ? random() % 400 : random() % 9;
      positions.pass(std::string_view(text).substr(passed, stretch));
      passed = std::min(text.size(), passed + stretch);
    }
    std::sort(offsets.begin(), offsets.end());
    offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
    for (const std::uint64_t offset : offsets) {
      const engine::TextPosition expected = engine::positionAt("m.obj", text, offset);
      EXPECT_EQ(positions.at(offset), expected)
          << "offset " << offset << " of " << testing::PrintToString(text);
      if (offset < text.size()) {
        // The place taken shows what the whole text shows.
        const KeptPositions::Place place = positions.take(offset);
        EXPECT_EQ(renderDiagnostic(Warning{place.position, "w"},
                                   SourceExcerpt{place.sourceOffset, place.source}),
                  renderDiagnostic(Warning{expected, "w"}, excerptOf(text, expected)))
            << "offset " << offset << " of " << testing::PrintToString(text);
      }
    }
  }
}

TEST(KeptPositions, AnOffsetAheadIsPlacedInTheTextGivenAndOnePassedMustBeKept) {
  KeptPositions positions("m.obj");
  positions.keep(1);
  positions.pass("a\tb\n");
  EXPECT_EQ(positions.at(1), (engine::TextPosition{"m.obj", 1, 2, 1}));
  EXPECT_EQ(positions.at(6, "\tcd"), (engine::TextPosition{"m.obj", 2, 10, 6}));
  EXPECT_EQ(positions.at(50, "\tcd"), (engine::TextPosition{"m.obj", 2, 11, 7}));
  EXPECT_THROW((void)positions.at(2), std::logic_error);
}

}  // namespace
}  // namespace objcafe::lint
