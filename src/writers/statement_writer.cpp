// SPDX-License-Identifier: MIT
#include "writers/statement_writer.hpp"

#include <algorithm>
#include <map>
#include <string>

#include "model/builtin_modules.hpp"
#include "objcafe/output_name.hpp"
#include "writers/identity_instances.hpp"

namespace objcafe::writers {
namespace {

using model::ModuleCatalogue;

std::string_view importKeyword(std::string_view word) {
  if (word == "protecting" || word == "pr") return "pr(";
  if (word == "extending" || word == "ex") return "ex(";
  if (word == "using" || word == "us") return "us(";
  return "inc(";
}

std::string_view shortAttribute(std::string_view word) {
  if (word == "associative") return "assoc";
  if (word == "commutative") return "comm";
  if (word == "idempotent") return "idem";
  return word;
}

/// The switches of `set` that CafeOBJ has, by their OBJ names, with their CafeOBJ names.
std::string_view cafeSwitch(std::string_view name) {
  static const std::map<std::string_view, std::string_view> kSwitches = {
      {"include BOOL", "include BOOL"},
      {"include RWL", "include RWL"},
      {"trace", "trace"},
      {"trace whole", "trace whole"},
      {"stats", "stats"},
      {"statistics", "statistics"},
      {"verbose", "verbose"},
      {"reduce conditions", "reduce conditions"},
      {"show var sorts", "show var sorts"},
      {"memo", "memo"},
      {"clear memo", "clean memo"},
      {"all eqns", "all axioms"},
  };
  const auto found = kSwitches.find(name);
  return found == kSwitches.end() ? std::string_view{} : found->second;
}

/// CafeOBJ's form of OBJ's «gather (E e)», which lets the left operand hold the same
/// precedence, and of «gather (e E)»; empty for any other.
std::string_view gatherOf(std::string_view list) {
  const std::vector<std::string_view> words = wordsOf(list);
  if (words.size() == 2 && words[0] == "E" && words[1] == "e") return "l-assoc";
  if (words.size() == 2 && words[0] == "e" && words[1] == "E") return "r-assoc";
  return {};
}

}  // namespace

void StatementWriter::write() {
  switch (item_.kind) {
    case ItemKind::Unsupported:
      if (textOf(item_.marks.front()) == "do" && wordsOf(text_).size() >= 3
          && wordsOf(text_)[1] == "clear" && wordsOf(text_)[2] == "memo") {
        out_.put(std::string_view("clean memo"));
        return;
      }
      leaveAsComment();
      return;
    case ItemKind::Set:
      writeSet();
      return;
    case ItemKind::Reduce:
    case ItemKind::Parse:
      if (find(Role::NamedIs) != nullptr) {
        writeNamedReduction();
        return;
      }
      break;
    case ItemKind::PrincipalSort:
      return;
    default:
      break;
  }
  writeRange(0, text_.size());
  putDroppedAttributes();
  for (const Mark& comment : moved_) {
    out_.put(' ');
    putInlineComment(out_, textOf(comment));
  }
  if (item_.kind == ItemKind::Equation && find(Role::Condition) != nullptr) {
    putIdentityInstances(out_, item_, known_, notes_);
  }
}

bool StatementWriter::rewrites(const Mark& mark) const {
  switch (mark.role) {
    case Role::Keyword:
      return rewritesKeyword(mark);
    case Role::Terminator:
      return rewritesTerminator(mark);
    case Role::ModuleName:
      return model::isBuiltinModule(textOf(mark));
    case Role::Colon:
      return stuck(mark);
    case Role::Attr:
      return shortAttribute(textOf(mark)) != textOf(mark);
    case Role::ArgSort:
    case Role::ResultSort:
    case Role::SortName:
      return renamedQualifier(textOf(mark)) != std::string_view::npos;
    case Role::OpName:
    case Role::Arrow:
    case Role::SubsortLess:
    case Role::Equals:
    case Role::If:
    case Role::ParamColons:
    case Role::AttrId:
    case Role::AttrNumber:
    case Role::AttrArgs:
    case Role::ConstantName:
    case Role::In:
    case Role::InColon:
    case Role::LabelName:
    case Role::Lisp:
      return false;
    case Role::Words:
      return item_.kind == ItemKind::Show;
    case Role::Rhs:
      return find(Role::Condition) != nullptr && ifOutsideParentheses(item_, mark);
    default:
      return rewritesExpression(mark);
  }
}

bool StatementWriter::rewritesTerminator(const Mark& mark) const {
  switch (item_.kind) {
    case ItemKind::Sorts:
    case ItemKind::Subsorts:
    case ItemKind::Import:
    case ItemKind::Show:
      return true;
    case ItemKind::Operator:
      return stuck(mark) || sharedIdentity() != nullptr;
    default:
      return stuck(mark);
  }
}

bool StatementWriter::rewritesKeyword(const Mark& mark) const {
  const std::string_view word = textOf(mark);
  switch (item_.kind) {
    case ItemKind::Equation:
      return word != "eq" || find(Role::Label) != nullptr;
    case ItemKind::Operator:
    case ItemKind::Select:
    case ItemKind::Close:
    case ItemKind::Proof:
    case ItemKind::Session:
    case ItemKind::Let:
    case ItemKind::View:
    case ItemKind::Make:
    case ItemKind::Input:
    case ItemKind::Show:
      return false;
    case ItemKind::Variables:
      return word == "var" && count(Role::VarName) > 1;
    default:
      return true;
  }
}

bool StatementWriter::trimsBlanksBefore(const Mark& mark) const {
  switch (mark.role) {
    case Role::Terminator:
      return item_.kind == ItemKind::Import || item_.kind == ItemKind::Show;
    case Role::MakeEnd:
      return true;
    default:
      return trimsBlanksBeforeExpression(mark);
  }
}

void StatementWriter::writeMark(const Mark& mark) {
  switch (mark.role) {
    case Role::Comment:
      writeComment(mark);
      return;
    case Role::Keyword:
      writeKeyword(mark);
      return;
    case Role::Terminator:
      writeTerminator(mark);
      return;
    case Role::ModuleName:
      writeDefinedName(mark);
      return;
    case Role::ParamsOpen:
      out_.put('(');
      return;
    case Role::ParamsClose:
      out_.put(')');
      return;
    case Role::ParamName:
      writeParameter(mark);
      return;
    case Role::Is:
      writeIs(mark);
      return;
    case Role::MakeEnd:
      out_.put(')');
      return;
    case Role::Colon:
      out_.put(std::string_view(" :"));
      return;
    case Role::AttrOpen:
      writeAttributesOpen();
      return;
    case Role::AttrClose:
      putSharedIdentity(true);
      out_.put('}');
      return;
    case Role::Attr:
      out_.put(shortAttribute(textOf(mark)));
      return;
    case Role::AttrPrec:
      out_.put(std::string_view("prec:"));
      return;
    case Role::AttrStrat:
      out_.put(std::string_view("strat:"));
      return;
    case Role::AttrGather:
      writeGather(mark);
      return;
    case Role::AttrUnknown:
      dropAttribute(mark);
      return;
    case Role::Label:
      return;  // written after the keyword
    case Role::FileName:
      out_.put(outputNameFor(textOf(mark)));
      return;
    case Role::Words:
      writeShown(mark);
      return;
    case Role::ArgSort:
    case Role::ResultSort:
    case Role::SortName:
      writeSort(mark);
      return;
    case Role::Rhs:
      writeRightSide(mark);
      return;
    default:
      writeExpressionMark(mark);
      return;
  }
}

void StatementWriter::writeComment(const Mark& mark) {
  const std::string_view text = textOf(mark);
  if (item_.kind == ItemKind::Layout && mark.begin >= blockCommentsUpTo_) {
    putComment(out_, text);
  } else if (beforeCloseInTerm(mark)) {
    moved_.push_back(mark);
  } else {
    putInlineComment(out_, text);
  }
}

void StatementWriter::writeSort(const Mark& mark) {
  const std::string_view text = textOf(mark);
  const std::size_t dot = renamedQualifier(text);
  out_.put(text.substr(0, dot + 1));
  out_.put(ModuleCatalogue::renamedName(text.substr(dot + 1)));
}

void StatementWriter::writeRightSide(const Mark& rhs) {
  // The comments after its last word stay after the ")": CafeOBJ does not read a «|#» before
  // one. The walk goes on inside the side.
  out_.put('(');
  insertAt(contentEnd(item_, rhs), ")");
  pos_ = rhs.begin;
}

/// Where the "." of `sort` is when it qualifies the sort by a module the translation
/// renames («Nat.NAT»); npos otherwise.
std::size_t StatementWriter::renamedQualifier(std::string_view sort) const {
  const std::size_t dot = sort.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return std::string_view::npos;
  return known_.isRenamed(sort.substr(dot + 1)) ? dot : std::string_view::npos;
}

/// Whether `comment` lies in a term and only blanks and comments stand between it and a
/// ")": CafeOBJ reads no «|#» there, so the comment goes after the statement.
bool StatementWriter::beforeCloseInTerm(const Mark& comment) const {
  const bool inTerm = std::any_of(item_.marks.begin(), item_.marks.end(), [&](const Mark& m) {
    return (m.role == Role::Term || m.role == Role::Lhs || m.role == Role::Rhs
            || m.role == Role::Condition || m.role == Role::IdTerm)
           && m.begin <= comment.begin && comment.end <= m.end;
  });
  if (!inTerm) return false;
  std::size_t at = comment.end;
  for (const Mark& m : item_.marks) {
    if (m.role != Role::Comment || m.begin < at) continue;
    while (at < m.begin && isBlank(text_[at])) ++at;
    if (at != m.begin) break;
    at = m.end;
  }
  while (at < text_.size() && isBlank(text_[at])) ++at;
  return at < text_.size() && text_[at] == ')';
}

/// What a show names: a module renamed is shown by its CafeOBJ name, as it was defined.
void StatementWriter::writeShown(const Mark& words) {
  std::size_t at = words.begin;
  while (at < words.end) {
    const Mark* comment = nullptr;
    for (const Mark& m : item_.marks) {
      if (m.role == Role::Comment && m.begin == at) comment = &m;
    }
    if (comment != nullptr) {
      putInlineComment(out_, textOf(*comment));
      at = comment->end;
      continue;
    }
    std::size_t end = at;
    while (end < words.end && isWordByte(text_[end])) ++end;
    if (end == at) {
      out_.put(text_[at++]);
      continue;
    }
    const std::string_view word = text_.substr(at, end - at);
    out_.put(known_.isRenamed(word) ? ModuleCatalogue::renamedName(word) : std::string(word));
    at = end;
  }
}

void StatementWriter::writeKeyword(const Mark& mark) {
  const std::string_view word = textOf(mark);
  switch (item_.kind) {
    case ItemKind::ModuleHeader:
      out_.put(std::string_view(word == "th" ? "mod*" : "mod!"));
      return;
    case ItemKind::ModuleEnd:
      out_.put('}');
      return;
    case ItemKind::Import:
      out_.put(importKeyword(word));
      skipBlanks();
      return;
    case ItemKind::Sorts:
    case ItemKind::Subsorts:
      out_.put('[');
      return;
    case ItemKind::Variables:
      out_.put(std::string_view("vars"));
      return;
    case ItemKind::Equation:
      out_.put(std::string_view(word == "eq" ? "eq" : "ceq"));
      if (const Mark* label = find(Role::LabelName)) {
        out_.put(std::string_view(" ["));
        out_.put(textOf(*label));
        out_.put(std::string_view("] :"));
      }
      return;
    case ItemKind::Reduce:
      out_.put(std::string_view(word == "red" || word == "reduce" ? word : "red"));
      if (find(Role::In) == nullptr) putContextModule(mark);
      return;
    case ItemKind::Parse:
      out_.put(word);
      if (find(Role::In) == nullptr) putContextModule(mark);
      return;
    case ItemKind::Open:
      out_.put(std::string_view("open"));
      // «open .» opens the last module in OBJ; CafeOBJ needs its name.
      if (find(Role::ModExp) == nullptr && !known_.current().empty()) {
        out_.put(' ');
        ExpressionWriter::putStored(out_, known_.current(), known_);
      }
      return;
    default:
      out_.put(word);
      return;
  }
}

void StatementWriter::writeTerminator(const Mark& mark) {
  switch (item_.kind) {
    case ItemKind::Sorts:
    case ItemKind::Subsorts:
      out_.put(std::string_view(stuck(mark) ? " ]" : "]"));
      return;
    case ItemKind::Import:
      out_.put(')');
      return;
    case ItemKind::Show:
      return;  // «show term .» reads the "." as what to show
    case ItemKind::Operator:
      if (find(Role::AttrOpen) == nullptr) putSharedIdentity(false);
      [[fallthrough]];
    default:
      out_.put(std::string_view(stuck(mark) ? " ." : "."));
      return;
  }
}

/// A module that a header or a make defines: a name the interpreter has a module of is
/// written under another, as every use of it after this.
void StatementWriter::writeDefinedName(const Mark& mark) {
  const std::string_view name = textOf(mark);
  const std::string renamed = ModuleCatalogue::renamedName(name);
  note(mark, joined({"module name \"", name,
                     "\" is a built-in module of the CafeOBJ interpreter, which refuses to ",
                     "redefine it: the translation names it \"", renamed,
                     "\", here and wherever it is used after this"}));
  out_.put(renamed);
}

/// «X Y :: T» is «X :: T, Y :: T» in CafeOBJ.
void StatementWriter::writeParameter(const Mark& mark) {
  const Mark* group = nullptr;
  for (const Mark& candidate : item_.marks) {
    if (candidate.role == Role::ParamGroup && candidate.begin <= mark.begin
        && mark.end <= candidate.end) {
      group = &candidate;
    }
  }
  std::vector<const Mark*> names;
  const Mark* colons = nullptr;
  for (const Mark& candidate : item_.marks) {
    if (group == nullptr || candidate.begin < group->begin || candidate.end > group->end) continue;
    if (candidate.role == Role::ParamName) names.push_back(&candidate);
    if (candidate.role == Role::ParamColons && colons == nullptr) colons = &candidate;
  }
  if (names.size() < 2 || colons == nullptr) {
    out_.put(textOf(mark));
    return;
  }
  std::size_t theory = colons->end;
  while (theory < group->end && isBlank(text_[theory])) ++theory;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) out_.put(std::string_view(", "));
    out_.put(textOf(*names[i]));
    out_.put(std::string_view(" :: "));
    ExpressionWriter(out_, item_, known_, notes_).writeStretch(theory, group->end);
  }
  pos_ = group->end;
}

