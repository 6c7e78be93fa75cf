// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace objcafe {

/// The name of the file that receives the translation of `inputName`: the input name cut
/// before the first "." of its last path component, followed by ".cafeobj". A dot that
/// starts the component is part of the name. The directory part is kept as typed.
std::string outputNameFor(std::string_view inputName);

}  // namespace objcafe
