// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <thread>

#include "model/side_by_side.hpp"
#include "writers/text_buffer.hpp"

namespace objcafe::writers {

/// Renders items [0, count) into `out` in order, as `render(buffer, 0, count)` would, with
/// every other run of items rendered on a second thread while this one renders the run
/// before it. `runEnd(begin)` ends the run that starts at `begin` (a run holds one item at
/// least); a run for which `mayRenderAside(begin, end)` is false is rendered here, since
/// the text of a run rendered aside is held whole until it is handed on. The text is the
/// same; a huge module's text is rendered in about half the time. An exception passes
/// through as the first one rendering in order would have thrown.
template <class RunEnd, class MayRenderAside, class Render>
void renderInOrder(TextBuffer& out, std::size_t count, const RunEnd& runEnd,
                   const MayRenderAside& mayRenderAside, const Render& render) {
  std::size_t begin = 0;
  std::string spare;  // the text of the run rendered aside last, its memory used again
  const bool twoThreads = std::thread::hardware_concurrency() >= 2;
  while (begin < count) {
    const std::size_t middle = std::max(runEnd(begin), begin + 1);
    if (middle >= count || !twoThreads) {
      render(out, begin, count);
      return;
    }
    const std::size_t end = std::min(std::max(runEnd(middle), middle + 1), count);
    if (mayRenderAside(middle, end)) {
      runSideBySide([&] { render(out, begin, middle); },
                    [&] {
                      TextBuffer buffer(std::move(spare));
                      render(buffer, middle, end);
                      spare = std::move(buffer).take();
                    });
      out.putRendered(spare);
    } else {
      render(out, begin, end);
    }
    begin = end;
  }
}

}  // namespace objcafe::writers
