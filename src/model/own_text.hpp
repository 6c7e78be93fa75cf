// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "model/name_ref.hpp"

namespace objcafe {

/// The text of names that come from code rather than from a module text: each name is
/// appended once per use, and the text is handed to the store that refers to it at the end.
class OwnText {
 public:
  NameRef add(std::string_view name) {
    const NameRef ref(text_.size(), name.size());
    text_.append(name);
    return ref;
  }

  /// The text, and what keeps it alive, for a store.
  std::pair<std::shared_ptr<const void>, std::string_view> finish() && {
    auto owned = std::make_shared<const std::string>(std::move(text_));
    const std::string_view view = *owned;
    return {std::move(owned), view};
  }

 private:
  std::string text_;
};

}  // namespace objcafe
