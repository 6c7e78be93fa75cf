// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "reader/module_sink.hpp"

namespace objcafe::translation {

/// Tells two sinks everything, in order: one reading serves both.
template <class First, class Second>
class BothSinks : public reader::ModuleSink {
 public:
  // True as soon as one sink wants it: with false and true the pair asks, and callEnd then hands
  // the same number to the sink that did not ask.
  static constexpr bool wantsArity = First::wantsArity || Second::wantsArity;

  // Keeps references, not copies, so both sinks must outlive this object.
  BothSinks(First& first, Second& second) : first_(first), second_(second) {}

  // The first sink hears each event before the second; if it throws, the second never hears that
  // event. Both get the same view, not a copy.
  void window(std::string_view text, std::uint64_t offset) {
    first_.window(text, offset);
    second_.window(text, offset);
  }
  void moduleName(std::string_view name) {
    first_.moduleName(name);
    second_.moduleName(name);
  }
  void sorts(std::span<const std::string_view> names) {
    first_.sorts(names);
    second_.sorts(names);
  }
  void variables(std::span<const std::string_view> names, std::string_view sort) {
    first_.variables(names, sort);
    second_.variables(names, sort);
  }
  void operatorDecl(const reader::OperatorView& op) {
    first_.operatorDecl(op);
    second_.operatorDecl(op);
  }
  // May come again without an equationEnd between, when an equation is reread over a longer
  // window. The repeat is passed on as it comes, so each sink must drop its own unfinished
  // attempt.
  void equationStart() {
    first_.equationStart();
    second_.equationStart();
  }
  void equalsSign() {
    first_.equalsSign();
    second_.equalsSign();
  }
  void equationEnd() {
    first_.equationEnd();
    second_.equationEnd();
  }
  void leaf(std::string_view name) {
    first_.leaf(name);
    second_.leaf(name);
  }
  void callStart(std::string_view name) {
    first_.callStart(name);
    second_.callStart(name);
  }
  void nextArgument() {
    first_.nextArgument();
    second_.nextArgument();
  }
  void callEnd(std::uint64_t arity) {
    first_.callEnd(arity);
    second_.callEnd(arity);
  }
  void term(std::string_view text) {
    first_.term(text);
    second_.term(text);
  }
  void moduleEnd() {
    first_.moduleEnd();
    second_.moduleEnd();
  }
  void textAfterEnd(std::uint64_t offset) {
    first_.textAfterEnd(offset);
    second_.textAfterEnd(offset);
  }

 private:
  First& first_;
  Second& second_;
};

}  // namespace objcafe::translation
