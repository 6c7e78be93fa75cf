// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "model/program_builder.hpp"
#include "objcafe/source_text.hpp"
#include "reader/module_sink.hpp"

namespace objcafe::reader {

/// Builds the model of one module held in memory from what the grammar reads of it; `text`
/// is the input the grammar reads. The names of operators and terms are kept as the pieces
/// of `text` they were read from, which the model keeps alive instead of copying them.
class ModuleBuilder : public ModuleSink {
 public:
  explicit ModuleBuilder(const SourceText& text) : module_(text) {}

  void window(std::string_view text, std::uint64_t offset) {
    window_ = text.data();
    windowOffset_ = offset;
  }

  void moduleName(std::string_view name) { module_.name = name; }
  void sorts(std::span<const std::string_view> names) {
    module_.sorts.insert(module_.sorts.end(), names.begin(), names.end());
  }
  void variables(std::span<const std::string_view> names, std::string_view sort) {
    for (std::string_view name : names) {
      module_.variables.push_back({std::string(name), std::string(sort)});
    }
  }
  void operatorDecl(const OperatorView& op) {
    OperatorStore& operators = module_.operators();
    operators.startOperator(piece(op.name), false);
    for (std::string_view sort : op.arguments) operators.addRankSort(piece(sort));
    operators.addRankSort(piece(op.result));
    for (std::int32_t number : op.strategy) operators.addStrategy(number);
  }

  // An equation read again after an unfinished attempt starts from where that one did.
  void equationStart() {
    module_.terms().nodes.truncate(equationNodes_);
    left_ = equationNodes_;
  }
  void equalsSign() { right_ = module_.terms().nodes.size(); }
  void equationEnd() {
    module_.roots().append({left_, right_});
    equationNodes_ = module_.terms().nodes.size();
  }

  void leaf(std::string_view name) { module_.terms().nodes.append(TermNode::leaf(piece(name))); }
  void callStart(std::string_view name) {
    module_.terms().nodes.append(TermNode::call(piece(name)));
  }
  // A call has one argument at least, so the node before its ")" is a leaf.
  void callEnd(std::uint64_t /*arity*/) {
    TermNode& last = module_.terms().nodes.back();
    last.setCloses(std::uint64_t{last.closes()} + 1);
  }

  /// The module read so far, for the passes.
  ProgramBuilder& module() { return module_; }

 private:
  NameRef piece(std::string_view name) const {
    return {windowOffset_ + static_cast<std::uint64_t>(name.data() - window_), name.size()};
  }

  ProgramBuilder module_;
  const char* window_ = nullptr;
  std::uint64_t windowOffset_ = 0;
  std::size_t equationNodes_ = 0;  // the nodes of the equations read whole
  std::size_t left_ = 0;
  std::size_t right_ = 0;
};

}  // namespace objcafe::reader
