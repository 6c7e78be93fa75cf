// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

namespace objcafe::reader {

/// What the module rules read with: the sink that receives what they read, and the term
/// rule's scratch space, kept from one term to the next so reading a term allocates nothing.
template <class Sink>
struct ReadState {
  explicit ReadState(Sink& sink) : sink(sink) {}

  Sink& sink;
  /// The number of arguments read so far of each call still open, innermost last.
  std::vector<std::uint32_t> openCalls;
};

}  // namespace objcafe::reader
