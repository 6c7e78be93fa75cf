// SPDX-License-Identifier: MIT
// OBJ as people write it, written as CafeOBJ by strCafeOBJ: each form's CafeOBJ text, byte for
// byte, and the warnings of what the translation leaves to the user.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "objcafe/script.hpp"
#include "objcafe/script_writers.hpp"

namespace objcafe {
namespace {

/// The CafeOBJ of `obj`, then each warning on a line of its own: «! LINE:COLUMN message».
std::string cafe(std::string_view obj) {
  // The result is a variant: either the parsed script or a parse failure. A failure is rendered
  // and returned as the text, so a case whose OBJ does not parse shows the parser's message in the
  // mismatch instead of stopping the test program.
  auto script = readScript("t.obj", obj);
  if (auto* failure = std::get_if<engine::ParseFailure>(&script)) {
    return engine::renderFailure(*failure);
  }
  std::vector<Warning> warnings;
  // The warnings come back through the pointer, in a list separate from the text. Both must be
  // joined here for one comparison to cover them.
  std::string out = strCafeOBJ(std::get<Script>(script), &warnings);
  // The line feed goes before each warning, not after it. A translation that already ends with
  // one, as those closing with "select A .\n" do, therefore has an empty line before its first
  // "!", while a text of plain commands has none. The expected strings depend on this. Warnings
  // keep the order in which the translation reported them, and no line feed follows the last.
  for (const Warning& warning : warnings) {
    out += "\n! " + std::to_string(warning.position.line) + ":"
           + std::to_string(warning.position.column) + " " + warning.message;
  }
  return out;
}

// Both members are views of string literals, which live as long as the program, so a case can be
// copied or passed on without owning its text. The second one holds the translation together with
// its warnings, in the form the helper above produces.
struct Case {
  std::string_view obj;
  std::string_view cafeobj;
};

// Each case is translated from scratch, so modules defined in one case are unknown in the next. A
// case that needs a theory such as MONOID must define it itself.
void check(std::initializer_list<Case> cases) {
  // A mismatch does not stop the loop, so the remaining cases still run. The OBJ source is printed
  // with the failure because the cases carry no names.
  for (const Case& c : cases) EXPECT_EQ(cafe(c.obj), c.cafeobj) << c.obj;
}

// Headers and ends; the first sort declared is the principal sort, named in the header,
// which waits for it; a module with no sort of its own has none.
TEST(ScriptCafeOBJ, ModulesAndTheories) {
  // The closing words "endo", "endth", "jbo" and "ht" all become "}", and a module's layout stays
  // on one line or on several as in the source. PAIR2[X Y :: TRIV] declares two parameters with
  // one theory, and each gets its own "::" in CafeOBJ. A psort that has been taken into the header
  // leaves only its surrounding blanks behind, hence the two blanks in "{  [ S T ] }". Positions
  // count from 1: in module B the psort begins at column 22 of the second line. The text ends by
  // selecting the module defined last.
  check({
      {"obj A is sort S . endo\n"
       "th T is sorts E F . endth\n"
       "obj B is sort S . jbo\n"
       "th U is sort E . ht",
       "mod! A principal-sort S { [ S ] }\n"
       "mod* T principal-sort E { [ E F ] }\n"
       "mod! B principal-sort S { [ S ] }\n"
       "mod* U principal-sort E { [ E ] }\n"
       "select U .\n"},
      {"obj LIST[X :: TRIV] is\n"
       "  sorts List NeList .\n"
       "endo\n"
       "obj PAIR[X :: TRIV, Y :: TRIV] is sort Pair . endo\n"
       "obj PAIR2[X Y :: TRIV] is sort Pair . endo",
       "mod! LIST(X :: TRIV) principal-sort List {\n"
       "  [ List NeList ]\n"
       "}\n"
       "mod! PAIR(X :: TRIV, Y :: TRIV) principal-sort Pair { [ Pair ] }\n"
       "mod! PAIR2(X :: TRIV, Y :: TRIV) principal-sort Pair { [ Pair ] }\n"
       "select PAIR2 .\n"},
      {"obj A is\n"
       "  pr NAT .\n"
       "  op f : Nat -> Nat .\n"
       "endo",
       "mod! A {\n"
       "  pr(NAT)\n"
       "  op f : Nat -> Nat .\n"
       "}\n"
       "select A .\n"},
      {"obj A is *** the header's comment\n"
       "  pr NAT .\n"
       "  sort S .\n"
       "endo",
       "mod! A principal-sort S { ** the header's comment\n"
       "  pr(NAT)\n"
       "  [ S ]\n"
       "}\n"
       "select A .\n"},
      // psort names the principal sort when it comes first; after the first sort it is too
      // late, unless it names that sort
      {"obj A is psort T . sorts S T . endo\n"
       "obj B is sorts S T . psort T . endo\n"
       "obj C is sorts S T . psort S . endo",
       "mod! A principal-sort T {  [ S T ] }\n"
       "mod! B principal-sort S { [ S T ]  }\n"
       "mod! C principal-sort S { [ S T ]  }\n"
       "select C .\n"
       "\n"
       "! 2:22 psort comes after the module's first sort, which the translation made its principal "
       "sort: CafeOBJ names it in the module's header"},
  });
}

// A view's elements end with ",", the last with nothing; a sort mapping OBJ implies
// (the theory's principal sort to the target's) is written out.
TEST(ScriptCafeOBJ, ViewsAndMakes) {
  // For NAT+ the mapping "sort M -> Nat" is put first, taken from MONOID's first sort, and needs a
  // comma because elements follow. NAT0 has no elements, so its mapping stands without one. In
  // NATD the variable line counts as an element and ends with a comma too. Square brackets of an
  // instantiation become parentheses, but those of a renaming become braces. An inline view
  // without "from" still gets M, found through ITER's parameter. When the sort mapping is already
  // written, none is added. A view does not change the module selected at the end, a make does.
  check({
      {"view V from TRIV to NAT is\n"
       "  sort Elt to Nat .\n"
       "  op f to g .\n"
       "endv",
       "view V from TRIV to NAT {\n"
       "  sort Elt -> Nat,\n"
       "  op f -> g\n"
       "}"},
      {"th MONOID is sort M . op e : -> M . op _*_ : M M -> M . endth\n"
       "view NAT+ from MONOID to NAT is\n"
       "  op _*_ to _+_ .\n"
       "  op e to 0 .\n"
       "endv\n"
       "view NAT0 from MONOID to NAT is endv",
       "mod* MONOID principal-sort M { [ M ] op e : -> M . op _*_ : M M -> M . }\n"
       "view NAT+ from MONOID to NAT { sort M -> Nat,\n"
       "  op _*_ -> _+_,\n"
       "  op e -> 0\n"
       "}\n"
       "view NAT0 from MONOID to NAT { sort M -> Nat  }\n"
       "select MONOID .\n"},
      {"th POSET is sort Elt . op _<_ : Elt Elt -> Bool . endth\n"
       "view NATD from POSET to NAT is\n"
       "  vars L1 L2 : Elt .\n"
       "  op L1 < L2 to L1 < L2 and L1 =/= L2 .\n"
       "endv",
       "mod* POSET principal-sort Elt { [ Elt ] op _<_ : Elt Elt -> Bool . }\n"
       "view NATD from POSET to NAT { sort Elt -> Nat,\n"
       "  vars L1 L2 : Elt,\n"
       "  op L1 < L2 -> L1 < L2 and L1 =/= L2\n"
       "}\n"
       "select POSET .\n"},
      {"make NLIST is LIST[NAT] endm\n"
       "make P is PAIR[NAT, INT] endm\n"
       "make S is A + B endm\n"
       "make R is NAT *(sort Nat to N, op _+_ to _++_) endm",
       "make NLIST (LIST(NAT))\n"
       "make P (PAIR(NAT, INT))\n"
       "make S (A + B)\n"
       "make R (NAT *{ sort Nat -> N, op _+_ -> _++_ })\n"
       "select R .\n"},
      // inline views: the theory is the parameter's
      {"th MONOID is sort M . op e : -> M . endth\n"
       "obj ITER[M :: MONOID] is sort List . endo\n"
       "make I is ITER[view to NAT is op e to 0 . endv] endm\n"
       "make J is ITER[view from MONOID to NAT is sort M to Nat . endv] endm",
       "mod* MONOID principal-sort M { [ M ] op e : -> M . }\n"
       "mod! ITER(M :: MONOID) principal-sort List { [ List ] }\n"
       "make I (ITER(view to NAT { sort M -> Nat, op e -> 0 }))\n"
       "make J (ITER(view from MONOID to NAT { sort M -> Nat }))\n"
       "select J .\n"},
  });
}

// Imports, sorts, subsorts, operators, variables, equations and lets.
TEST(ScriptCafeOBJ, ModuleElements) {
  // Long and short import words give the same short form with parentheses. A period or colon stuck
  // to the last name is split off, as in "D." and "cdr_:", so the statement still ends where OBJ
  // ends it. "var P Q" becomes "vars" because it declares two names. A label moves from before
  // "eq" to after it, followed by a colon, and "cq" is written "ceq". In "s(if N == 0 ...)" the
  // inner "if" is already enclosed, so no parentheses are added, and an "if" inside the condition
  // needs none either, since it comes after the one that opens the condition.
  check({
      {"obj A is\n"
       "  protecting NAT .\n"
       "  pr NAT .\n"
       "  extending NAT .\n"
       "  ex NAT .\n"
       "  using NAT .\n"
       "  us NAT .\n"
       "  including NAT .\n"
       "  inc NAT .\n"
       "  pr LIST[NAT] + A *(op f to g).\n"
       "endo",
       "mod! A {\n"
       "  pr(NAT)\n"
       "  pr(NAT)\n"
       "  ex(NAT)\n"
       "  ex(NAT)\n"
       "  us(NAT)\n"
       "  us(NAT)\n"
       "  inc(NAT)\n"
       "  inc(NAT)\n"
       "  pr(LIST(NAT) + A *{ op f -> g })\n"
       "}\n"
       "select A .\n"},
      {"obj A is\n"
       "  sort S .\n"
       "  sorts A B C D.\n"
       "  subsort A < B .\n"
       "  subsorts A B < C < D .\n"
       "endo",
       "mod! A principal-sort S {\n"
       "  [ S ]\n"
       "  [ A B C D ]\n"
       "  [ A < B ]\n"
       "  [ A B < C < D ]\n"
       "}\n"
       "select A .\n"},
      {"obj A is\n"
       "  sort S .\n"
       "  op f : S S -> S .\n"
       "  op cdr_: S -> S .\n"
       "  ops a b : -> S .\n"
       "  ops (_+_) (_*_) : S S -> S .\n"
       "  op _ - _ : S S -> S .\n"
       "endo",
       "mod! A principal-sort S {\n"
       "  [ S ]\n"
       "  op f : S S -> S .\n"
       "  op cdr_ : S -> S .\n"
       "  ops a b : -> S .\n"
       "  ops (_+_) (_*_) : S S -> S .\n"
       "  op _ - _ : S S -> S .\n"
       "}\n"
       "select A .\n"},
      {"obj A is\n"
       "  sort S .\n"
       "  var X : S .\n"
       "  vars Y Z : S .\n"
       "  var P Q : S .\n"
       "endo",
       "mod! A principal-sort S {\n"
       "  [ S ]\n"
       "  var X : S .\n"
       "  vars Y Z : S .\n"
       "  vars P Q : S .\n"
       "}\n"
       "select A .\n"},
      {"obj A is\n"
       "  sort S .\n"
       "  op f : S -> S .\n"
       "  var X : S .\n"
       "  eq f(X) = X .\n"
       "  eq f(f(X)) = f(X).\n"
       "  eq f(X:S) = beer.\n"
       "  cq f(X) = X if X == X .\n"
       "  ceq f(X) = X if X == X .\n"
       "  [lbl] eq f(X) = X .\n"
       "  [l1 l2] cq f(X) = X if X == X .\n"
       "  cq f(X) = if X == X then X else f(X) fi if if X == X then true else false fi .\n"
       "endo",
       "mod! A principal-sort S {\n"
       "  [ S ]\n"
       "  op f : S -> S .\n"
       "  var X : S .\n"
       "  eq f(X) = X .\n"
       "  eq f(f(X)) = f(X) .\n"
       "  eq f(X:S) = beer .\n"
       "  ceq f(X) = X if X == X .\n"
       "  ceq f(X) = X if X == X .\n"
       "  eq [lbl] : f(X) = X .\n"
       "  ceq [l1 l2] : f(X) = X if X == X .\n"
       "  ceq f(X) = (if X == X then X else f(X) fi) if if X == X then true else false fi .\n"
       "}\n"
       "select A .\n"},
      {"obj A is\n"
       "  pr NAT .\n"
       "  let x = s 0 .\n"
       "endo",
       "mod! A {\n"
       "  pr(NAT)\n"
       "  let x = s 0 .\n"
       "}\n"
       "select A .\n"
       "\n"
       "! 3:3 CafeOBJ's let binds \"x\" in this module only: modules that import it do not see it, "
       "as they do in OBJ"},
      // CafeOBJ takes a conditional equation's first «if» outside parentheses for the one
      // before its condition: a right side that holds one is put in parentheses, the comments
      // after it left outside.
      {"obj A is\n"
       "  pr NAT .\n"
       "  op f : Nat -> Nat .\n"
       "  var N : Nat .\n"
       "  cq f(N) = if N == 0 then 0 else 1 fi *** why\n"
       "    if N > 3 .\n"
       "  cq f(N) = s(if N == 0 then 0 else 1 fi) if N > 3 .\n"
       "  cq f(N) = N if if N > 3 then true else false fi .\n"
       "endo",
       "mod! A {\n"
       "  pr(NAT)\n"
       "  op f : Nat -> Nat .\n"
       "  var N : Nat .\n"
       "  ceq f(N) = (if N == 0 then 0 else 1 fi) #| why |#\n"
       "    if N > 3 .\n"
       "  ceq f(N) = s(if N == 0 then 0 else 1 fi) if N > 3 .\n"
       "  ceq f(N) = N if if N > 3 then true else false fi .\n"
       "}\n"
       "select A .\n"},
  });
}

// OBJ's attributes in CafeOBJ's braces; those CafeOBJ lacks are left out, as a comment
// after the declaration, with a warning.
TEST(ScriptCafeOBJ, Attributes) {
  // Long attribute names are shortened, and "prec" and "strat" gain a colon. A gather pattern is
  // translated by its meaning: (E e) becomes l-assoc and (e E) becomes r-assoc, while (E E)
  // matches neither and is dropped. Dropping one attribute keeps its neighbours, so "[poly (1 2)
  // assoc]" leaves {assoc}. The comment naming what was dropped goes after the period, outside the
  // declaration. An empty "[]" disappears without a warning, as nothing is lost. Each warning
  // points at the attribute's first letter, column 22 in these lines, not at the bracket.
  check({
      {"obj A is\n"
       "  sort S .\n"
       "  op z : -> S .\n"
       "  op _+_ : S S -> S [assoc comm idem memo id: z prec 33] .\n"
       "  op _*_ : S S -> S [associative commutative idempotent idr: (z) strat (1 2 0)] .\n"
       "  op _-_ : S S -> S [gather (E e)] .\n"
       "  op _^_ : S S -> S [gather (e E) prec 20].\n"
       "endo",
       "mod! A principal-sort S {\n"
       "  [ S ]\n"
       "  op z : -> S .\n"
       "  op _+_ : S S -> S {assoc comm idem memo id: z prec: 33} .\n"
       "  op _*_ : S S -> S {assoc comm idem idr: (z) strat: (1 2 0)} .\n"
       "  op _-_ : S S -> S {l-assoc} .\n"
       "  op _^_ : S S -> S {r-assoc prec: 20} .\n"
       "}\n"
       "select A .\n"},
      {"obj A is\n"
       "  sort S .\n"
       "  op _+_ : S S -> S [poly (1 2) assoc] .\n"
       "  op _*_ : S S -> S [intrinsic] .\n"
       "  op _-_ : S S -> S [gather (E E)] .\n"
       "  op _^_ : S S -> S [] .\n"
       "endo",
       "mod! A principal-sort S {\n"
       "  [ S ]\n"
       "  op _+_ : S S -> S {assoc} . #| dropped: poly (1 2) |#\n"
       "  op _*_ : S S -> S  . #| dropped: intrinsic |#\n"
       "  op _-_ : S S -> S  . #| dropped: gather (E E) |#\n"
       "  op _^_ : S S -> S  .\n"
       "}\n"
       "select A .\n"
       "\n"
       "! 3:22 attribute \"poly\" has no CafeOBJ counterpart: it is left out, as a comment\n"
       "! 4:22 attribute \"intrinsic\" has no CafeOBJ counterpart: it is left out, as a comment\n"
       "! 5:22 attribute \"gather\" has no CafeOBJ counterpart: it is left out, as a comment"},
  });
}

// OBJ gives an identity to the overloads of an operator declared with one: CafeOBJ is told
// on each; a conditional equation gets its instances where a variable may be the identity.
TEST(ScriptCafeOBJ, Identities) {
  // Attributes taken from the first overload are added after those already there, as in {prec: 10
  // assoc id: nil }. The sort equation has two variables that can be nil, L and L', so it is
  // written 2 x 2 = 4 times. E and E' are of the smaller sort Elt and stay. A replacement reaches
  // the condition and the right side too, and S1 & S1 gives only two forms because both places
  // change together. In f(S1) the variable is no argument of _&_, so nothing is added. Seven
  // variables would need 128 forms: the equation is written once, with a warning.
  check({
      {"obj LIST is\n"
       "  sorts Elt List NeList .\n"
       "  subsorts Elt < NeList < List .\n"
       "  op nil : -> List .\n"
       "  op __ : List List -> List [assoc id: nil] .\n"
       "  op __ : NeList List -> NeList .\n"
       "  op __ : NeList NeList -> NeList [prec 10] .\n"
       "endo\n"
       "obj SORTING is\n"
       "  pr LIST .\n"
       "  op sort : List -> List .\n"
       "  vars L L' : List .\n"
       "  vars E E' : Elt .\n"
       "  cq sort(L E E' L') = sort(L E' E L') if E' == E .\n"
       "  eq sort(L) = L .\n"
       "endo",
       "mod! LIST principal-sort Elt {\n"
       "  [ Elt List NeList ]\n"
       "  [ Elt < NeList < List ]\n"
       "  op nil : -> List .\n"
       "  op __ : List List -> List {assoc id: nil} .\n"
       "  op __ : NeList List -> NeList { assoc id: nil } .\n"
       "  op __ : NeList NeList -> NeList {prec: 10 assoc id: nil } .\n"
       "}\n"
       "mod! SORTING {\n"
       "  pr(LIST)\n"
       "  op sort : List -> List .\n"
       "  vars L L' : List .\n"
       "  vars E E' : Elt .\n"
       "  ceq sort(L E E' L') = sort(L E' E L') if E' == E . ceq sort(L E E' nil) = sort(L E' E "
       "nil) if E' == E . ceq sort(nil E E' L') = sort(nil E' E L') if E' == E . ceq sort(nil E E' "
       "nil) = sort(nil E' E nil) if E' == E .\n"
       "  eq sort(L) = L .\n"
       "}\n"
       "select SORTING .\n"},
      {"obj S is\n"
       "  sort Set .\n"
       "  op empty : -> Set .\n"
       "  op _&_ : Set Set -> Set [assoc comm id: empty] .\n"
       "  op f : Set -> Set .\n"
       "  vars S1 S2 S3 S4 S5 S6 S7 : Set .\n"
       "  cq S1 & S2 = S1 if S1 == S2 .\n"
       "  cq f(S1) = S1 if S1 == S1 .\n"
       "  cq S1 & S2 & S3 & S4 & S5 & S6 & S7 = S1 if S1 == S2 .\n"
       "endo",
       "mod! S principal-sort Set {\n"
       "  [ Set ]\n"
       "  op empty : -> Set .\n"
       "  op _&_ : Set Set -> Set {assoc comm id: empty} .\n"
       "  op f : Set -> Set .\n"
       "  vars S1 S2 S3 S4 S5 S6 S7 : Set .\n"
       "  ceq S1 & S2 = S1 if S1 == S2 . ceq S1 & empty = S1 if S1 == empty . ceq empty & S2 = "
       "empty if empty == S2 . ceq empty & empty = empty if empty == empty .\n"
       "  ceq f(S1) = S1 if S1 == S1 .\n"
       "  ceq S1 & S2 & S3 & S4 & S5 & S6 & S7 = S1 if S1 == S2 .\n"
       "}\n"
       "select S .\n"
       "\n"
       "! 9:3 the identities this conditional equation may match need more instances of it than "
       "the translation writes: CafeOBJ may not apply it where a variable stands for an identity"},
      {"obj S is\n"
       "  sort Set .\n"
       "  op empty : -> Set .\n"
       "  op _&_ : Set Set -> Set [assoc comm id: empty] .\n"
       "  var S1 : Set .\n"
       "  cq S1 & S1 = if S1 == empty then empty else S1 fi if S1 =/= empty .\n"
       "endo",
       "mod! S principal-sort Set {\n"
       "  [ Set ]\n"
       "  op empty : -> Set .\n"
       "  op _&_ : Set Set -> Set {assoc comm id: empty} .\n"
       "  var S1 : Set .\n"
       "  ceq S1 & S1 = (if S1 == empty then empty else S1 fi) if S1 =/= empty . ceq empty & "
       "empty = (if empty == empty then empty else empty fi) if empty =/= empty .\n"
       "}\n"
       "select S .\n"},
  });
}

// Terms are carried as written, but for a qualification by a sort.
TEST(ScriptCafeOBJ, Terms) {
  // Whether the dot becomes a colon depends on what the name after it is. S is a sort of the
  // module, so (a).S turns into (a):S on either side of an equation and in a reduction. A is a
  // module, so the term keeps its dot and a warning at 8:8 points to that dot. The rest of the
  // reduction is still translated, with "in A" supplied.
  check({
      {"obj A is\n"
       "  sort S .\n"
       "  op a : -> S .\n"
       "  eq (a).S = a .\n"
       "  eq a = (a).S .\n"
       "endo\n"
       "red (a).S .\n"
       "red (a).A .",
       "mod! A principal-sort S {\n"
       "  [ S ]\n"
       "  op a : -> S .\n"
       "  eq (a):S = a .\n"
       "  eq a = (a):S .\n"
       "}\n"
       "red in A : (a):S .\n"
       "red in A : (a).A .\n"
       "select A .\n"
       "\n"
       "! 8:8 \"A\" qualifies a term by a module, which CafeOBJ cannot: left as it is"},
  });
}

// A reduction without a module reduces in OBJ's last one: the module defined, made,
// opened or selected last, or named by a reduction before.
TEST(ScriptCafeOBJ, Reductions) {
  // The translation follows OBJ's last module through the script and names it where OBJ leaves it
  // out: B after the make, then A again after "red in A". The first "red 0" has no such module, so
  // it stays bare and is warned about. Inside an open module a bare "red" is kept, and "open ."
  // gets the last module's name. "start" takes no module, so a select is put before it when the
  // current one may differ, as after "make B". The openr warning is placed at the declaration that
  // would be forgotten, 9:3.
  check({
      {"red 0 .\n"
       "obj A is sort S . op a : -> S . endo\n"
       "red a .\n"
       "make B is A endm\n"
       "red a .\n"
       "red in A : a .\n"
       "reduce a .\n"
       "exec a .\n"
       "parse a .\n"
       "parse in B : a .",
       "red 0 .\n"
       "mod! A principal-sort S { [ S ] op a : -> S . }\n"
       "red in A : a .\n"
       "make B (A)\n"
       "red in B : a .\n"
       "red in A : a .\n"
       "reduce in A : a .\n"
       "red in A : a .\n"
       "parse in A : a .\n"
       "parse in B : a .\n"
       "select B .\n"
       "\n"
       "! 1:1 no module is known for this \"red\": the CafeOBJ interpreter reduces in the module "
       "selected before, and has none unless one is"},
      {"obj A is sort S . op a : -> S . endo\n"
       "red in C is A : a .\n"
       "red a .\n"
       "red in D is LIST[A] : a .\n"
       "parse in E is A : a .",
       "mod! A principal-sort S { [ S ] op a : -> S . }\n"
       "make C (A) red in C : a .\n"
       "red in C : a .\n"
       "make D (LIST(A)) red in D : a .\n"
       "make E (A) parse in E : a .\n"
       "select E .\n"},
      {"obj A is sort S . op a : -> S . endo\n"
       "select A .\n"
       "red a .\n"
       "select A . *** why\n"
       "red a . select A .\n"
       "red a .",
       "mod! A principal-sort S { [ S ] op a : -> S . }\n"
       "select A .\n"
       "red in A : a .\n"
       "select A . #| why |#\n"
       "red in A : a . select A .\n"
       "red in A : a .\n"
       "select A .\n"},
      {"obj A is sort S . op a : -> S . endo\n"
       "open A .\n"
       "  op b : -> S .\n"
       "  eq b = a .\n"
       "  red b .\n"
       "close\n"
       "red a .\n"
       "openr A .\n"
       "  op c : -> S .\n"
       "close\n"
       "open .\n"
       "close",
       "mod! A principal-sort S { [ S ] op a : -> S . }\n"
       "open A .\n"
       "  op b : -> S .\n"
       "  eq b = a .\n"
       "  red b .\n"
       "close\n"
       "red in A : a .\n"
       "open A .\n"
       "  op c : -> S .\n"
       "close\n"
       "open A .\n"
       "close\n"
       "select A .\n"
       "\n"
       "! 9:3 what is declared after openr stays in the module in OBJ, but CafeOBJ's open forgets "
       "it at close: the translation opens with open"},
      {"obj A is sort S . op a : -> S . endo\n"
       "start a .\n"
       "apply red at top .\n"
       "make B is A endm\n"
       "start a .",
       "mod! A principal-sort S { [ S ] op a : -> S . }\n"
       "select A .\n"
       "start a .\n"
       "apply red at top .\n"
       "make B (A)\n"
       "select B .\n"
       "start a .\n"
       "select B .\n"},
      // CafeOBJ reads the rest of a select's line as its module expression.
      {"obj A is sort S . op a : -> S . endo\n"
       "select A . red a . *** c\n"
       "red a .",
       "mod! A principal-sort S { [ S ] op a : -> S . }\n"
       "select A . \n"
       "red in A : a . ** c\n"
       "red in A : a .\n"
       "select A .\n"},
      // After close, CafeOBJ acts on the module current before the open; OBJ on the opened one.
      {"obj A is sort S . op a : -> S . endo\n"
       "select A .\n"
       "obj B is sort T . op b : -> T . endo\n"
       "open B .\n"
       "  start b .\n"
       "close\n"
       "start b .",
       "mod! A principal-sort S { [ S ] op a : -> S . }\n"
       "select A .\n"
       "mod! B principal-sort T { [ T ] op b : -> T . }\n"
       "open B .\n"
       "  start b .\n"
       "close\n"
       "select B .\n"
       "start b .\n"
       "select B .\n"},
  });
}

// Other commands: files read in, switches, what CafeOBJ shows, and what it lacks.
TEST(ScriptCafeOBJ, Commands) {
  // File names in "in" get the extension .cafeobj, whether they had .obj or none. "set" and "show"
  // lose their final period, and some switches change words, such as "clear memo" to "clean memo".
  // A command that cannot be carried over stays in the text as a block comment, so nothing the
  // user wrote vanishes, and its warning gives the reason: Lisp, a compiler's command, or no
  // counterpart. "do clear memo" does have one and gets no warning. None of these commands sets a
  // last module, not even "show NAT", so no select is written at the end.
  check({
      {"in list\n"
       "in ../lib/list.obj\n"
       "in lib/set.obj *** sets",
       "in list.cafeobj\n"
       "in ../lib/list.cafeobj\n"
       "in lib/set.cafeobj ** sets"},
      {"set include BOOL off .\n"
       "set trace on .\n"
       "set stats off .\n"
       "set clear memo on .\n"
       "set all eqns on .\n"
       "set print with parens on .\n"
       "set blips on .",
       "set include BOOL off\n"
       "set trace on\n"
       "set stats off\n"
       "set clean memo on\n"
       "set all axioms on\n"
       "#| set print with parens on . |#\n"
       "#| set blips on . |#\n"
       "! 6:1 switch \"print with parens\" has no CafeOBJ counterpart: the set is left as a "
       "comment\n"
       "! 7:1 switch \"blips\" has no CafeOBJ counterpart: the set is left as a comment"},
      {"show NAT .\n"
       "show sorts NAT .\n"
       "show .\n"
       "sh time .",
       "show NAT\n"
       "show sorts NAT\n"
       "show\n"
       "sh time"},
      {"ev (+ 1 2)\n"
       "eval (setq x 1)\n"
       "compile fib .\n"
       "run fib 10 .\n"
       "do clear memo .\n"
       "call-that x .\n"
       "test reduction a expect: b .",
       "#| ev (+ 1 2) |#\n"
       "#| eval (setq x 1) |#\n"
       "#| compile fib . |#\n"
       "#| run fib 10 . |#\n"
       "clean memo\n"
       "#| call-that x . |#\n"
       "#| test reduction a expect: b . |#\n"
       "! 1:1 \"ev\" evaluates Lisp, which the CafeOBJ interpreter does not: it is left as a "
       "comment\n"
       "! 2:1 \"eval\" evaluates Lisp, which the CafeOBJ interpreter does not: it is left as a "
       "comment\n"
       "! 3:1 \"compile\" is a command of a compiler for OBJ, not of OBJ: it is left as a comment\n"
       "! 4:1 \"run\" is a command of a compiler for OBJ, not of OBJ: it is left as a comment\n"
       "! 6:1 \"call-that\" has no CafeOBJ counterpart: it is left as a comment\n"
       "! 7:1 \"test\" has no CafeOBJ counterpart: it is left as a comment"},
      {"cd ../lib\n"
       "pwd\n"
       "ls lib\n"
       "q",
       "cd ../lib\n"
       "pwd\n"
       "ls lib\n"
       "q"},
  });
}

// OBJ's comments as CafeOBJ's: a blank after each marker; «#| |#» where CafeOBJ takes no line
// comment (inside a statement, a view, a module expression) and for «***(».
TEST(ScriptCafeOBJ, Comments) {
  // Only the three-character marker is replaced, so "****" becomes "** *", with the fourth star as
  // text. The nested parentheses of a block do not end it, and a "|#" in its text is split into "|
  // #", which would otherwise close the CafeOBJ comment early. Inside a statement "***>" has no
  // block form, so its ">" stays as text. A comment moved behind the statement leaves its line
  // feed in place, and several keep their order: "one", then "two". In _+_(0 *** kept, 0) a comma
  // follows, not a parenthesis, so that comment stays where it was.
  check({
      {"*** plain\n"
       "--- dashes\n"
       "***> shown\n"
       "---> shown too\n"
       "***\n"
       "***nospace\n"
       "****\n"
       "***(block (nested)\n"
       "  lines |# inside)",
       "** plain\n"
       "-- dashes\n"
       "**> shown\n"
       "--> shown too\n"
       "**\n"
       "** nospace\n"
       "** *\n"
       "#|block (nested)\n"
       "  lines | # inside|#"},
      {"obj A is *** after is\n"
       "  sort S . --- after sort\n"
       "  op f : S -> S . ***> after op\n"
       "  op a : -> S .\n"
       "  eq f(a) *** in the left side\n"
       "    = a .\n"
       "  eq f(f(a)) = ***( a block ) a .\n"
       "  pr NAT *** in an import\n"
       "    .\n"
       "endo",
       "mod! A principal-sort S { ** after is\n"
       "  [ S ] -- after sort\n"
       "  op f : S -> S . **> after op\n"
       "  op a : -> S .\n"
       "  eq f(a) #| in the left side |#\n"
       "    = a .\n"
       "  eq f(f(a)) = #| a block |# a .\n"
       "  pr(NAT #| in an import |#\n"
       ")\n"
       "}\n"
       "select A .\n"},
      {"view V from TRIV to NAT is *** after is\n"
       "  sort Elt to Nat . --- between\n"
       "endv\n"
       "make M is LIST[NAT] *** in make\n"
       "  + NAT endm\n"
       "red in NAT : 0 ***> in a term\n"
       "  .",
       "view V from TRIV to NAT { #| after is |#\n"
       "  sort Elt -> Nat #| between |#\n"
       "}\n"
       "make M (LIST(NAT) #| in make |#\n"
       "  + NAT)\n"
       "red in NAT : 0 #| > in a term |#\n"
       "  .\n"
       "select NAT .\n"},
      // CafeOBJ reads no «|#» before a ")" in a term: such a comment goes after the statement.
      {"red in NAT : s(0 *** one\n  *** two\n  ) .\n"
       "red in NAT : 0 + (s 0 ***( a block )) .\n"
       "red in NAT : _+_(0 *** kept\n  , 0) .",
       "red in NAT : s(0 \n  \n  ) . #| one |# #| two |#\n"
       "red in NAT : 0 + (s 0 ) . #| a block |#\n"
       "red in NAT : _+_(0 #| kept |#\n  , 0) .\n"
       "select NAT .\n"},
  });
}

// OBJ's QIDL, which CafeOBJ lacks, is defined before its first use; IDENTICAL, which CafeOBJ
// reads only when asked, is required before the header of the first module that imports it
// (once the header is written, it is too late: a warning says so).
TEST(ScriptCafeOBJ, LibraryModules) {
  // The definition of QIDL is written once: a reduction is enough to bring it in, and module W
  // then uses it without a second copy. Its _<_ compares two identifiers through their strings.
  // "require identical" is likewise written once for both A and B. In the last case "sort S" has
  // already completed B's header when the import is read, so the require can no longer go before
  // it. The import is still written, and the warning points to it at 1:19.
  check({
      {"red in QIDL : 'a < 'b .\n"
       "obj W is pr QIDL . endo",
       "mod! QIDL principal-sort Qid { pr(QID) op _<_ : Qid Qid -> Bool . eq A:Qid < B:Qid = "
       "string<(string(A), string(B)) . }\n"
       "red in QIDL : 'a < 'b .\n"
       "mod! W { pr(QIDL) }\n"
       "select W .\n"},
      {"obj A is pr IDENTICAL . sort S . endo\n"
       "obj B is pr IDENTICAL . endo",
       "require identical\n"
       "mod! A principal-sort S { pr(IDENTICAL) [ S ] }\n"
       "mod! B { pr(IDENTICAL) }\n"
       "select B .\n"},
      {"obj B is sort S . pr IDENTICAL . endo",
       "mod! B principal-sort S { [ S ] pr(IDENTICAL) }\n"
       "select B .\n"
       "\n"
       "! 1:19 IDENTICAL is a library module of CafeOBJ, read with \"require identical\" before "
       "the "
       "module that imports it"},
  });
}

// A module named as one of the interpreter's is renamed, and so is every use of it after
// its definition; before it, the name is the interpreter's module.
TEST(ScriptCafeOBJ, ProtectedNames) {
  // Names are resolved in script order: A imports the interpreter's NAT because it comes before
  // the definition, and B imports NAT-OBJ. The new name reaches instantiation arguments, view
  // targets, module expressions, commands and both names in "show sorts NAT ... NAT". The sort Nat
  // keeps its name, and in Nat.NAT only the part after the dot changes. Nat.INT stays as it is,
  // since that script defines no INT. In "make INT is NAT" the new module is renamed but its body
  // still means the interpreter's NAT. Each renaming is warned about once, at the definition.
  check({
      {"obj A is pr NAT . endo\n"
       "obj NAT is sort Nat . op 0 : -> Nat . endo\n"
       "obj B is pr NAT . pr LIST[NAT] . endo\n"
       "view V from TRIV to NAT is sort Elt to Nat . endv\n"
       "make M is NAT + B endm\n"
       "red in NAT : 0 .\n"
       "select NAT .\n"
       "open NAT .\n"
       "close\n"
       "red in C is NAT : 0 .\n"
       "show NAT .\n"
       "show sorts NAT *** why\n"
       "  NAT .",
       "mod! A { pr(NAT) }\n"
       "mod! NAT-OBJ principal-sort Nat { [ Nat ] op 0 : -> Nat . }\n"
       "mod! B { pr(NAT-OBJ) pr(LIST(NAT-OBJ)) }\n"
       "view V from TRIV to NAT-OBJ { sort Elt -> Nat }\n"
       "make M (NAT-OBJ + B)\n"
       "red in NAT-OBJ : 0 .\n"
       "select NAT-OBJ .\n"
       "open NAT-OBJ .\n"
       "close\n"
       "make C (NAT-OBJ) red in C : 0 .\n"
       "show NAT-OBJ\n"
       "show sorts NAT-OBJ #| why |#\n"
       "  NAT-OBJ\n"
       "select C .\n"
       "\n"
       "! 2:5 module name \"NAT\" is a built-in module of the CafeOBJ interpreter, which refuses "
       "to redefine it: the translation names it \"NAT-OBJ\", here and wherever it is used after "
       "this"},
      // A sort qualified by the module: the module's CafeOBJ name.
      {"obj NAT is sort Nat . endo\n"
       "obj B is\n"
       "  pr NAT .\n"
       "  op f : Nat.NAT Nat.INT -> Nat.NAT .\n"
       "  var N : Nat.NAT .\n"
       "endo",
       "mod! NAT-OBJ principal-sort Nat { [ Nat ] }\n"
       "mod! B {\n"
       "  pr(NAT-OBJ)\n"
       "  op f : Nat.NAT-OBJ Nat.INT -> Nat.NAT-OBJ .\n"
       "  var N : Nat.NAT-OBJ .\n"
       "}\n"
       "select B .\n"
       "\n"
       "! 1:5 module name \"NAT\" is a built-in module of the CafeOBJ interpreter, which refuses "
       "to redefine it: the translation names it \"NAT-OBJ\", here and wherever it is used after "
       "this"},
      {"th TRIV is sort Elt . endth\n"
       "make INT is NAT endm",
       "mod* TRIV-OBJ principal-sort Elt { [ Elt ] }\n"
       "make INT-OBJ (NAT)\n"
       "select INT-OBJ .\n"
       "\n"
       "! 1:4 module name \"TRIV\" is a built-in module of the CafeOBJ interpreter, which refuses "
       "to redefine it: the translation names it \"TRIV-OBJ\", here and wherever it is used after "
       "this\n"
       "! 2:6 module name \"INT\" is a built-in module of the CafeOBJ interpreter, which refuses "
       "to redefine it: the translation names it \"INT-OBJ\", here and wherever it is used after "
       "this"},
  });
}

}  // namespace
}  // namespace objcafe
