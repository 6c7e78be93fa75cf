// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace objcafe::io {

/// A short name that no other run is likely to pick, never longer than `component` itself,
/// so that any name the system allows for the file allows the temporary one too. Hidden
/// (a leading dot) where there is room.
std::string temporaryNameFor(std::string_view component);

}  // namespace objcafe::io