/// The identity family an operator without one of its own shares in OBJ: one of its name
/// and number of arguments, declared with an identity, whose result lies above this one's.
/// Asked of an operator's "." and again where its attributes are written: found once.
const model::IdentityFamily* StatementWriter::sharedIdentity() const {
  if (!sharedIdentityKnown_) {
    sharedIdentity_ = findSharedIdentity();
    sharedIdentityKnown_ = true;
  }
  return sharedIdentity_;
}

const model::IdentityFamily* StatementWriter::findSharedIdentity() const {
  const std::vector<model::IdentityFamily>& scope = known_.identitiesInScope();
  if (scope.empty() || find(Role::AttrId) != nullptr) return nullptr;
  const Mark* name = find(Role::OpName);
  const Mark* resultMark = find(Role::ResultSort);
  if (name == nullptr || resultMark == nullptr) return nullptr;
  const std::string_view result = textOf(*resultMark);
  const std::size_t arguments = count(Role::ArgSort);
  for (const model::IdentityFamily& family : scope) {
    if (family.name == textOf(*name) && family.arguments == arguments && family.resultSort != result
        && known_.isBelow(known_.openModuleName(), result, family.resultSort)) {
      return &family;
    }
  }
  return nullptr;
}

/// OBJ gives an identity to every operator of a name and number of arguments whose result
/// lies below that of one declared with it; CafeOBJ only to those declared with it, so the
/// translation declares it on them (with the associativity it goes with).
void StatementWriter::putSharedIdentity(bool inAttributes) {
  const model::IdentityFamily* family = sharedIdentity();
  if (family == nullptr) return;
  bool assoc = false;
  for (const Mark& mark : item_.marks) {
    if (mark.role == Role::Attr && shortAttribute(textOf(mark)) == "assoc") assoc = true;
  }
  if (!inAttributes) out_.put(std::string_view("{"));
  if (!assoc) out_.put(std::string_view(" assoc"));
  out_.put(std::string_view(" id: "));
  out_.put(family->identity);
  out_.put(' ');
  if (!inAttributes) out_.put(std::string_view("} "));
}

