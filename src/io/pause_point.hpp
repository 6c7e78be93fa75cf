// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>

namespace objcafe::io {

/// Places in file input and output where a test can stop the run and change the world
/// around it (rewrite the input, send a signal), repeatably and without timing.
enum class PausePoint {
  InputRead,       ///< readFile has all the bytes and has not yet checked the file again
  BlockWritten,    ///< a block of output has reached the file being written
  TemporaryNamed,  ///< the new file has its temporary name and is about to take the real one
};

/// Test hooks, all off in a normal run, which then pays one test of a pointer per point.
/// Set them before any file is read or written, never while one is.
struct TestHooks {
  /// Called at each pause point.
  void (*pause)(PausePoint) = nullptr;
  /// Makes file replacement, and text set aside during a translation, use named temporary
  /// files even where unnamed ones would do.
  bool namedTemporaryOnly = false;
  /// When not 0, input files are read in blocks of this many bytes, so that small
  /// modules cross block boundaries too.
  std::size_t windowBlock = 0;
};

extern TestHooks testHooks;

inline void pauseAt(PausePoint point) {
  if (testHooks.pause != nullptr) testHooks.pause(point);
}

}  // namespace objcafe::io
