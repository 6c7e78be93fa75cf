// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "writers/mark_walk.hpp"

namespace objcafe::writers {

/// Writes one item of a script as CafeOBJ: its text, with each mark that CafeOBJ says
/// otherwise written anew from what the catalogue knows of the script before it.
class StatementWriter : public MarkWalk<StatementWriter> {
 public:
  using MarkWalk::MarkWalk;

  /// Comments before the item's first line end are written as «#| |#»: what follows a
  /// select on its line belongs to the select's module expression otherwise.
  void blockCommentsOnFirstLine() { blockCommentsUpTo_ = text_.find_first_of("\r\n"); }

  void write();

  // For the walk.
  bool rewrites(const Mark& mark) const;
  void writeMark(const Mark& mark);
  bool trimsBlanksBefore(const Mark& mark) const;

 private:
  bool rewritesTerminator(const Mark& mark) const;
  bool rewritesKeyword(const Mark& mark) const;

  void writeComment(const Mark& mark);
  void writeKeyword(const Mark& mark);
  void writeTerminator(const Mark& mark);
  void writeDefinedName(const Mark& mark);
  void writeParameter(const Mark& mark);
  void writeIs(const Mark& mark);
  void writeSort(const Mark& mark);
  void writeShown(const Mark& words);
  /// A conditional equation's right side that CafeOBJ would cut at its «if»: in parentheses.
  void writeRightSide(const Mark& rhs);
  void putContextModule(const Mark& keyword);

  /// Where the "." of `sort` is when it qualifies the sort by a module the translation
  /// renames («Nat.NAT»); npos otherwise.
  std::size_t renamedQualifier(std::string_view sort) const;
  /// Whether `comment` lies in a term and only blanks and comments stand between it and a
  /// ")": CafeOBJ reads no «|#» there, so the comment goes after the statement.
  bool beforeCloseInTerm(const Mark& comment) const;

  // Operators' attributes.
  const model::IdentityFamily* sharedIdentity() const;
  const model::IdentityFamily* findSharedIdentity() const;
  void putSharedIdentity(bool inAttributes);
  void writeAttributesOpen();
  void writeGather(const Mark& mark);
  void dropAttribute(const Mark& attribute);
  void putDroppedAttributes();

  // Items written whole.
  void leaveAsComment();
  void putCommentedOut(std::string_view text);
  void writeSet();
  void writeNamedReduction();

  std::size_t blockCommentsUpTo_ = 0;
  std::vector<Mark> moved_;  // comments written after the statement
  std::vector<Mark> dropped_;
  mutable const model::IdentityFamily* sharedIdentity_ = nullptr;
  mutable bool sharedIdentityKnown_ = false;
};

}  // namespace objcafe::writers
