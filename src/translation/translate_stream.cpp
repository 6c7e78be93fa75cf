// SPDX-License-Identifier: MIT
#include "objcafe/translate_stream.hpp"

#include <istream>
#include <memory>
#include <string>
#include <utility>

#include "engine/run_reader.hpp"
#include "lint/lint_sink.hpp"
#include "lint/place_findings.hpp"
#include "normalise/module_passes.hpp"
#include "objcafe/io_error.hpp"
#include "objcafe/source_text.hpp"
#include "objcafe/writers.hpp"
#include "reader/element_reader.hpp"
#include "reader/module_builder.hpp"
#include "translation/both_sinks.hpp"

namespace objcafe {
namespace {

SourceText readAll(std::istream& in, const std::string& sourceName) {
  std::string text;
  constexpr std::size_t kBlock = std::size_t{1} << 16;
  for (;;) {
    const std::size_t size = text.size();
    text.resize(size + kBlock);
    in.read(text.data() + size, static_cast<std::streamsize>(kBlock));
    text.resize(size + static_cast<std::size_t>(in.gcount()));
    if (!in) break;
  }
  if (in.bad()) throw IoError::aboutFile("failed", "readFile", "", sourceName);
  return SourceText::fromString(std::move(text));
}

}  // namespace

Translation translate(std::istream& in, std::ostream& out, const std::string& sourceName) {
  const SourceText text = readAll(in, sourceName);
  // One reading builds the model and finds the warnings.
  reader::ModuleBuilder builder(text);
  lint::LintSink lint;
  translation::BothSinks both(builder, lint);
  reader::WholeText input(text.bytes);
  if (auto failure = reader::readModuleElements(input, both)) {
    return {engine::makeFailure(*failure, sourceName, text.bytes), {}};
  }
  ProgramBuilder& module = builder.module();
  normalise::cutOnTheFlyDeclarations(module);
  normalise::markVariables(module);
  writeCafeOBJ(out, "out", std::move(module).freeze());
  return {std::nullopt, lint::placeFindings(sourceName, text.bytes, lint.findings())};
}

}  // namespace objcafe
