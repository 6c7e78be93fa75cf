// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace objcafe::io {

/// The short kind text of an input/output failure report for an errno value,
/// e.g. "does not exist" for ENOENT.
std::string errnoKind(int errorNumber);

/// The operating system's reason text for an errno value.
std::string errnoReason(int errorNumber);

}  // namespace objcafe::io
