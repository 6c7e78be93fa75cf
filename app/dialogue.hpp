// SPDX-License-Identifier: MIT
#pragma once

namespace objcafe::app {

/// The console dialogue, for a program started without arguments: banner, one file name
/// from standard input, the translation, one line of outcome. Gives the exit status: 0
/// after the dialogue, 1 after an input/output failure reported on standard error.
int runDialogue();

}  // namespace objcafe::app
