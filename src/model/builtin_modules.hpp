// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace objcafe::model {

/// Whether the CafeOBJ interpreter refuses a module of this name as one of its own.
bool isBuiltinModule(std::string_view name);

}  // namespace objcafe::model
