// SPDX-License-Identifier: MIT
#pragma once

namespace objcafe::app {

/// The program started with arguments: `objcafe [OPTION]... FILE...`. Gives the exit
/// status: 0 when every file was translated (or checked), 1 when a module did not parse or
/// a file could not be read or written, 2 for a usage error.
int runCommandLine(int argc, char** argv);

}  // namespace objcafe::app
