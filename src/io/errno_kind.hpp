// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "objcafe/io_error.hpp"

namespace objcafe::io {

/// The short kind text of an input/output failure report for an errno value,
/// e.g. "does not exist" for ENOENT.
std::string errnoKind(int errorNumber);

/// The operating system's reason text for an errno value.
std::string errnoReason(int errorNumber);

/// The failure of `action` on the file `file` with the errno value `errorNumber`.
IoError fileError(int errorNumber, const char* action, const std::string& file);

}  // namespace objcafe::io
