// SPDX-License-Identifier: MIT
#pragma once

namespace objcafe::app {

/// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed. A program started with
/// one of them closed would otherwise hand that number to the first file it opens, and
/// then read a module as standard input, or write a report into a translation.
void openClosedStandardDescriptors();

}  // namespace objcafe::app
