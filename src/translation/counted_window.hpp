// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "io/input_file.hpp"
#include "lint/kept_positions.hpp"
#include "objcafe/engine/failure.hpp"

namespace objcafe::translation {

/// A window on an input file for the module reader that counts lines and columns as it
/// passes bytes, so that where a failure or a warning stands is found without reading the
/// file again: a warning's offset is asked for as it is met (LintSink), a failure lies in
/// the window the reading stopped at.
class CountedWindow {
 public:
  CountedWindow(const io::InputFile& file, lint::KeptPositions& positions)
      : window_(file), positions_(positions) {}

  std::string_view window() const { return window_.window(); }
  std::uint64_t windowOffset() const { return window_.windowOffset(); }
  bool more() { return window_.more(); }
  void advance(std::size_t bytes) {
    positions_.pass(window().substr(0, bytes));
    window_.advance(bytes);
  }

  /// The position of `offset`, kept or in the window.
  engine::TextPosition positionAt(std::uint64_t offset) const {
    return positions_.at(offset, window());
  }
  /// Counts the rest of the window once the reading is done, keeping the positions asked for
  /// in it, and reads on as far as the bytes a report shows around them reach.
  void passRest() {
    do {
      advance(window().size());
    } while (positions_.wantsMore() && window_.more());
  }

 private:
  io::FileWindow window_;
  lint::KeptPositions& positions_;
};

}  // namespace objcafe::translation