/// An attribute list of which CafeOBJ keeps nothing is left out whole: the interpreter
/// fails on «{}».
void StatementWriter::writeAttributesOpen() {
  const Mark* close = find(Role::AttrClose, current_ + 1);
  bool kept = sharedIdentity() != nullptr;
  for (std::size_t i = current_ + 1; !kept && close != nullptr && &item_.marks[i] != close; ++i) {
    const Mark& mark = item_.marks[i];
    if (mark.role == Role::Attr || mark.role == Role::AttrId || mark.role == Role::AttrPrec
        || mark.role == Role::AttrStrat) {
      kept = true;
    }
    if (mark.role == Role::AttrGather) {
      const Mark* args = find(Role::AttrArgs, i + 1);
      kept = args != nullptr && !gatherOf(textOf(*args)).empty();
    }
  }
  if (kept || close == nullptr) {
    out_.put('{');
    return;
  }
  for (std::size_t i = current_ + 1; &item_.marks[i] != close; ++i) {
    const Mark& mark = item_.marks[i];
    if (mark.role == Role::AttrUnknown) dropAttribute(mark);
    if (mark.role == Role::AttrGather) {
      const Mark* args = find(Role::AttrArgs, i + 1);
      dropAttribute({Role::AttrUnknown, mark.begin, args != nullptr ? args->end : mark.end});
    }
  }
  pos_ = close->end;
}

