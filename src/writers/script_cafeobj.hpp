// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/module_catalogue.hpp"
#include "objcafe/script.hpp"
#include "support/text_buffer.hpp"

namespace objcafe::writers {

/// Something a CafeOBJ writing of a script had to leave to the user: where its cause lies in
/// the input, and why.
struct ScriptNote {
  std::uint64_t offset = 0;
  std::string message;
  friend bool operator==(const ScriptNote&, const ScriptNote&) = default;
};

/// Writes `item` of an OBJ script as CafeOBJ, in the place it has in the script: what
/// `known` knows holds what the script (and the files it reads in) defined before the item.
/// Layout, comments and line breaks stay where they are; a comment inside a statement, where
/// CafeOBJ has none, follows the statement on its last line. What has no CafeOBJ counterpart
/// stays as a comment, with a note in `notes`.
void putItemCafeOBJ(TextBuffer& out, const ItemView& item, const model::ModuleCatalogue& known,
                    std::vector<ScriptNote>& notes);

}  // namespace objcafe::writers
