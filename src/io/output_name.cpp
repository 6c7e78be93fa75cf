// SPDX-License-Identifier: MIT
#include "objcafe/output_name.hpp"

namespace objcafe {

std::string outputNameFor(std::string_view inputName) {
  std::size_t componentStart = inputName.rfind('/');
  componentStart = componentStart == std::string_view::npos ? 0 : componentStart + 1;
  // Search from the second character so that ".hidden" keeps its leading dot.
  std::size_t dot = inputName.find('.', componentStart + 1);
  std::string name(inputName.substr(0, dot));
  name += ".cafeobj";
  return name;
}

}  // namespace objcafe
