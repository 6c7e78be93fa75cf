// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace objcafe::io {

/// Throws IoError "invalid argument" for `action` when `name` holds a NUL byte: the system
/// would see only the part before it, another file. The report shows each NUL as "\0".
void refuseNulInName(const std::string& name, const char* action);

}  // namespace objcafe::io
