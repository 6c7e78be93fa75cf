// SPDX-License-Identifier: MIT
// OBJ as people write it, read by readScript: each statement's kind and marks, the parse
// failures, and the reading over windows of any size.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "engine/run_reader.hpp"
#include "objcafe/script.hpp"
#include "reader/element_reader.hpp"
#include "reader/script_reader.hpp"

namespace objcafe {
namespace {

// The switch has no default, so a compiler that checks enum switches can point out a newly added
// kind. The "?" after it covers a value that matches no case. The views refer to string literals
// and so stay valid for the whole run.
std::string_view kindName(ItemKind kind) {
  switch (kind) {
    case ItemKind::Layout:
      return "Layout";
    case ItemKind::ModuleHeader:
      return "ModuleHeader";
    case ItemKind::ModuleEnd:
      return "ModuleEnd";
    case ItemKind::Import:
      return "Import";
    case ItemKind::Sorts:
      return "Sorts";
    case ItemKind::Subsorts:
      return "Subsorts";
    case ItemKind::Operator:
      return "Operator";
    case ItemKind::Variables:
      return "Variables";
    case ItemKind::Equation:
      return "Equation";
    case ItemKind::Let:
      return "Let";
    case ItemKind::PrincipalSort:
      return "PrincipalSort";
    case ItemKind::View:
      return "View";
    case ItemKind::Make:
      return "Make";
    case ItemKind::Reduce:
      return "Reduce";
    case ItemKind::Open:
      return "Open";
    case ItemKind::Close:
      return "Close";
    case ItemKind::Select:
      return "Select";
    case ItemKind::Input:
      return "Input";
    case ItemKind::Parse:
      return "Parse";
    case ItemKind::Set:
      return "Set";
    case ItemKind::Show:
      return "Show";
    case ItemKind::Proof:
      return "Proof";
    case ItemKind::Unsupported:
      return "Unsupported";
    case ItemKind::Session:
      return "Session";
  }
  return "?";
}

// These names are part of the expected strings throughout the tests below, so a changed spelling
// here has to be changed there as well. As in kindName, leaving out a default lets the compiler
// notice a role that has no case.
std::string_view roleName(Role role) {
  switch (role) {
    case Role::ModExp:
      return "ModExp";
    case Role::ParamGroup:
      return "ParamGroup";
    case Role::Term:
      return "Term";
    case Role::Lhs:
      return "Lhs";
    case Role::Rhs:
      return "Rhs";
    case Role::Condition:
      return "Condition";
    case Role::IdTerm:
      return "IdTerm";
    case Role::MapSource:
      return "MapSource";
    case Role::MapTarget:
      return "MapTarget";
    case Role::Words:
      return "Words";
    case Role::Comment:
      return "Comment";
    case Role::Keyword:
      return "Keyword";
    case Role::Terminator:
      return "Terminator";
    case Role::ModuleName:
      return "ModuleName";
    case Role::ModuleRef:
      return "ModuleRef";
    case Role::ParamsOpen:
      return "ParamsOpen";
    case Role::ParamsClose:
      return "ParamsClose";
    case Role::ParamName:
      return "ParamName";
    case Role::ParamColons:
      return "ParamColons";
    case Role::Is:
      return "Is";
    case Role::InstOpen:
      return "InstOpen";
    case Role::InstClose:
      return "InstClose";
    case Role::RenameOpen:
      return "RenameOpen";
    case Role::RenameClose:
      return "RenameClose";
    case Role::MapKeyword:
      return "MapKeyword";
    case Role::MapTo:
      return "MapTo";
    case Role::ElementEnd:
      return "ElementEnd";
    case Role::ViewKeyword:
      return "ViewKeyword";
    case Role::ViewName:
      return "ViewName";
    case Role::From:
      return "From";
    case Role::To:
      return "To";
    case Role::ViewEnd:
      return "ViewEnd";
    case Role::MakeEnd:
      return "MakeEnd";
    case Role::SortName:
      return "SortName";
    case Role::SubsortLess:
      return "SubsortLess";
    case Role::OpName:
      return "OpName";
    case Role::Colon:
      return "Colon";
    case Role::ArgSort:
      return "ArgSort";
    case Role::Arrow:
      return "Arrow";
    case Role::ResultSort:
      return "ResultSort";
    case Role::AttrOpen:
      return "AttrOpen";
    case Role::AttrClose:
      return "AttrClose";
    case Role::Attr:
      return "Attr";
    case Role::AttrId:
      return "AttrId";
    case Role::AttrPrec:
      return "AttrPrec";
    case Role::AttrNumber:
      return "AttrNumber";
    case Role::AttrStrat:
      return "AttrStrat";
    case Role::AttrGather:
      return "AttrGather";
    case Role::AttrArgs:
      return "AttrArgs";
    case Role::AttrUnknown:
      return "AttrUnknown";
    case Role::VarName:
      return "VarName";
    case Role::Label:
      return "Label";
    case Role::LabelName:
      return "LabelName";
    case Role::Equals:
      return "Equals";
    case Role::If:
      return "If";
    case Role::ConstantName:
      return "ConstantName";
    case Role::In:
      return "In";
    case Role::InColon:
      return "InColon";
    case Role::NamedIs:
      return "NamedIs";
    case Role::QualifyDot:
      return "QualifyDot";
    case Role::FileName:
      return "FileName";
    case Role::Lisp:
      return "Lisp";
  }
  return "?";
}

/// Line ends shown as "\n", so that a mark's text stays on its line.
std::string shown(std::string_view text) {
  std::string out;
  for (const char c : text) {
    // Only the line feed is escaped; a carriage return or a tab passes through as it is. The block
    // comment «***(x (y)», line end, «z)» therefore appears in an expected string as ***(x (y)\nz)
    // on a single line, and cannot be mistaken for two items.
    if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out;
}

/// «Kind: Role(text) Role(text) ...», the marks in the item's order.
std::string describe(const ItemView& item) {
  std::string out(kindName(item.kind));
  // An item without marks is its bare kind, with no colon.
  if (!item.marks.empty()) out += ":";
  // Marks may cover one another, and the output stays flat. For «pr LIST[NAT] .» the expected text
  // is ModuleRef(LIST) ModExp(LIST[NAT]) InstOpen([) and so on: the wide ModExp stands where it
  // starts, ahead of the marks for what lies inside its brackets.
  for (const Mark& mark : item.marks) {
    out += " ";
    out += roleName(mark.role);
    out += "(" + shown(item.textOf(mark)) + ")";
  }
  return out;
}

/// The items read, one line each, with the layout items between statements left out when
/// they hold no comment; or the rendered failure.
std::string read(std::string_view text) {
  auto result = readScript("t", text);
  // A failure replaces the whole result, so items read before it do not show here. ItemLog further
  // down keeps them, for the tests that compare both.
  if (auto* failure = std::get_if<engine::ParseFailure>(&result)) {
    return engine::renderFailure(*failure);
  }
  const Script& script = std::get<Script>(result);
  std::string out;
  for (std::size_t i = 0; i < script.size(); ++i) {
    const ItemView item = script.item(i);
    // Blank layout would otherwise add a line between nearly all statements. Layout with a comment
    // has marks and is kept, so a comment between statements still shows up in the expected text.
    if (item.kind == ItemKind::Layout && item.marks.empty()) continue;
    // The separator depends on what has been written, not on the index, so skipped layout at the
    // start or the end leaves no empty line.
    if (!out.empty()) out += "\n";
    out += describe(item);
  }
  return out;
}

// Owns its strings because some expected texts are built at run time by failure().
struct Case {
  std::string input;
  std::string expected;
};

void check(std::initializer_list<Case> cases) {
  // EXPECT_EQ lets the remaining cases run after a mismatch, and the printed input says which case
  // it was.
  for (const Case& c : cases) EXPECT_EQ(read(c.input), c.expected) << c.input;
}

TEST(ScriptReader, ModuleHeadersAndEnds) {
  // Each module closes with its own word or that word's reversed form: endo or jbo, endth or ht. A
  // parameter group is one "::" with the names before it, so «X :: TRIV, Y :: POSET» has two
  // groups, while «X Y :: TRIV» has one. In the latter ParamGroup covers both names and is listed
  // between ParamName(X) and ParamName(Y), since it starts with X.
  check({
      {"obj A is endo",
       "ModuleHeader: Keyword(obj) ModuleName(A) Is(is)\n"
       "ModuleEnd: Keyword(endo)"},
      {"th T is endth\nobj A is jbo\nth U is ht",
       "ModuleHeader: Keyword(th) ModuleName(T) Is(is)\n"
       "ModuleEnd: Keyword(endth)\n"
       "ModuleHeader: Keyword(obj) ModuleName(A) Is(is)\n"
       "ModuleEnd: Keyword(jbo)\n"
       "ModuleHeader: Keyword(th) ModuleName(U) Is(is)\n"
       "ModuleEnd: Keyword(ht)"},
      {"obj LIST[X :: TRIV] is endo",
       "ModuleHeader: Keyword(obj) ModuleName(LIST) ParamsOpen([) ParamName(X) "
       "ParamGroup(X :: TRIV) ParamColons(::) ModuleRef(TRIV) ModExp(TRIV) ParamsClose(]) "
       "Is(is)\n"
       "ModuleEnd: Keyword(endo)"},
      {"obj PAIR[X :: TRIV, Y :: POSET] is endo",
       "ModuleHeader: Keyword(obj) ModuleName(PAIR) ParamsOpen([) ParamName(X) "
       "ParamGroup(X :: TRIV) ParamColons(::) ModuleRef(TRIV) ModExp(TRIV) ParamName(Y) "
       "ParamGroup(Y :: POSET) ParamColons(::) ModuleRef(POSET) ModExp(POSET) ParamsClose(]) "
       "Is(is)\n"
       "ModuleEnd: Keyword(endo)"},
      {"obj PAIR[X Y :: TRIV] is endo",
       "ModuleHeader: Keyword(obj) ModuleName(PAIR) ParamsOpen([) ParamName(X) "
       "ParamGroup(X Y :: TRIV) ParamName(Y) ParamColons(::) ModuleRef(TRIV) ModExp(TRIV) "
       "ParamsClose(]) Is(is)\n"
       "ModuleEnd: Keyword(endo)"},
  });
}

// Imports, and the module expressions they and make, views and commands share.
TEST(ScriptReader, ImportsAndModuleExpressions) {
  // An operand of a sum gets a ModuleRef but no ModExp of its own: «A + B» has one ModExp over the
  // whole. An argument in brackets does get both, as NAT in «LIST[NAT]». The view written as an
  // argument has neither a name nor a "from", and its mapping ends with ElementEnd, so the
  // statement's own period is still its only Terminator. In «PAIR[NAT, LIST[INT]]» two InstOpen
  // marks are answered by two InstClose marks, and the comma gets no mark.
  check({
      {"obj A is\n  protecting NAT .\n  pr LIST[NAT] .\n  ex A + B .\n"
       "  using NAT *(sort Nat to N, op _+_ to _++_) .\n"
       "  inc LIST[view to NAT is sort Elt to Nat . endv] .\nendo",
       "ModuleHeader: Keyword(obj) ModuleName(A) Is(is)\n"
       "Import: Keyword(protecting) ModuleRef(NAT) ModExp(NAT) Terminator(.)\n"
       "Import: Keyword(pr) ModuleRef(LIST) ModExp(LIST[NAT]) InstOpen([) ModuleRef(NAT) "
       "ModExp(NAT) InstClose(]) Terminator(.)\n"
       "Import: Keyword(ex) ModuleRef(A) ModExp(A + B) ModuleRef(B) Terminator(.)\n"
       "Import: Keyword(using) ModuleRef(NAT) ModExp(NAT *(sort Nat to N, op _+_ to _++_)) "
       "RenameOpen(() MapKeyword(sort) MapSource(Nat) MapTo(to) MapTarget(N) MapKeyword(op) "
       "MapSource(_+_) MapTo(to) MapTarget(_++_) RenameClose()) Terminator(.)\n"
       "Import: Keyword(inc) ModuleRef(LIST) ModExp(LIST[view to NAT is sort Elt to Nat . "
       "endv]) InstOpen([) ViewKeyword(view) To(to) ModuleRef(NAT) ModExp(NAT) Is(is) "
       "MapKeyword(sort) MapSource(Elt) MapTo(to) MapTarget(Nat) ElementEnd(.) ViewEnd(endv) "
       "InstClose(]) Terminator(.)\n"
       "ModuleEnd: Keyword(endo)"},
      // Arguments nest; a sum is parenthesised to be renamed; a name's "." at the end of its
      // line ends the statement.
      {"obj A is pr PAIR[NAT, LIST[INT]] . us (A + B) *(op f to g) .\n  including NAT.\nendo",
       "ModuleHeader: Keyword(obj) ModuleName(A) Is(is)\n"
       "Import: Keyword(pr) ModuleRef(PAIR) ModExp(PAIR[NAT, LIST[INT]]) InstOpen([) "
       "ModuleRef(NAT) ModExp(NAT) ModuleRef(LIST) ModExp(LIST[INT]) InstOpen([) ModuleRef(INT) "
       "ModExp(INT) InstClose(]) InstClose(]) Terminator(.)\n"
       "Import: Keyword(us) ModExp((A + B) *(op f to g)) ModuleRef(A) ModExp(A + B) "
       "ModuleRef(B) RenameOpen(() MapKeyword(op) MapSource(f) MapTo(to) MapTarget(g) "
       "RenameClose()) Terminator(.)\n"
       "Import: Keyword(including) ModuleRef(NAT) ModExp(NAT) Terminator(.)\n"
       "ModuleEnd: Keyword(endo)"},
  });
}

TEST(ScriptReader, SortsAndSubsorts) {
  // «sort Nat.» ends its line, so the period is split from the name and SortName holds just Nat.
  // In a subsort chain the names between two "<" signs form one level: «A B < C < D» puts A and B
  // together below C, and each "<" has its own mark.
  check({
      {"obj A is\n  sort Nat.\n  sorts A B C .\n  subsort A < B .\n  subsorts A B < C < D .\n"
       "endo",
       "ModuleHeader: Keyword(obj) ModuleName(A) Is(is)\n"
       "Sorts: Keyword(sort) SortName(Nat) Terminator(.)\n"
       "Sorts: Keyword(sorts) SortName(A) SortName(B) SortName(C) Terminator(.)\n"
       "Subsorts: Keyword(subsort) SortName(A) SubsortLess(<) SortName(B) Terminator(.)\n"
       "Subsorts: Keyword(subsorts) SortName(A) SortName(B) SubsortLess(<) SortName(C) "
       "SubsortLess(<) SortName(D) Terminator(.)\n"
       "ModuleEnd: Keyword(endo)"},
  });
}

TEST(ScriptReader, Operators) {
  // With "op" all words before the colon are one name, so «_ + _» is a single OpName, spaces
  // included. With "ops" each word or parenthesised group is a name, and the parentheses stay in
  // the mark. A colon may touch the name, as in «cdr_:». A constant simply has no ArgSort. In the
  // long attribute list no known attribute follows "poly", so AttrUnknown runs up to the "]", and
  // Words covers the same text without its first word.
  check({
      {"obj A is\n  op f : A B -> C .\n  op cdr_: List -> List .\n  op c : -> S [comm].\n"
       "  ops (_+_) (_*_) : S S -> S .\n  ops a b : -> S .\n  op _ + _ : S S -> S .\nendo",
       "ModuleHeader: Keyword(obj) ModuleName(A) Is(is)\n"
       "Operator: Keyword(op) OpName(f) Colon(:) ArgSort(A) ArgSort(B) Arrow(->) ResultSort(C) "
       "Terminator(.)\n"
       "Operator: Keyword(op) OpName(cdr_) Colon(:) ArgSort(List) Arrow(->) ResultSort(List) "
       "Terminator(.)\n"
       "Operator: Keyword(op) OpName(c) Colon(:) Arrow(->) ResultSort(S) AttrOpen([) "
       "Attr(comm) AttrClose(]) Terminator(.)\n"
       "Operator: Keyword(ops) OpName((_+_)) OpName((_*_)) Colon(:) ArgSort(S) ArgSort(S) "
       "Arrow(->) ResultSort(S) Terminator(.)\n"
       "Operator: Keyword(ops) OpName(a) OpName(b) Colon(:) Arrow(->) ResultSort(S) "
       "Terminator(.)\n"
       "Operator: Keyword(op) OpName(_ + _) Colon(:) ArgSort(S) ArgSort(S) Arrow(->) "
       "ResultSort(S) Terminator(.)\n"
       "ModuleEnd: Keyword(endo)"},
      // Every attribute; an unknown one takes the words up to the next one known.
      {"obj A is op _+_ : N N -> N [assoc comm idem memo associative commutative idempotent "
       "id: 0 idr: (0) prec 33 strat (1 2 0) gather (E e) poly (1 2) intrinsic] . endo",
       "ModuleHeader: Keyword(obj) ModuleName(A) Is(is)\n"
       "Operator: Keyword(op) OpName(_+_) Colon(:) ArgSort(N) ArgSort(N) Arrow(->) "
       "ResultSort(N) AttrOpen([) Attr(assoc) Attr(comm) Attr(idem) Attr(memo) "
       "Attr(associative) Attr(commutative) Attr(idempotent) AttrId(id:) IdTerm(0) AttrId(idr:) "
       "IdTerm((0)) AttrPrec(prec) AttrNumber(33) AttrStrat(strat) AttrArgs((1 2 0)) "
       "AttrGather(gather) AttrArgs((E e)) AttrUnknown(poly (1 2) intrinsic) "
       "Words((1 2) intrinsic) AttrClose(]) Terminator(.)\n"
       "ModuleEnd: Keyword(endo)"},
      {"obj A is op f : S -> S [strat (1 0) *** why\n memo] . endo",
       "ModuleHeader: Keyword(obj) ModuleName(A) Is(is)\n"
       "Operator: Keyword(op) OpName(f) Colon(:) ArgSort(S) Arrow(->) ResultSort(S) AttrOpen([) "
       "AttrStrat(strat) AttrArgs((1 0)) Comment(*** why) Attr(memo) AttrClose(]) "
       "Terminator(.)\n"
       "ModuleEnd: Keyword(endo)"},
  });
}

TEST(ScriptReader, VariablesLetsAndPrincipalSorts) {
  // "var" takes several names just as "vars" does; the keyword's own spelling is kept in its mark.
  // All statements stand on one line here, so their ends are found from the free-standing periods
  // alone.
  check({
      {"obj A is var X : S . vars X Y : S . var X Y : S . let x = f(3) . psort S . endo",
       "ModuleHeader: Keyword(obj) ModuleName(A) Is(is)\n"
       "Variables: Keyword(var) VarName(X) Colon(:) SortName(S) Terminator(.)\n"
       "Variables: Keyword(vars) VarName(X) VarName(Y) Colon(:) SortName(S) Terminator(.)\n"
       "Variables: Keyword(var) VarName(X) VarName(Y) Colon(:) SortName(S) Terminator(.)\n"
       "Let: Keyword(let) ConstantName(x) Equals(=) Term(f(3)) Terminator(.)\n"
       "PrincipalSort: Keyword(psort) SortName(S) Terminator(.)\n"
       "ModuleEnd: Keyword(endo)"},
  });
}

// Where a statement's "." is: standing alone, stuck to the last word at the end of its line
// (not elsewhere), after ")" but not in a qualification «(t).S».
TEST(ScriptReader, Equations) {
  // The number 3.14 keeps its dot, as the period is inside the word. A comment after «beer.» still
  // leaves that period at the end of its line, and the comment becomes layout. In the long "ceq"
  // the first two "if"s are closed by the two "fi"s, so the third begins the condition; the fourth
  // has its own "fi" and stays inside it. In «X if if X then true else false fi» the single "fi"
  // closes the inner "if", which leaves the outer one to start the condition.
  check({
      {"obj A is\r\n  eq f(X) = beer.\r\n  eq f(X) = beer. *** why\n  eq x = 3.14 .\n"
       "  eq f(X) = g(X). eq (X).S = X .\n  eq (f(X)).Nat = f((X).Nat) .\n  eq a = b\n  .\nendo",
       "ModuleHeader: Keyword(obj) ModuleName(A) Is(is)\n"
       "Equation: Keyword(eq) Lhs(f(X)) Equals(=) Rhs(beer) Terminator(.)\n"
       "Equation: Keyword(eq) Lhs(f(X)) Equals(=) Rhs(beer) Terminator(.)\n"
       "Layout: Comment(*** why)\n"
       "Equation: Keyword(eq) Lhs(x) Equals(=) Rhs(3.14) Terminator(.)\n"
       "Equation: Keyword(eq) Lhs(f(X)) Equals(=) Rhs(g(X)) Terminator(.)\n"
       "Equation: Keyword(eq) Lhs((X).S) QualifyDot(.) Equals(=) Rhs(X) Terminator(.)\n"
       "Equation: Keyword(eq) Lhs((f(X)).Nat) QualifyDot(.) Equals(=) Rhs(f((X).Nat)) "
       "QualifyDot(.) Terminator(.)\n"
       "Equation: Keyword(eq) Lhs(a) Equals(=) Rhs(b) Terminator(.)\n"
       "ModuleEnd: Keyword(endo)"},
      // A condition starts at the first "if" of the right side that no "fi" closes.
      {"obj A is cq f(X) = g(X) if X > 0 .\n"
       "ceq f(X) = if X then if Y then a else b fi else c fi if X and if Y then Z else W fi .\n"
       "[lbl] eq f(X) = X .\n[l1 l2] cq f(X) = X if if X then true else false fi . endo",
       "ModuleHeader: Keyword(obj) ModuleName(A) Is(is)\n"
       "Equation: Keyword(cq) Lhs(f(X)) Equals(=) Rhs(g(X)) If(if) Condition(X > 0) "
       "Terminator(.)\n"
       "Equation: Keyword(ceq) Lhs(f(X)) Equals(=) Rhs(if X then if Y then a else b fi else c "
       "fi) If(if) Condition(X and if Y then Z else W fi) Terminator(.)\n"
       "Equation: Label([lbl] ) Words(lbl) LabelName(lbl) Keyword(eq) Lhs(f(X)) Equals(=) "
       "Rhs(X) Terminator(.)\n"
       "Equation: Label([l1 l2] ) Words(l1 l2) LabelName(l1 l2) Keyword(cq) Lhs(f(X)) "
       "Equals(=) Rhs(X) If(if) Condition(if X then true else false fi) Terminator(.)\n"
       "ModuleEnd: Keyword(endo)"},
  });
}

// Comments between statements are layout items; inside one, marks of its own.
TEST(ScriptReader, Comments) {
  // A "***(" comment counts nested parentheses and may span lines: in the first text the ")" after
  // y closes only the inner pair. Left open, it runs to the end of the text. Inside an equation
  // the place of a comment matters: "*** c1" has more of the right side after it, so Rhs covers
  // it, while "--- c2" has only the period after it and Rhs ends before it. The comment after "is"
  // belongs to layout because the header is already complete.
  check({
      {"*** a\n--- b\n***> c\n---> d\n***(x (y)\nz) red a .\n****\n***x\n***( to the end",
       "Layout: Comment(*** a) Comment(--- b) Comment(***> c) Comment(---> d) "
       "Comment(***(x (y)\\nz))\n"
       "Reduce: Keyword(red) Term(a) Terminator(.)\n"
       "Layout: Comment(****) Comment(***x) Comment(***( to the end)"},
      {"obj A is *** after is\n  op f : S -> S . --- after op\n  eq f(X) *** in lhs\n    = X .\n"
       "  eq f(X) = ***(in (a)\n b) X .\n  eq f(X) = X *** c1\n    + 1 --- c2\n    .\nendo",
       "ModuleHeader: Keyword(obj) ModuleName(A) Is(is)\n"
       "Layout: Comment(*** after is)\n"
       "Operator: Keyword(op) OpName(f) Colon(:) ArgSort(S) Arrow(->) ResultSort(S) "
       "Terminator(.)\n"
       "Layout: Comment(--- after op)\n"
       "Equation: Keyword(eq) Lhs(f(X)) Comment(*** in lhs) Equals(=) Rhs(X) Terminator(.)\n"
       "Equation: Keyword(eq) Lhs(f(X)) Equals(=) Comment(***(in (a)\\n b)) Rhs(X) "
       "Terminator(.)\n"
       "Equation: Keyword(eq) Lhs(f(X)) Equals(=) Rhs(X *** c1\\n    + 1) Comment(*** c1) "
       "Comment(--- c2) Terminator(.)\n"
       "ModuleEnd: Keyword(endo)"},
  });
}

TEST(ScriptReader, ViewsAndMakes) {
  // A view is a single item however many lines it has, so its elements end with ElementEnd and a
  // comment among them is a mark of the view. A mapping's source is everything up to "to", which
  // is how «X < Y» becomes one MapSource. Views and makes end with a closing word and have no
  // Terminator, so two makes can follow each other on a line.
  check({
      {"view V from TRIV to NAT is\n  sort Elt to Nat .\n  op f to g .\n  var X : Elt .\n"
       "  vars X Y : Elt . *** c\n  op X < Y to Y < X .\nendv",
       "View: Keyword(view) ViewName(V) From(from) ModuleRef(TRIV) ModExp(TRIV) To(to) "
       "ModuleRef(NAT) ModExp(NAT) Is(is) MapKeyword(sort) MapSource(Elt) MapTo(to) "
       "MapTarget(Nat) ElementEnd(.) MapKeyword(op) MapSource(f) MapTo(to) MapTarget(g) "
       "ElementEnd(.) MapKeyword(var) VarName(X) Colon(:) SortName(Elt) ElementEnd(.) "
       "MapKeyword(vars) VarName(X) VarName(Y) Colon(:) SortName(Elt) ElementEnd(.) "
       "Comment(*** c) MapKeyword(op) MapSource(X < Y) MapTo(to) MapTarget(Y < X) "
       "ElementEnd(.) ViewEnd(endv)"},
      {"view V from T to M is weiv",
       "View: Keyword(view) ViewName(V) From(from) ModuleRef(T) ModExp(T) To(to) ModuleRef(M) "
       "ModExp(M) Is(is) ViewEnd(weiv)"},
      {"make NLIST is LIST[NATV] endm make P[X :: TRIV] is LIST[X] endm",
       "Make: Keyword(make) ModuleName(NLIST) Is(is) ModuleRef(LIST) ModExp(LIST[NATV]) "
       "InstOpen([) ModuleRef(NATV) ModExp(NATV) InstClose(]) MakeEnd(endm)\n"
       "Make: Keyword(make) ModuleName(P) ParamsOpen([) ParamName(X) ParamGroup(X :: TRIV) "
       "ParamColons(::) ModuleRef(TRIV) ModExp(TRIV) ParamsClose(]) Is(is) ModuleRef(LIST) "
       "ModExp(LIST[X]) InstOpen([) ModuleRef(X) ModExp(X) InstClose(]) MakeEnd(endm)"},
  });
}

TEST(ScriptReader, Commands) {
  // The word "in" has two uses: at the start of a statement it reads a file, and after "red",
  // "reduce" or "parse" it names the module for the term. File and session commands take no
  // period, so they have no Terminator, and FileName may hold dots as in ../lib/list.obj. In
  // «apply .lbl at top .» the dot that begins a word does not end the statement. The ")" inside
  // the string of the first Lisp expression is not counted as a closing one. "show" and "open" may
  // stand without an operand.
  check({
      {"red f(a) . reduce in NAT : s 0 .\nexec a . execute b .\nred in LIST[NAT] : a .\n"
       "red (a).Nat . red f(a). ***> s 0",
       "Reduce: Keyword(red) Term(f(a)) Terminator(.)\n"
       "Reduce: Keyword(reduce) In(in) ModuleRef(NAT) ModExp(NAT) InColon(:) Term(s 0) "
       "Terminator(.)\n"
       "Reduce: Keyword(exec) Term(a) Terminator(.)\n"
       "Reduce: Keyword(execute) Term(b) Terminator(.)\n"
       "Reduce: Keyword(red) In(in) ModuleRef(LIST) ModExp(LIST[NAT]) InstOpen([) "
       "ModuleRef(NAT) ModExp(NAT) InstClose(]) InColon(:) Term(a) Terminator(.)\n"
       "Reduce: Keyword(red) Term((a).Nat) QualifyDot(.) Terminator(.)\n"
       "Reduce: Keyword(red) Term(f(a)) Terminator(.)\n"
       "Layout: Comment(***> s 0)"},
      {"red in A is BUBBLES[NAT] : sorting(3 1) .",
       "Reduce: Keyword(red) In(in) ModuleRef(A) ModExp(A) NamedIs(is) ModuleRef(BUBBLES) "
       "ModExp(BUBBLES[NAT]) InstOpen([) ModuleRef(NAT) ModExp(NAT) InstClose(]) InColon(:) "
       "Term(sorting(3 1)) Terminator(.)"},
      {"parse f(a) . parse in A : b .",
       "Parse: Keyword(parse) Term(f(a)) Terminator(.)\n"
       "Parse: Keyword(parse) In(in) ModuleRef(A) ModExp(A) InColon(:) Term(b) Terminator(.)"},
      // Between open and close: declarations and commands.
      {"open NAT . op x : -> Nat . [l] eq x = 0 . red x . select B . close\n"
       "openr A . close open . close",
       "Open: Keyword(open) ModuleRef(NAT) ModExp(NAT) Terminator(.)\n"
       "Operator: Keyword(op) OpName(x) Colon(:) Arrow(->) ResultSort(Nat) Terminator(.)\n"
       "Equation: Label([l] ) Words(l) LabelName(l) Keyword(eq) Lhs(x) Equals(=) Rhs(0) "
       "Terminator(.)\n"
       "Reduce: Keyword(red) Term(x) Terminator(.)\n"
       "Select: Keyword(select) ModuleRef(B) ModExp(B) Terminator(.)\n"
       "Close: Keyword(close)\n"
       "Open: Keyword(openr) ModuleRef(A) ModExp(A) Terminator(.)\n"
       "Close: Keyword(close)\n"
       "Open: Keyword(open) Terminator(.)\n"
       "Close: Keyword(close)"},
      // A file's name is the next word, to the end of its line.
      {"in list\nin ../lib/list.obj  *** c\ninput x",
       "Input: Keyword(in) FileName(list)\n"
       "Input: Keyword(in) FileName(../lib/list.obj)\n"
       "Layout: Comment(*** c)\n"
       "Input: Keyword(input) FileName(x)"},
      {"set include BOOL off .\nshow NAT .\nshow .\nsh time .\nstart f(a) .\n"
       "apply .lbl at top .",
       "Set: Keyword(set) Words(include BOOL off) Terminator(.)\n"
       "Show: Keyword(show) Words(NAT) Terminator(.)\n"
       "Show: Keyword(show) Terminator(.)\n"
       "Show: Keyword(sh) Words(time) Terminator(.)\n"
       "Proof: Keyword(start) Words(f(a)) Terminator(.)\n"
       "Proof: Keyword(apply) Words(.lbl at top) Terminator(.)"},
      // Lisp: a parenthesised expression, strings and all, or a word.
      {"ev (+ 1 \"a)\" 2)\neval (x)\nevq x\nlisp (a)\nobj A is ev (x) endo",
       "Unsupported: Keyword(ev) Lisp((+ 1 \"a)\" 2))\n"
       "Unsupported: Keyword(eval) Lisp((x))\n"
       "Unsupported: Keyword(evq) Lisp(x)\n"
       "Unsupported: Keyword(lisp) Lisp((a))\n"
       "ModuleHeader: Keyword(obj) ModuleName(A) Is(is)\n"
       "Unsupported: Keyword(ev) Lisp((x))\n"
       "ModuleEnd: Keyword(endo)"},
      {"compile x .\nrun y .\ndo clear memo .\ncall-that x .\ntest reduction a expect: b .\n"
       "cd ../lib\nls lib\npwd\nq\nquit\neof",
       "Unsupported: Keyword(compile) Words(x) Terminator(.)\n"
       "Unsupported: Keyword(run) Words(y) Terminator(.)\n"
       "Unsupported: Keyword(do) Words(clear memo) Terminator(.)\n"
       "Unsupported: Keyword(call-that) Words(x) Terminator(.)\n"
       "Unsupported: Keyword(test) Words(reduction a expect: b) Terminator(.)\n"
       "Session: Keyword(cd) Words(../lib)\n"
       "Session: Keyword(ls) Words(lib)\n"
       "Session: Keyword(pwd)\n"
       "Session: Keyword(q)\n"
       "Session: Keyword(quit)\n"
       "Session: Keyword(eof)"},
      {"", ""},
      {" \n\t", ""},
  });
}

// Builds the rendered message for the source name "t", the one read() passes. Lines and columns
// count from 1. The unexpected text is inserted as given, so a caller quotes a character itself
// and leaves "end of input" without quotes.
std::string failure(int line, int column, std::string_view unexpected,
                    std::string_view expecting = "") {
  std::string out = "\"t\" (line " + std::to_string(line) + ", column " + std::to_string(column)
                    + "):\nunexpected " + std::string(unexpected);
  // Some failures expect nothing in particular, such as the surplus ")" in «red f(a)) .»; their
  // message has no second line.
  if (!expecting.empty()) out += "\nexpecting " + std::string(expecting);
  return out;
}

TEST(ScriptReader, ParseErrors) {
  const std::string endOfInput = "end of input";
  // What is expected depends on where the reader stands: at the top level, inside a module or
  // between "open" and "close". This is why "endo", "close" and «pr NAT .» fail at column 1 when
  // nothing has been opened. A missing period shows only at the end: in «obj A is eq f(X) = X
  // endo» the word "endo" is taken into the right side, and the failure is at column 26, just past
  // the last letter. "---(" is a one-line comment, so its second line is read as a statement.
  const Case cases[] = {
      {"obj A is sort S .", failure(1, 18, endOfInput, "a declaration or the end of the module")},
      {"open A . red a .", failure(1, 17, endOfInput, "a declaration, a command or \"close\"")},
      {"bogus x .", failure(1, 1, "\"b\"", "a module, a view or a command")},
      {"obj A is sort S . foo . endo",
       failure(1, 19, "\"f\"", "a declaration or the end of the module")},
      {"endo", failure(1, 1, "\"e\"", "a module, a view or a command")},
      {"close", failure(1, 1, "\"c\"", "a module, a view or a command")},
      {"pr NAT .", failure(1, 1, "\"p\"", "a module, a view or a command")},
      {"---(a\nb) red a .", failure(2, 1, "\"b\"", "a module, a view or a command")},
      {"obj a", failure(1, 6, endOfInput, "\"[\" or \"is\"")},
      {"obj A[X :: TRIV is endo", failure(1, 17, "\"i\"", "\"]\" or \"is\"")},
      {"obj A is op f S -> S . endo", failure(1, 22, "\".\"", "\":\"")},
      {"obj A is op : S -> S . endo", failure(1, 13, "\":\"", "term")},
      {"obj A is op f : S -> . endo", failure(1, 22, "\".\"", "name")},
      {"obj A is op f : S -> S [assoc . endo",
       failure(1, 31, "\".\"", "an attribute, name, \"]\" or \".\"")},
      {"obj A is var X . endo", failure(1, 16, "\".\"", "\":\"")},
      {"obj A is sorts . endo", failure(1, 16, "\".\"", "term")},
      // Inside parentheses a "." may be an operator «(a . b)»: the ")" is missed at the
      // end, or at a "." that ends its line.
      {"obj A is eq f(X = X . endo", failure(1, 27, endOfInput, "\")\"")},
      {"obj A is eq f(X = X .\nendo", failure(1, 21, "\".\"", "\")\"")},
      {"obj A is eq f(X) = X endo", failure(1, 26, endOfInput, "\".\"")},
      {"obj A is cq f(X) = X . endo", failure(1, 22, "\".\"", "\"if\"")},
      {"obj A is [l eq a = b . endo", failure(1, 22, "\".\"", "\"]\"")},
      {"red f(a .", failure(1, 9, "\".\"", "\")\"")},
      {"red f(a)) .", failure(1, 9, "\")\"")},
      {"red in A b .", failure(1, 10, "\"b\"", "\":\"")},
      {"make N is LIST[NAT endm", failure(1, 20, "\"e\"", "\"]\", \"*\", \"+\" or \"endm\"")},
      {"ev (a", failure(1, 6, endOfInput, "\")\"")},
      // A view's element that does not parse is told at its start.
      // A mapping without its "." reads on into "endv": the "." is what is missing.
      {"view V from T to M is sort A to B endv", failure(1, 39, endOfInput, "\".\"")},
  };
  for (const Case& c : cases) EXPECT_EQ(read(c.input), c.expected) << c.input;
}

/// The text a little at a time: each window reaches a few bytes further than the last.
class Trickle {
 public:
  // Keeps a view of the text, which must outlive this object. The first window is empty, so a
  // reader has to call more() before it sees a byte.
  Trickle(std::string_view text, unsigned seed) : text_(text), random_(seed) {}

  // Relies on done_ never passing reach_; otherwise the unsigned difference would wrap round to a
  // huge length.
  std::string_view window() const { return text_.substr(done_, reach_ - done_); }
  // Counted from the start of the whole text, so that item offsets do not depend on how the text
  // was cut.
  std::uint64_t windowOffset() const { return done_; }
  // Drops bytes from the front of the window. The count must not exceed the window's length.
  void advance(std::size_t bytes) { done_ += bytes; }
  bool more() {
    // At the end of the text the window stays as it is, and false tells the reader that no longer
    // one will come.
    if (reach_ == text_.size()) return false;
    // Grows by one to three bytes and is cut off at the end: with 9 of 10 bytes reached, a draw of
    // 3 still gives 10. Unread bytes stay in the window, so an unfinished item can be tried again
    // from its start.
    reach_ = std::min(text_.size(), reach_ + 1 + random_() % 3);
    return true;
  }

 private:
  std::string_view text_;
  std::size_t done_ = 0;
  std::size_t reach_ = 0;
  std::mt19937 random_;
};

/// Every item as heard: where it starts, its text, its kind and marks.
struct ItemLog {
  std::string log;
  // Copies everything into the log at once and keeps no view of the item. The text is written raw,
  // line ends included, so a difference in layout shows too.
  void item(const ItemView& item) {
    log +=
        std::to_string(item.offset) + " [" + std::string(item.text) + "] " + describe(item) + "\n";
  }
};

// Works for any source of windows; the forwarding reference lets callers pass a temporary, which
// lives until the call returns.
template <class Input>
std::string readThrough(std::string_view text, Input&& input) {
  ItemLog sink;
  if (auto failure = reader::script::readScriptItems(input, sink)) {
    // The failure is rendered against the whole text, so its line and column do not depend on the
    // last window. The items heard before it stay in front and are compared as well.
    return sink.log + engine::renderFailure(engine::makeFailure(*failure, "t", text));
  }
  return sink.log;
}

// Whatever the windows, an item that ran into the end of one is read again over a longer
// one: the items, their texts, offsets and marks, and any failure, are those of the text
// read whole.
TEST(ScriptReader, ReadsTheSameInAnyWindows) {
  // Whole statements are mixed with broken ones, and most orders are invalid as a module, such as
  // a declaration before any header. Many texts thus end in a failure, which must be the same for
  // all windows too.
  const std::vector<std::string> pieces{
      "obj LIST[X :: TRIV] is",
      "th T is",
      "endo",
      "endth",
      "sorts List NeList .",
      "sort A.",
      "subsorts A < B < C .",
      "pr LIST[view to NAT is sort Elt to Nat . endv] *(op f to g) .",
      "op _+_ : Nat Nat -> Nat [assoc id: 0 prec 33 gather (E e)] .",
      "ops (_+_) (_*_) : S S -> S .",
      "op cdr_: List -> List .",
      "var X Y : S .",
      "eq f(X) = beer.",
      "eq (f(X)).Nat = X .",
      "cq f(X) = if X then a else b fi if X > 0 .",
      "[lbl] eq a = b .",
      "*** a comment",
      "***> shown",
      "***(a (b)\n c)",
      "view V from TRIV to NAT is sort Elt to Nat . op f to g . endv",
      "make M is LIST[NAT] + A endm",
      "red in A is B[NAT] : f(a) .",
      "red s 0 .",
      "open A .",
      "close",
      "in lib/list",
      "set trace on .",
      "ev (+ 1 \"(\")",
      "eq f(X = X .",
      "op f : S -> S [strat (1 0] .",
      "bogus .",
      ".",
  };
  // The two bytes of "\r\n" can fall into different windows. Whether the period of «beer.» ends a
  // statement depends on what follows it, so a window that stops right there cannot settle the
  // matter.
  const std::string layout[] = {" ", "\n", "  ", "\r\n", " *** c\n"};
  std::mt19937 random(4711);
  for (int i = 0; i < 3000; ++i) {
    std::string text;
    // One to eight pieces, so a text is never empty.
    const int count = 1 + static_cast<int>(random() % 8);
    for (int j = 0; j < count; ++j) {
      text += pieces[random() % pieces.size()];
      text += layout[random() % std::size(layout)];
    }
    // The run with the text in one piece is the reference for the trickled one.
    const std::string whole = readThrough(text, reader::WholeText(text));
    // The loop index seeds the cuts, so each text is divided differently but the same way on each
    // run. ASSERT_EQ stops at the first mismatch and prints the text that caused it.
    ASSERT_EQ(readThrough(text, Trickle(text, static_cast<unsigned>(i))), whole) << text;
  }
}

// The items' texts are the whole text read, and each item is where its offset says.
TEST(ScriptReader, ItemsCoverTheText) {
  // Begins with a comment and ends in blank space, so layout at both ends has to be covered by
  // items as well.
  const std::string text =
      "*** lists\nobj LIST[X :: TRIV] is\n  sort List . op nil : -> List .\nendo\n"
      "make L is LIST[NAT] endm\nred in L : nil . ***> nil\n  \n";
  auto result = readScript("t", text);
  // Must hold before the std::get below, which would throw if the variant held a failure.
  ASSERT_TRUE(std::holds_alternative<Script>(result));
  const Script& script = std::get<Script>(result);
  EXPECT_EQ(script.text(), text);
  EXPECT_EQ(script.sourceName(), "t");
  std::string joined;
  for (std::size_t i = 0; i < script.size(); ++i) {
    // Before the append, joined is as long as all earlier items together, which is where this one
    // has to start. A gap or an overlap between neighbours would show as a wrong offset.
    EXPECT_EQ(script.item(i).offset, joined.size());
    joined += script.item(i).text;
  }
  // The offsets alone would not reveal text missing after the last item; this comparison does.
  EXPECT_EQ(joined, text);
}

}  // namespace
}  // namespace objcafe
