// SPDX-License-Identifier: MIT
#include "lint/lint_sink.hpp"
#include "lint/place_findings.hpp"
#include "objcafe/lint.hpp"
#include "reader/element_reader.hpp"

namespace objcafe {

// A true result from the reader gives no warnings at all: findings already in the sink are
// dropped, and no offset is ever placed.
std::vector<Warning> lintModule(const std::string& sourceName, std::string_view text) {
  reader::WholeText input(text);
  lint::LintSink sink;
  if (reader::readModuleElements(input, sink)) return {};
  return lint::placeFindings(sourceName, text, sink.takeFindings());
}

}  // namespace objcafe
