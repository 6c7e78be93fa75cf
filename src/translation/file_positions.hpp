// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "engine/run_reader.hpp"
#include "io/input_file.hpp"
#include "objcafe/engine/failure.hpp"

namespace objcafe::translation {

/// Lines and columns of offsets in an input file, counted as parse failures count them,
/// found by reading the file once from its start, for offsets in ascending order.
class FilePositions {
 public:
  explicit FilePositions(const io::InputFile& file) : window_(file), position_{file.name(), 1, 1} {}

  const engine::TextPosition& at(std::uint64_t offset) {
    while (window_.windowOffset() < offset) {
      const std::string_view text = window_.window();
      if (text.empty()) {
        if (!window_.more()) break;
        continue;
      }
      const auto take = static_cast<std::size_t>(
          std::min<std::uint64_t>(text.size(), offset - window_.windowOffset()));
      engine::advancePosition(position_, text.substr(0, take));
      window_.advance(take);
    }
    return position_;
  }

 private:
  io::FileWindow window_;
  engine::TextPosition position_;
};

}  // namespace objcafe::translation
