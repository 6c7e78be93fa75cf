// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "engine/engine.hpp"
#include "objcafe/model.hpp"
#include "objcafe/writers.hpp"
#include "reader/module_builder.hpp"
#include "reader/read_state.hpp"

namespace objcafe::testing {

/// One line per non-empty list, e.g. "sorts Nat Bool; ops f : Nat -> Nat (1 0); vars X:Nat".
inline std::string describe(const std::vector<std::string>& sorts, const OperatorList& ops,
                            const std::vector<VariablePair>& vars, const EquationList& eqs) {
  std::string out;
  // The separator depends on what is already in out, so an empty list leaves no stray "; "
  // wherever it falls.
  auto section = [&](std::string_view title) {
    out += (out.empty() ? "" : "; ") + std::string(title);
  };
  if (!sorts.empty()) {
    section("sorts");
    for (const auto& s : sorts) out += " " + s;
  }
  if (!ops.empty()) {
    section("ops");
    for (const OpD& op : ops) {
      out += " " + op.name + " :";
      // The last entry of rank is the result sort, so the loop stops before it; a constant of sort
      // S prints as "c : -> S". The rank must not be empty, since back() needs an entry.
      for (std::size_t i = 0; i + 1 < op.rank.size(); ++i) out += " " + op.rank[i];
      out += " -> " + op.rank.back() + " (";
      for (std::size_t i = 0; i < op.strategy.size(); ++i) {
        out += (i ? " " : "") + std::to_string(op.strategy[i]);
      }
      out += ")";
    }
  }
  if (!vars.empty()) {
    section("vars");
    for (const auto& v : vars) out += " " + v.name + ":" + v.sort;
  }
  if (!eqs.empty()) {
    section("eqs");
    for (const EqD& eq : eqs) out += " " + strTerm(eq.left) + " = " + strTerm(eq.right);
  }
  return out;
}

inline std::string describe(const OBJProgram& p) {
  return p.name + ": " + describe(p.sorts, p.operators, p.variables, p.equations);
}

/// The lists of a module as read, before the variable passes.
inline std::string describeLists(reader::ModuleBuilder& builder) {
  // The module is handed over as an rvalue, so describe a builder's lists once, after the rule has
  // run.
  const OBJProgram read = std::move(builder.module()).freeze();
  return describe(read.sorts, read.operators, read.variables, read.equations);
}

/// Runs a declaration rule over `input` (source name "t"): "ok <lists> | <unread input>",
/// or the rendered failure.
template <class Rule>
std::string runDeclaration(const Rule& rule, std::string_view input) {
  // The builder and the context both work on this text, so it is declared before them and outlives
  // them.
  auto text = SourceText::fromString(std::string(input));
  reader::ModuleBuilder builder(text);
  builder.window(text.bytes, 0);
  reader::ReadState<reader::ModuleBuilder> state(builder);
  engine::Context<false, reader::ReadState<reader::ModuleBuilder>> ctx(text.bytes, &state);
  auto reply = rule.parse(ctx);
  if (reply.ok()) {
    // Where the rule stopped; the input from here on is shown as unread.
    const std::size_t offset = ctx.offset();
    return "ok " + describeLists(builder) + " | " + std::string(input.substr(offset));
  }
  // The first run does not track failures, so the rule is run again from the start, with a sink of
  // its own that leaves the builder out of it.
  reader::ModuleSink nobody;
  reader::ReadState<reader::ModuleSink> quiet(nobody);
  auto result = engine::runReader(rule, "t", text.bytes, &quiet);
  // std::get throws if the second run succeeds where the first one failed, so a disagreement
  // between the two cannot pass as a result.
  return engine::renderFailure(std::get<engine::ParseFailure>(result));
}

}  // namespace objcafe::testing