/// «gather (E e)» lets the left operand hold the same precedence: CafeOBJ's l-assoc.
void StatementWriter::writeGather(const Mark& mark) {
  const Mark* args = find(Role::AttrArgs, current_ + 1);
  if (args == nullptr) return;
  const std::string_view cafe = gatherOf(textOf(*args));
  if (!cafe.empty()) {
    out_.put(cafe);
  } else {
    dropAttribute({Role::AttrUnknown, mark.begin, args->end});
  }
  pos_ = args->end;
}

/// An attribute CafeOBJ refuses (it loses the whole module): left out, and written as a
/// comment after the declaration.
void StatementWriter::dropAttribute(const Mark& attribute) {
  std::string_view text = textOf(attribute);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  std::string_view name = text.substr(0, std::min(text.size(), text.find_first_of(" \t\r\n(")));
  note(attribute, joined({"attribute \"", name,
                          "\" has no CafeOBJ counterpart: it is left out, as a comment"}));
  dropped_.push_back(attribute);
}

/// In «#| |#», since more may follow on the line.
void StatementWriter::putDroppedAttributes() {
  for (const Mark& attribute : dropped_) {
    out_.put(std::string_view(" #| dropped: "));
    std::string_view text = textOf(attribute);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    putInBlock(out_, text);
    out_.put(std::string_view(" |#"));
  }
}

