// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "objcafe/source_text.hpp"

namespace objcafe::io {

/// Everything that can still be read from `fd`, a pipe, a device or a file, into memory.
/// Throws IoError ("readFile") naming `name`.
SourceText readStream(int fd, const std::string& name);

}  // namespace objcafe::io
