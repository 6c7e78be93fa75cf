// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace objcafe::io {

/// The prefix of every name a temporary file of objcafe has, so that one left behind by a
/// run that was killed can be recognised and removed.
inline constexpr std::string_view kTemporaryPrefix = ".objcafe-";

/// A hidden name that no other run is likely to pick: the prefix, then 12 random letters
/// and digits (64 random bits), whatever the name of the file it stands in for.
std::string temporaryName();

}  // namespace objcafe::io
