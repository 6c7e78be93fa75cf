// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "objcafe/engine/failure.hpp"

namespace objcafe {

/// What one item of an OBJ script is: a stretch of layout and comments, or one statement.
/// Modules are read a statement at a time (a header, its elements, its end); a view and a
/// `make` are one item each.
enum class ItemKind : std::uint8_t {
  Layout,         // blanks and comments between statements
  ModuleHeader,   // obj NAME[X :: T] is, th NAME is
  ModuleEnd,      // endo, jbo, endth, ht
  Import,         // protecting, extending, using, including (and their short forms)
  Sorts,          // sort, sorts
  Subsorts,       // subsort, subsorts
  Operator,       // op, ops
  Variables,      // var, vars
  Equation,       // eq, cq, ceq, with or without a label
  Let,            // let NAME = TERM .
  PrincipalSort,  // psort
  View,           // view NAME from T to M is ... endv
  Make,           // make NAME is MODEXP endm
  Reduce,         // red, reduce, exec, execute
  Open,           // open, openr
  Close,          // close
  Select,         // select
  Input,          // in FILE
  Parse,          // parse
  Set,            // set ... .
  Show,           // show ... .
  Proof,          // start, apply
  Unsupported,    // read, but with no CafeOBJ counterpart (Lisp escapes, a compiler's commands)
  Session,        // cd, ls, pwd, q, quit, eof: carried as they are
};

/// What a marked stretch of an item's text is. Marks of the "enclosing" roles (see
/// `encloses`) span other marks: a term and the comments in it, a module expression and the
/// names in it. The others never overlap, and come in text order.
enum class Role : std::uint8_t {
  // Enclosing roles.
  ModExp,      // a module expression
  ParamGroup,  // X Y :: THEORY in a parameter list
  Term,        // a term: a reduction's, a let's
  Lhs,         // an equation's sides and condition
  Rhs,
  Condition,
  IdTerm,     // the term of an id: or idr: attribute
  MapSource,  // what a sort or operator mapping maps, and to what
  MapTarget,
  Words,  // the words of a command carried as they are (set, show, apply, ...)

  // Marks that never span others.
  Comment,     // a comment, markers included
  Keyword,     // the word a statement starts with
  Terminator,  // the "." that ends a statement
  ModuleName,  // the module a header or a make defines
  ModuleRef,   // a module or view named in a module expression
  ParamsOpen,  // the [ and ] around parameters
  ParamsClose,
  ParamName,
  ParamColons,  // ::
  Is,           // the "is" of a header, a view or a make
  InstOpen,     // the [ and ] of an instantiation
  InstClose,
  RenameOpen,  // the ( and ) of a renaming after *
  RenameClose,
  MapKeyword,   // sort or op in a mapping
  MapTo,        // the "to" of a mapping
  ElementEnd,   // the "." after a view's element
  ViewKeyword,  // the "view" of an inline view
  ViewName,
  From,
  To,
  ViewEnd,  // endv
  MakeEnd,  // endm
  SortName,
  SubsortLess,  // <
  OpName,
  Colon,
  ArgSort,
  Arrow,
  ResultSort,
  AttrOpen,  // the [ and ] around attributes
  AttrClose,
  Attr,         // assoc, comm, idem, memo and their long forms
  AttrId,       // id: or idr:
  AttrPrec,     // prec
  AttrNumber,   // the number after prec
  AttrStrat,    // strat
  AttrGather,   // gather
  AttrArgs,     // what follows strat or gather: (1 2 0), (E e)
  AttrUnknown,  // an attribute with no CafeOBJ counterpart, its arguments included
  VarName,
  Label,  // [label] before an equation, with the blanks after it
  LabelName,
  Equals,
  If,
  ConstantName,  // the name a let defines
  In,            // the "in" of red in M :, and the ":" after its module
  InColon,
  NamedIs,     // the "is" of red in A is MODEXP :
  QualifyDot,  // the "." of (t).S
  FileName,    // the file of an input command
  Lisp,        // the Lisp expression of ev, whole
};

/// Whether marks of `role` span other marks.
constexpr bool encloses(Role role) {
  return role <= Role::Words;
}

/// A marked stretch of an item's text, as byte offsets from the item's start.
struct Mark {
  Role role;
  std::uint32_t begin;
  std::uint32_t end;
  friend bool operator==(const Mark&, const Mark&) = default;
};

/// One item as read: its kind, its text exactly as written, and its marks in the order the
/// reading made them (an enclosing mark after the marks it spans). `offset` is where the
/// text starts in the input.
struct ItemView {
  ItemKind kind = ItemKind::Layout;
  std::string_view text;
  std::span<const Mark> marks;
  std::uint64_t offset = 0;

  std::string_view textOf(const Mark& mark) const {
    return text.substr(mark.begin, mark.end - mark.begin);
  }
};

/// An OBJ script: every item of a file, in text order, each with its text and marks. Made
/// once by readScript and never changed. The items' texts, one after another, are the
/// whole text read.
class Script {
 public:
  const std::string& sourceName() const { return sourceName_; }
  /// The text of the whole script.
  std::string_view text() const { return text_; }
  std::size_t size() const { return items_.size(); }
  ItemView item(std::size_t index) const;

  class Builder;

 private:
  struct Entry {
    ItemKind kind;
    std::uint64_t begin;      // in text_
    std::uint64_t firstMark;  // in marks_
  };

  std::string sourceName_;
  std::string text_;
  std::vector<Entry> items_;
  std::vector<Mark> marks_;
};

/// Reads an OBJ script (any number of modules, theories, views and commands, with comments)
/// from `text`; `sourceName` appears in every failure position.
std::variant<Script, engine::ParseFailure> readScript(std::string sourceName,
                                                      std::string_view text);

}  // namespace objcafe
