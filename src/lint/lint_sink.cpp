// SPDX-License-Identifier: MIT
#include "lint/lint_sink.hpp"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "lint/builtin_modules.hpp"

namespace objcafe::lint {
namespace {

// Appended piece by piece: "literal" + string draws a false -Wrestrict from g++ 12 at -O3.
std::string quoted(std::string_view name) {
  std::string text(1, '"');
  text.append(name).push_back('"');
  return text;
}

// One pass of wide loads over a whole window costs far less than a look at each name in it.
bool isAscii(std::string_view text) {
  std::uint64_t any = 0;
  std::size_t at = 0;
  for (; at + 8 <= text.size(); at += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + at, sizeof word);
    any |= word;
  }
  for (; at < text.size(); ++at) any |= static_cast<unsigned char>(text[at]);
  return (any & 0x8080808080808080) == 0;
}

std::string hexByte(unsigned char byte) {
  constexpr std::string_view digits = "0123456789ABCDEF";
  std::string text("0x");
  text.push_back(digits[byte >> 4]);
  text.push_back(digits[byte & 15]);
  return text;
}

}  // namespace

void LintSink::window(std::string_view text, std::uint64_t offset) {
  window_ = text;
  windowOffset_ = offset;
  windowIsAscii_ = isAscii(text);
}

std::uint64_t LintSink::offsetOf(std::string_view view) const {
  // Views given with no window (or outside it) are placed at the window's start.
  const char* begin = window_.data();
  if (begin == nullptr || view.data() < begin || view.data() > begin + window_.size()) {
    return windowOffset_;
  }
  return windowOffset_ + static_cast<std::uint64_t>(view.data() - begin);
}

void LintSink::checkEachByte(std::string_view name) {
  std::size_t at = 0;
  while (at < name.size() && static_cast<unsigned char>(name[at]) < 128) ++at;
  if (at == name.size()) return;
  // The views of one window die with it: the set keeps copies.
  if (!reportedNames_.emplace(name).second) return;
  if (inEquation_) namesOfEquation_.emplace_back(name);
  findings_.push_back(
      {offsetOf(name) + at,
       "byte " + hexByte(static_cast<unsigned char>(name[at])) + " in the name " + quoted(name)
           + ": the CafeOBJ interpreter reads its input as UTF-8 and refuses "
             "the whole file"});
}

void LintSink::moduleName(std::string_view name) {
  // The module name opens every reading: anything found before it came from an attempt at
  // the header and first element that is being read again.
  findings_.clear();
  reportedNames_.clear();
  namesOfEquation_.clear();
  findingsBeforeEquation_ = 0;
  inEquation_ = false;
  if (isBuiltinModule(name)) {
    findings_.push_back({offsetOf(name), "module name " + quoted(name)
                                             + " is a built-in module of the CafeOBJ "
                                               "interpreter, which refuses to redefine it"});
  }
  checkBytes(name);
}

void LintSink::sorts(std::span<const std::string_view> names) {
  for (std::string_view name : names) checkBytes(name);
}

void LintSink::variables(std::span<const std::string_view> names, std::string_view sort) {
  for (std::string_view name : names) checkBytes(name);
  checkBytes(sort);
}

void LintSink::operatorDecl(const reader::OperatorView& op) {
  if (op.name.find('_') != std::string_view::npos) {
    findings_.push_back(
        {offsetOf(op.name), "operator name " + quoted(op.name)
                                + " holds \"_\", which the CafeOBJ interpreter reads as mixfix: "
                                  "it rejects the prefix form the translation writes"});
  }
  checkBytes(op.name);
  for (std::string_view sort : op.arguments) checkBytes(sort);
  checkBytes(op.result);
  const auto arity = static_cast<std::int64_t>(op.arguments.size());
  for (std::size_t i = 0; i < op.strategy.size(); ++i) {
    const std::int64_t number = op.strategy[i];
    if (number >= -arity && number <= arity) continue;
    const std::uint64_t offset =
        i < op.strategyTexts.size() ? offsetOf(op.strategyTexts[i]) : offsetOf(op.name);
    findings_.push_back(
        {offset,
         "strategy number " + std::to_string(number) + " is outside -" + std::to_string(arity)
             + ".." + std::to_string(arity) + ": operator " + quoted(op.name) + " has "
             + std::to_string(arity) + " argument" + (arity == 1 ? "" : "s")});
  }
}

void LintSink::equationStart() {
  if (inEquation_) {
    findings_.resize(findingsBeforeEquation_);
    for (const std::string& name : namesOfEquation_) reportedNames_.erase(name);
  }
  namesOfEquation_.clear();
  findingsBeforeEquation_ = findings_.size();
  inEquation_ = true;
}

void LintSink::equationEnd() {
  namesOfEquation_.clear();
  inEquation_ = false;
}

}  // namespace objcafe::lint
