// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "objcafe/engine/failure.hpp"

namespace objcafe::lint {

/// Lines and columns of chosen offsets of an input that is read once from its start, a
/// stretch at a time, counted as parse failures count them, with the bytes around each that
/// a report shows of its line (excerptRange): an offset is asked for while its bytes are
/// still ahead of the count, and what a report needs of it is kept as the count passes it,
/// so that the input is never read again for it.
class KeptPositions {
 public:
  explicit KeptPositions(std::string sourceName) : counted_{std::move(sourceName), 1, 1, 0} {}

  /// Asks for the position of `offset`, which the count has not passed.
  void keep(std::uint64_t offset) { wanted_.push_back(offset); }

  /// Counts `text`, the next bytes of the input, keeping the positions of the offsets asked
  /// for among them, and the bytes around them.
  void pass(std::string_view text);
  /// Whether the bytes around an offset kept reach beyond those passed: a report would show
  /// some of them.
  bool wantsMore() const { return !open_.empty(); }

  /// The position of `offset`: one kept, or else one in `ahead`, the bytes from where the
  /// count stands, whose end stands for any offset beyond it. Throws std::logic_error for an
  /// offset passed without being asked for.
  engine::TextPosition at(std::uint64_t offset, std::string_view ahead = {}) const;
  /// What a report at an offset needs: its position, as at() gives it, and for an offset
  /// kept the bytes the report shows around it, its line within excerptRange with the line
  /// end before it as far as they were passed, and where they start in the input. Gives the
  /// bytes up: a second call for the offset gets none.
  struct Place {
    engine::TextPosition position;
    std::uint64_t sourceOffset = 0;
    std::string source = {};
  };
  Place take(std::uint64_t offset);

 private:
  struct Kept {
    std::uint64_t offset;
    std::int64_t line;
    std::int64_t column;
    std::uint64_t sourceBegin;  // where `source` starts in the input
    std::string source = {};    // from the start of the offset's excerptRange, then its line
  };

  /// Keeps of `source`, the whole source of `kept` from its sourceBegin on, only the
  /// offset's line and the line ends around it (the one before tells a report that the line
  /// starts there): a line is mostly far shorter than a range, and is copied once.
  static void keepLine(Kept& kept, std::string_view source);

  /// Counts `text`, the bytes from where the count stands.
  void count(std::string_view text);
  /// The entry of `offset` in kept_; none for an offset not kept.
  std::optional<std::size_t> find(std::uint64_t offset) const;

  engine::TextPosition counted_;  // of the first byte not yet passed
  std::vector<std::uint64_t> wanted_;
  std::vector<Kept> kept_;         // in ascending order of offset
  std::vector<std::size_t> open_;  // of kept_, those whose bytes reach beyond those passed
  std::string behind_;             // the last bytes passed, as many as a source reaches back
  std::string scratch_;            // a whole source, before its line is kept
};

}  // namespace objcafe::lint
