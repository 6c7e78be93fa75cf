// SPDX-License-Identifier: MIT
#pragma once

namespace objcafe::app {

/// Lets the process's heap grow onto large pages, where the system gives them on request.
/// Call once, first thing in main, before any thread starts.
void putHeapOnLargePages();

}  // namespace objcafe::app
