// SPDX-License-Identifier: MIT
#include "reader/module_reader.hpp"

#include <iostream>
#include <thread>
#include <utility>

#include "io/out_of_memory.hpp"
#include "model/term_store.hpp"
#include "objcafe/file_io.hpp"
#include "objcafe/normalise.hpp"
#include "reader/module_grammar.hpp"

namespace objcafe {
namespace reader {
namespace {

// The exact failure, learnt by reading again with failure tracking: only the element that
// failed when it can be known, the whole module otherwise.
ParseFailure failureOf(std::string sourceName, const SourceText& text,
                       const ModuleBuilder::FailedElement& failed) {
  if (failed.retrack != nullptr) {
    return engine::makeFailure(
        failed.retrack(text, failed.offset), std::move(sourceName), text.bytes);
  }
  ModuleBuilder builder(text, false);
  engine::Context<true, ModuleBuilder> tracked(text.bytes, &builder);
  (void)object.parse(tracked);
  return engine::makeFailure(tracked.failure, std::move(sourceName), text.bytes);
}

}  // namespace

std::variant<OBJProgram, ParseFailure> readRawModule(std::string sourceName,
                                                     const SourceText& text) {
  // Below this size a second thread gains less than it costs to start and join.
  constexpr std::size_t kSplitFrom = std::size_t{1} << 20;
  const std::size_t laterPartFrom =
      std::thread::hardware_concurrency() > 1 ? laterPartStart(text.bytes, kSplitFrom) : 0;
  return readRawModule(std::move(sourceName), text, laterPartFrom);
}

std::variant<OBJProgram, ParseFailure> readRawModule(std::string sourceName, const SourceText& text,
                                                     std::size_t laterPartFrom) {
  ModuleBuilder builder(text);
  if (laterPartFrom < text.bytes.size()) builder.laterPartFrom = laterPartFrom;
  engine::Context<false, ModuleBuilder> fast(text.bytes, &builder);
  auto reply = object.parse(fast);
  if (!reply.ok()) return failureOf(std::move(sourceName), text, builder.failedElement);
  auto& [name, lists] = reply.value;
  EquationList equations(builder.takeStore(), std::move(lists.equations));
  return OBJProgram{std::string(name), std::move(lists.sorts), std::move(lists.operators),
                    std::move(lists.variables), std::move(equations)};
}

}  // namespace reader

// A sink in the public interface: the copy costs one reference count.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
std::variant<OBJProgram, ParseFailure> readModule(std::string sourceName, SourceText text) {
  auto result = reader::readRawModule(std::move(sourceName), text);
  if (auto* program = std::get_if<OBJProgram>(&result)) {
    OBJProgram fixed = fixVariables(fixCObjVars(std::move(*program)));
    // No name is added after the passes, and the interner is as big as the names are
    // many. The store is made mutable, and the program holds the only reference.
    const std::shared_ptr<const TermStore>& store = fixed.equations.store();
    if (store.use_count() == 1) const_cast<TermStore&>(*store).interner.reset();
    return fixed;
  }
  return result;
}

std::variant<OBJProgram, ParseFailure> readModule(std::string sourceName, std::string_view text) {
  return readModule(std::move(sourceName), SourceText::fromString(std::string(text)));
}

OBJProgram parseOBJ(const std::string& fileName) {
  auto result = io::reportingOutOfMemory(
      "readModule", fileName, [&] { return readModule(fileName, readFile(fileName)); });
  if (auto* failure = std::get_if<ParseFailure>(&result)) {
    std::cout << "parse error at " << engine::renderFailure(*failure) << '\n';
    return errorProgram();
  }
  return std::move(std::get<OBJProgram>(result));
}

}  // namespace objcafe
