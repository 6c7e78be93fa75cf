// SPDX-License-Identifier: MIT
#include <variant>

#include "lint/lint_sink.hpp"
#include "lint/place_findings.hpp"
#include "lint/scan_events.hpp"
#include "objcafe/lint.hpp"
#include "reader/module_reader.hpp"

namespace objcafe {

std::vector<Warning> lintModule(const std::string& sourceName, std::string_view text) {
  // The scan relies on a module that reads without failure.
  const SourceText source{nullptr, text};
  if (std::holds_alternative<ParseFailure>(reader::readRawModule(sourceName, source))) return {};
  lint::LintSink sink;
  lint::EventScan(text).run(sink);
  return lint::placeFindings(sourceName, text, sink.findings());
}

}  // namespace objcafe