/// After a command's keyword: the module it acts on, where CafeOBJ needs one.
void StatementWriter::putContextModule(const Mark& keyword) {
  if (known_.inOpen()) return;
  const model::StoredExp& module = known_.current();
  if (module.empty()) {
    note(keyword, joined({"no module is known for this \"", textOf(keyword),
                          "\": the CafeOBJ interpreter reduces in the module selected "
                          "before, and has none unless one is"}));
    return;
  }
  out_.put(std::string_view(" in "));
  ExpressionWriter::putStored(out_, module, known_);
  out_.put(std::string_view(" :"));
}

/// An item with no CafeOBJ counterpart: each of its lines as a comment.
void StatementWriter::leaveAsComment() {
  const std::string_view keyword = textOf(item_.marks.front());
  std::string why;
  if (keyword == "ev" || keyword == "eval" || keyword == "evq" || keyword == "lisp") {
    why = "evaluates Lisp, which the CafeOBJ interpreter does not";
  } else if (keyword == "compile" || keyword == "run") {
    why = "is a command of a compiler for OBJ, not of OBJ";
  } else {
    why = "has no CafeOBJ counterpart";
  }
  note(item_.marks.front(), joined({"\"", keyword, "\" ", why, ": it is left as a comment"}));
  putCommentedOut(text_);
}

