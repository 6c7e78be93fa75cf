// SPDX-License-Identifier: MIT
#include "writers/module_text.hpp"

namespace objcafe::writers {

// Puts the fixed text around a module's body: a caller puts the opening, then the body's lines,
// then the closing, with the same language for both.
void putModuleOpening(TextBuffer& out, OutputLanguage language, std::string_view name) {
  out.put(language == OutputLanguage::CafeOBJ ? "mod! " : "obj ");
  out.put(name);
  out.put(language == OutputLanguage::CafeOBJ ? " { \n" : " is \n");
}

void putModuleClosing(TextBuffer& out, OutputLanguage language) {
  out.put(language == OutputLanguage::CafeOBJ ? "}" : "endo");
}

}  // namespace objcafe::writers
