// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "objcafe/model.hpp"

namespace objcafe {

/// The language a module is written in: CafeOBJ (strCafeOBJ) or OBJ (strOBJ).
enum class OutputLanguage : unsigned char { CafeOBJ, OBJ };

// CafeOBJ text. Every line ends in a single line feed; the module text ends with its "}".

/// The whole module: "mod! Name { " line, sorts, operators, variables, equations, "}".
std::string strCafeOBJ(const OBJProgram& program);
/// One "   [Sort]" line per sort, in order, repeats kept.
std::string strCSorts(const std::vector<std::string>& sorts);
/// strCOp of each operator, in order.
std::string strCOps(const OperatorList& operators);
/// One "   op f : S1 ... Sn -> S {constr strat: (...)} ." line.
/// Throws std::invalid_argument for an operator with an empty rank.
std::string strCOp(const OpD& op);

/// Replaces the named file with the text of strCafeOBJ. The text goes to a new file beside
/// it that then takes the name, so a failure leaves an existing file as it was; the new file
/// keeps the old one's permission bits, owner and group, and a link, even a dangling one, is
/// written through. A file with a second hard link, one whose owner or group the process
/// cannot give to a new file, and one in a directory that takes no new files are written in
/// place; a device or a pipe is simply written to. Throws IoError.
void writeCafeOBJ(const std::string& fileName, const OBJProgram& program);

// OBJ text, ending with its "endo".

/// The whole module: "obj Name is" line, sorts, operators, variables, equations, "endo".
std::string strOBJ(const OBJProgram& program);
/// Always one line: "   sorts  ." for no sorts, "   sort S ." for one.
std::string strSorts(const std::vector<std::string>& sorts);
/// strOp of each operator, in order.
std::string strOps(const OperatorList& operators);
/// One "   op f : S1 ... Sn -> S [strat (...)] ." line.
/// Throws std::invalid_argument for an operator with an empty rank.
std::string strOp(const OpD& op);

/// As writeCafeOBJ, with the text of strOBJ.
void writeOBJ(const std::string& fileName, const OBJProgram& program);

/// Writes the text of strCafeOBJ to `stream` block by block, without holding it whole, and
/// flushes it. Throws IoError naming `handle` when the stream fails.
void writeCafeOBJ(std::ostream& stream, const std::string& handle, const OBJProgram& program);
/// As above, with the text of strOBJ.
void writeOBJ(std::ostream& stream, const std::string& handle, const OBJProgram& program);

// Shared by both languages.

/// The variables grouped by exact sort name, groups in order of their first member: one
/// "var" or "vars" line per group. The same lines as strVar over groupBy2 by sort, in
/// linear time.
std::string strVars(const std::vector<VariablePair>& variables);
/// The line of one group of variables of one sort. Throws std::invalid_argument for an
/// empty group.
std::string strVar(const std::vector<VariablePair>& group);
/// strEq of each equation, in order.
std::string strEqs(const EquationList& equations);
/// One "   eq left = right ." line.
std::string strEq(const EqD& equation);
/// Prefix form: f(a,g(b)); a constant or variable is its name alone.
std::string strTerm(const Term& term);

/// Splits `list` into groups: the first holds the first element x and, in list order, every
/// later y with equivalent(x, y); the groups of the elements left over follow in the same
/// way. Members keep their order and need not be adjacent; nothing is dropped.
/// Quadratic in the number of groups; strVars does not use it.
template <class T, class Equivalent>
std::vector<std::vector<T>> groupBy2(Equivalent equivalent, const std::vector<T>& list) {
  std::vector<std::vector<T>> groups;
  std::vector<T> rest = list;
  std::vector<T> others;
  while (!rest.empty()) {
    std::vector<T> group{rest.front()};
    others.clear();
    for (std::size_t i = 1; i < rest.size(); ++i) {
      (equivalent(rest.front(), rest[i]) ? group : others).push_back(rest[i]);
    }
    groups.push_back(std::move(group));
    rest.swap(others);
  }
  return groups;
}

}  // namespace objcafe