/// A statement as a comment, «#| |#» since more may follow on its line.
void StatementWriter::putCommentedOut(std::string_view text) {
  out_.put(std::string_view("#| "));
  putInBlock(out_, text);
  out_.put(std::string_view(" |#"));
}

/// «set SWITCH on .»: CafeOBJ's switches have no "."; those it lacks stay as a comment.
void StatementWriter::writeSet() {
  const Mark* words = find(Role::Words);
  std::vector<std::string_view> parts =
      words != nullptr ? wordsOf(textOf(*words)) : std::vector<std::string_view>{};
  std::string name;
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    if (i > 0) name += ' ';
    name += parts[i];
  }
  const std::string_view cafe = cafeSwitch(name);
  if (cafe.empty()) {
    note(
        item_.marks.front(),
        joined({"switch \"", name, "\" has no CafeOBJ counterpart: the set is left as a comment"}));
    putCommentedOut(text_);
    return;
  }
  out_.put(std::string_view("set "));
  out_.put(cafe);
  out_.put(' ');
  out_.put(parts.back());
}

/// «red in A is M : t .» names M as A: «make A (M) red in A : t .».
void StatementWriter::writeNamedReduction() {
  const Mark* named = find(Role::ModExp);
  const Mark* is = find(Role::NamedIs);
  const Mark* exp = nullptr;
  for (const Mark& mark : item_.marks) {
    if (mark.role == Role::ModExp && mark.begin > is->end) {
      exp = &mark;
      break;
    }
  }
  const Mark* colon = find(Role::InColon);
  const std::string_view name = textOf(*named);
  const bool builtin = model::isBuiltinModule(name);
  out_.put(std::string_view("make "));
  if (builtin) {
    writeDefinedName({Role::ModuleName, named->begin, named->end});
  } else {
    out_.put(name);
  }
  out_.put(std::string_view(" ("));
  ExpressionWriter(out_, item_, known_, notes_).writeStretch(exp->begin, exp->end);
  out_.put(std::string_view(") "));
  const std::string_view word = textOf(item_.marks.front());
  out_.put(word == "red" || word == "reduce" || word == "parse" ? word : "red");
  out_.put(std::string_view(" in "));
  out_.put(builtin ? ModuleCatalogue::renamedName(name) : std::string(name));
  out_.put(' ');
  pos_ = colon->begin;
  writeRange(colon->begin, text_.size());
}

void StatementWriter::writeIs(const Mark& mark) {
  if (item_.kind == ItemKind::ModuleHeader) {
    out_.put('{');
    return;
  }
  if (item_.kind == ItemKind::Make && &mark == find(Role::Is)) {
    out_.put('(');
    skipBlanks();
    return;
  }
  writeExpressionMark(mark);
}

}  // namespace objcafe::writers
