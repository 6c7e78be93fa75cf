// SPDX-License-Identifier: MIT
#include "writers/script_cafeobj.hpp"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "model/builtin_modules.hpp"
#include "objcafe/output_name.hpp"

namespace objcafe::writers {
namespace {

using model::ModuleCatalogue;

constexpr bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'
         || static_cast<unsigned char>(c) == 160;
}
constexpr bool isLineEnd(char c) {
  return c == '\n' || c == '\r';
}

std::string joined(std::initializer_list<std::string_view> pieces) {
  std::string text;
  for (const std::string_view piece : pieces) text.append(piece);
  return text;
}

/// A comment in CafeOBJ: OBJ's «***» and «---» markers lose a character («*** x» is «** x»,
/// «***> x» is «**> x»). A «***(» comment runs over lines: each of its lines becomes a
/// comment. `oneLine` puts it all on one line, for a comment that follows a statement.
void putComment(TextBuffer& out, std::string_view comment, bool oneLine) {
  const char marker = comment[0];
  out.put(std::string_view(marker == '*' ? "**" : "--"));
  std::string_view rest = comment.substr(3);
  const std::string_view lineMark = marker == '*' ? "**" : "--";
  for (;;) {
    const std::size_t lineEnd = rest.find_first_of("\r\n");
    if (lineEnd == std::string_view::npos) {
      out.put(rest);
      return;
    }
    out.put(rest.substr(0, lineEnd));
    std::size_t next = lineEnd + 1;
    if (rest[lineEnd] == '\r' && next < rest.size() && rest[next] == '\n') ++next;
    if (oneLine) {
      out.put(' ');
    } else {
      out.put(rest.substr(lineEnd, next - lineEnd));
      out.put(lineMark);
      if (next < rest.size() && !isLineEnd(rest[next])) out.put(' ');
    }
    rest = rest.substr(next);
  }
}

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

/// The words of a parenthesised list «(E e)», without the parentheses.
std::vector<std::string_view> wordsOf(std::string_view list) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < list.size()) {
    while (at < list.size() && (isBlank(list[at]) || list[at] == '(' || list[at] == ')')) ++at;
    const std::size_t start = at;
    while (at < list.size() && !isBlank(list[at]) && list[at] != '(' && list[at] != ')') ++at;
    if (at > start) words.push_back(list.substr(start, at - start));
  }
  return words;
}

/// Writes one item: its text, with each mark that CafeOBJ says otherwise written anew.
class ItemWriter {
 public:
  ItemWriter(TextBuffer& out, const ItemView& item, const ModuleCatalogue& known,
             std::vector<ScriptNote>& notes)
      : out_(out), item_(item), text_(item.text), known_(known), notes_(notes) {}

  void write() {
    switch (item_.kind) {
      case ItemKind::Unsupported:
      case ItemKind::Quit:
        leaveAsComment();
        return;
      case ItemKind::Let:
        writeLet();
        return;
      case ItemKind::Reduce:
        if (find(Role::NamedIs) != nullptr) {
          writeNamedReduction();
          return;
        }
        break;
      default:
        break;
    }
    writeRange(0, text_.size());
    putMovedComments();
  }

 private:
  // --- Walking the text ---

  /// The text from where the writing stands to `end`, its marks written as CafeOBJ says.
  void writeRange(std::size_t begin, std::size_t end) {
    pos_ = std::max(pos_, begin);
    for (std::size_t i = 0; i < item_.marks.size(); ++i) {
      const Mark& mark = item_.marks[i];
      if (mark.begin < pos_ || mark.begin >= end || mark.end > end || encloses(mark.role)) continue;
      copyTo(mark.begin, trimsBlanksBefore(mark));
      current_ = i;
      pos_ = mark.end;
      writeMark(mark);
    }
    copyTo(end, false);
  }

  /// Whether what `mark` is written as takes the place of the blanks before it on its line:
  /// a comment that moves, a "." that becomes a parenthesis or a comma.
  bool trimsBlanksBefore(const Mark& mark) const {
    switch (mark.role) {
      case Role::Comment:
        return item_.kind != ItemKind::Layout;
      case Role::Terminator:
        return item_.kind == ItemKind::Import;
      case Role::ElementEnd:
      case Role::MakeEnd:
      case Role::RenameClose:
        return true;
      default:
        return false;
    }
  }

  /// Copies the text up to `offset` as it is; `trimBlanks` leaves out the blanks at its end.
  void copyTo(std::size_t offset, bool trimBlanks) {
    if (offset <= pos_) return;
    std::string_view gap = text_.substr(pos_, offset - pos_);
    if (trimBlanks) {
      while (!gap.empty() && isBlank(gap.back()) && !isLineEnd(gap.back())) gap.remove_suffix(1);
    }
    out_.put(gap);
    pos_ = offset;
  }

  /// Goes past the blanks (not line ends) after the writing's place.
  void skipBlanks() {
    while (pos_ < text_.size() && isBlank(text_[pos_]) && !isLineEnd(text_[pos_])) ++pos_;
  }

  std::string_view textOf(const Mark& mark) const { return item_.textOf(mark); }

  const Mark* find(Role role, std::size_t from = 0) const {
    for (std::size_t i = from; i < item_.marks.size(); ++i) {
      if (item_.marks[i].role == role) return &item_.marks[i];
    }
    return nullptr;
  }
  std::size_t count(Role role) const {
    return static_cast<std::size_t>(std::count_if(
        item_.marks.begin(), item_.marks.end(), [role](const Mark& m) { return m.role == role; }));
  }
  /// Whether the "." or ":" at `mark` follows the word before it with no blank between.
  bool stuck(const Mark& mark) const { return mark.begin > 0 && !isBlank(text_[mark.begin - 1]); }

  void note(const Mark& at, std::string message) { note(at.begin, std::move(message)); }
  void note(std::size_t at, std::string message) {
    notes_.push_back({item_.offset + at, std::move(message)});
  }

  // --- Marks ---

  void writeMark(const Mark& mark) {
    const std::string_view text = textOf(mark);
    switch (mark.role) {
      case Role::Comment:
        if (item_.kind == ItemKind::Layout) {
          putComment(out_, text, false);
        } else {
          moved_.push_back(mark);
        }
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
      case Role::ModuleRef:
        putModuleName(text);
        return;
      case Role::ParamsOpen:
      case Role::InstOpen:
        out_.put('(');
        return;
      case Role::ParamsClose:
      case Role::InstClose:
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
      case Role::RenameOpen:
        out_.put(std::string_view("{ "));
        skipBlanks();
        return;
      case Role::RenameClose:
        out_.put(std::string_view(" }"));
        return;
      case Role::MapTo:
        out_.put(std::string_view("->"));
        return;
      case Role::ElementEnd:
        if (!lastElement()) out_.put(',');
        return;
      case Role::ViewEnd:
        out_.put('}');
        return;
      case Role::Colon:
        out_.put(std::string_view(stuck(mark) ? " :" : ":"));
        return;
      case Role::AttrOpen:
        out_.put('{');
        return;
      case Role::AttrClose:
        putSharedIdentity(true);
        out_.put('}');
        return;
      case Role::Attr:
        out_.put(shortAttribute(text));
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
        note(mark, joined({"attribute \"", text.substr(0, text.find_first_of(" \t\r\n(")),
                           "\" has no CafeOBJ counterpart: it is left out, as a comment"}));
        movedAttributes_.push_back(mark);
        return;
      case Role::Label:
        return;  // written after the keyword
      case Role::QualifyDot:
        out_.put(qualifiesByModule(mark) ? '.' : ':');
        return;
      case Role::FileName:
        out_.put(outputNameFor(text));
        return;
      default:
        out_.put(text);
        return;
    }
  }

  void writeKeyword(const Mark& mark) {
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
        out_.put(std::string_view(count(Role::VarName) > 1 ? "vars" : "var"));
        return;
      case ItemKind::Equation:
        out_.put(std::string_view(word == "eq" ? "eq" : "ceq"));
        if (const Mark* label = find(Role::LabelName)) {
          out_.put(std::string_view(" ["));
          out_.put(textOf(*label));
          out_.put(std::string_view("] :"));
        }
        noteOpenDeclaration(mark);
        return;
      case ItemKind::Operator:
        out_.put(word);
        noteOpenDeclaration(mark);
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
        return;
      case ItemKind::PrincipalSort:
        out_.put(std::string_view("principal-sort"));
        return;
      default:
        out_.put(word);
        return;
    }
  }

  void writeTerminator(const Mark& mark) {
    switch (item_.kind) {
      case ItemKind::Sorts:
      case ItemKind::Subsorts:
        out_.put(std::string_view(stuck(mark) ? " ]" : "]"));
        return;
      case ItemKind::Import:
        out_.put(')');
        return;
      case ItemKind::PrincipalSort:
        return;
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
  void writeDefinedName(const Mark& mark) {
    const std::string_view name = textOf(mark);
    if (!model::isBuiltinModule(name)) {
      out_.put(name);
      return;
    }
    const std::string renamed = ModuleCatalogue::renamedName(name);
    note(mark, joined({"module name \"", name,
                       "\" is a built-in module of the CafeOBJ interpreter, which refuses to "
                       "redefine it: the translation names it \"",
                       renamed, "\", here and wherever it is used after this"}));
    out_.put(renamed);
  }

  void putModuleName(std::string_view name) {
    if (known_.isRenamed(name)) {
      out_.put(ModuleCatalogue::renamedName(name));
    } else {
      out_.put(name);
    }
  }

  /// «X Y :: T» is «X :: T, Y :: T» in CafeOBJ.
  void writeParameter(const Mark& mark) {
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
      if (group == nullptr || candidate.begin < group->begin || candidate.end > group->end)
        continue;
      if (candidate.role == Role::ParamName) names.push_back(&candidate);
      if (candidate.role == Role::ParamColons && colons == nullptr) colons = &candidate;
    }
    if (names.size() < 2 || colons == nullptr) {
      out_.put(textOf(mark));
      return;
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (i > 0) out_.put(std::string_view(", "));
      out_.put(textOf(*names[i]));
      out_.put(std::string_view(" :: "));
      pos_ = colons->end;
      skipBlanks();
      writeRangeFrom(pos_, group->end);
    }
    pos_ = group->end;
  }

  /// A stretch written by a writer of its own, so that this one's place stays.
  void writeRangeFrom(std::size_t begin, std::size_t end) {
    ItemWriter inner(out_, item_, known_, notes_);
    inner.pos_ = begin;
    inner.writeRange(begin, end);
  }

  void writeIs(const Mark& mark) {
    switch (item_.kind) {
      case ItemKind::ModuleHeader:
        out_.put('{');
        return;
      case ItemKind::Make:
        if (&mark == find(Role::Is)) {
          out_.put('(');
          skipBlanks();
          return;
        }
        [[fallthrough]];
      default:
        out_.put('{');
        putImpliedSortMapping(mark);
        return;
    }
  }

  /// Whether the view element whose end is being written is the last of its view.
  bool lastElement() const {
    for (std::size_t i = current_ + 1; i < item_.marks.size(); ++i) {
      if (item_.marks[i].role == Role::ElementEnd) return false;
      if (item_.marks[i].role == Role::ViewEnd) return true;
    }
    return true;
  }

  /// OBJ maps a theory's principal sort to the target's when a view does not say: CafeOBJ
  /// is told.
  void putImpliedSortMapping(const Mark& is) {
    // The view's own marks: from its keyword (or, inline, "view") to its end.
    std::size_t viewStart = 0;
    std::size_t isIndex = current_;
    for (std::size_t i = isIndex; i-- > 0;) {
      const Role role = item_.marks[i].role;
      if (role == Role::ViewKeyword || (role == Role::Keyword && item_.kind == ItemKind::View)) {
        viewStart = i;
        break;
      }
    }
    std::size_t viewEnd = item_.marks.size();
    bool hasElements = false;
    std::vector<std::string_view> mapped;
    for (std::size_t i = isIndex + 1; i < item_.marks.size(); ++i) {
      const Mark& m = item_.marks[i];
      if (m.role == Role::ViewEnd) {
        viewEnd = i;
        break;
      }
      if (m.role == Role::ElementEnd) hasElements = true;
      if (m.role == Role::MapKeyword && textOf(m) == "sort") {
        for (std::size_t j = i + 1; j < item_.marks.size(); ++j) {
          if (item_.marks[j].role == Role::MapSource) {
            mapped.push_back(textOf(item_.marks[j]));
            break;
          }
        }
      }
    }
    (void)viewEnd;
    const std::string theory = viewTheory(viewStart);
    std::string target;
    for (std::size_t i = viewStart; i < isIndex; ++i) {
      if (item_.marks[i].role == Role::To) {
        for (std::size_t j = i + 1; j < isIndex; ++j) {
          if (item_.marks[j].role == Role::ModuleRef) {
            target = std::string(textOf(item_.marks[j]));
            break;
          }
        }
        break;
      }
    }
    if (theory.empty() || target.empty()) return;
    const std::vector<std::string> sorts = known_.allSortsOf(theory);
    if (sorts.empty()) return;
    const std::string& principal =
        known_.find(theory) != nullptr && !known_.find(theory)->principalSort.empty()
            ? known_.find(theory)->principalSort
            : sorts.front();
    if (std::find(mapped.begin(), mapped.end(), principal) != mapped.end()) return;
    const std::string image = known_.principalSortOf(target);
    if (image.empty()) return;
    out_.put(std::string_view(" sort "));
    out_.put(principal);
    out_.put(std::string_view(" -> "));
    out_.put(image);
    out_.put(std::string_view(hasElements ? "," : " "));
    (void)is;
  }

  /// The theory a view starting at mark `viewStart` maps from: the module after its "from",
  /// or, for a view given inline as an argument, the theory of the parameter it stands for.
  std::string viewTheory(std::size_t viewStart) const {
    for (std::size_t i = viewStart; i < item_.marks.size(); ++i) {
      const Role role = item_.marks[i].role;
      if (role == Role::To) break;
      if (role == Role::From) {
        for (std::size_t j = i + 1; j < item_.marks.size(); ++j) {
          if (item_.marks[j].role == Role::ModuleRef) return std::string(textOf(item_.marks[j]));
        }
      }
    }
    // Inline: the argument's place among those of the nearest instantiation around it.
    std::size_t depth = 0;
    for (std::size_t i = viewStart; i-- > 0;) {
      const Mark& m = item_.marks[i];
      if (m.role == Role::InstClose) ++depth;
      if (m.role != Role::InstOpen) continue;
      if (depth > 0) {
        --depth;
        continue;
      }
      std::size_t named = i;
      while (named > 0 && encloses(item_.marks[named - 1].role)) --named;
      if (named == 0 || item_.marks[named - 1].role != Role::ModuleRef) return {};
      const std::string_view module = textOf(item_.marks[named - 1]);
      const std::size_t argument = argumentIndex(m.end, item_.marks[viewStart].begin);
      const model::ModuleInfo* info = known_.find(module);
      if (info == nullptr || argument >= info->parameters.size()) return {};
      return info->parameters[argument].second;
    }
    return {};
  }

  /// How many arguments come before `at`, from `from` just inside an instantiation's "[".
  std::size_t argumentIndex(std::size_t from, std::size_t at) const {
    std::size_t index = 0;
    std::size_t depth = 0;
    for (std::size_t i = from; i < at; ++i) {
      const char c = text_[i];
      if (c == '[' || c == '(') ++depth;
      if ((c == ']' || c == ')') && depth > 0) --depth;
      if (c == ',' && depth == 0) ++index;
    }
    return index;
  }

  /// OBJ gives an identity to every operator of a name and number of arguments whose result
  /// lies below that of one declared with it; CafeOBJ only to those declared with it, so the
  /// translation declares it on them.
  void putSharedIdentity(bool inAttributes) {
    if (find(Role::AttrId) != nullptr) return;
    const std::string_view module = known_.openModuleName();
    if (module.empty()) return;
    const Mark* name = find(Role::OpName);
    const std::string_view result = find(Role::ResultSort) ? textOf(*find(Role::ResultSort)) : "";
    if (name == nullptr || result.empty()) return;
    const std::size_t arguments = count(Role::ArgSort);
    for (const model::IdentityFamily* family : known_.identitiesOf(module)) {
      if (family->name != textOf(*name) || family->arguments != arguments
          || family->resultSort == result || !known_.isBelow(module, result, family->resultSort)) {
        continue;
      }
      out_.put(std::string_view(inAttributes ? " id: " : "{ id: "));
      out_.put(family->identity);
      out_.put(std::string_view(inAttributes ? " " : " } "));
      return;
    }
  }

  /// «gather (E e)» lets the left operand hold the same precedence: CafeOBJ's l-assoc.
  void writeGather(const Mark& mark) {
    const Mark* args = find(Role::AttrArgs, current_ + 1);
    if (args == nullptr) return;
    const std::vector<std::string_view> words = wordsOf(textOf(*args));
    const Mark whole{Role::AttrUnknown, mark.begin, args->end};
    if (words.size() == 2 && words[0] == "E" && words[1] == "e") {
      out_.put(std::string_view("l-assoc"));
    } else if (words.size() == 2 && words[0] == "e" && words[1] == "E") {
      out_.put(std::string_view("r-assoc"));
    } else {
      note(mark, joined({"attribute \"", textOf(whole),
                         "\" has no CafeOBJ counterpart: it is left out, as a comment"}));
      movedAttributes_.push_back(whole);
    }
    pos_ = args->end;
  }

  /// Whether the "." of «(t).Q» qualifies by a module (CafeOBJ keeps the "."), not a sort.
  bool qualifiesByModule(const Mark& dot) const {
    std::size_t end = dot.end;
    while (end < text_.size() && !isBlank(text_[end]) && text_[end] != '(' && text_[end] != ')'
           && text_[end] != ',') {
      ++end;
    }
    const std::string_view qualifier = text_.substr(dot.end, end - dot.end);
    return known_.isModule(qualifier) || known_.isView(qualifier);
  }

  /// After a command's keyword: the module it acts on, where CafeOBJ needs one.
  void putContextModule(const Mark& keyword) {
    if (known_.inOpen()) return;
    const model::StoredExp& module = known_.current();
    if (module.empty()) {
      note(keyword, joined({"no module is known for this ", textOf(keyword),
                            ": the CafeOBJ interpreter needs one (select it first)"}));
      return;
    }
    out_.put(std::string_view(" in "));
    putStored(module);
    out_.put(std::string_view(" :"));
  }

  void putStored(const model::StoredExp& exp) {
    const ItemView view{ItemKind::Select, exp.text, exp.marks, item_.offset};
    std::vector<ScriptNote> ignored;
    ItemWriter inner(out_, view, known_, ignored);
    inner.writeRange(0, exp.text.size());
  }

  void noteOpenDeclaration(const Mark& /*keyword*/) {}

  /// A comment inside a statement, where CafeOBJ has none, and an attribute left out follow
  /// the statement on its last line.
  void putMovedComments() {
    for (const Mark& attribute : movedAttributes_) {
      out_.put(std::string_view(" -- ["));
      std::string_view text = textOf(attribute);
      while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
      for (char c : text) out_.put(isLineEnd(c) ? ' ' : c);
      out_.put(']');
    }
    for (const Mark& comment : moved_) {
      out_.put(' ');
      putComment(out_, textOf(comment), true);
    }
  }

  // --- Whole items ---

  /// An item with no CafeOBJ counterpart: each of its lines as a comment.
  void leaveAsComment() {
    const std::string_view keyword = textOf(item_.marks.front());
    std::string why;
    if (keyword == "ev" || keyword == "eval" || keyword == "evq" || keyword == "lisp") {
      why = "evaluates Lisp, which the CafeOBJ interpreter does not";
    } else if (keyword == "compile" || keyword == "run") {
      why = "is a command of a compiler for OBJ, not of OBJ";
    } else if (keyword == "q" || keyword == "quit") {
      why = "would end the CafeOBJ interpreter's session";
    } else {
      why = "has no CafeOBJ counterpart";
    }
    note(item_.marks.front(), joined({"\"", keyword, "\" ", why, ": it is left as a comment"}));
    out_.put(std::string_view("-- "));
    for (std::size_t i = 0; i < text_.size(); ++i) {
      out_.put(text_[i]);
      if (isLineEnd(text_[i])
          && !(text_[i] == '\r' && i + 1 < text_.size() && text_[i + 1] == '\n')) {
        out_.put(std::string_view("-- "));
      }
    }
  }

  /// «let x = t .»: a constant and its equation, where the sort of t is known.
  void writeLet() {
    const Mark* name = find(Role::ConstantName);
    note(name != nullptr ? *name : item_.marks.front(),
         joined({"the sort of \"", name != nullptr ? textOf(*name) : "",
                 "\" is not known without parsing its term: the let is left as a comment; "
                 "declare it with op and eq"}));
    leaveLetAsComment();
  }

  void leaveLetAsComment() {
    out_.put(std::string_view("-- "));
    for (char c : text_) {
      out_.put(c);
      if (c == '\n') out_.put(std::string_view("-- "));
    }
  }

  /// «red in A is M : t .» names M as A: «make A (M) red in A : t .».
  void writeNamedReduction() {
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
    out_.put(std::string_view("make "));
    writeDefinedName({Role::ModuleName, named->begin, named->end});
    out_.put(std::string_view(" ("));
    writeRangeFrom(exp->begin, exp->end);
    out_.put(std::string_view(") "));
    const Mark& keyword = item_.marks.front();
    const std::string_view word = textOf(keyword);
    out_.put(std::string_view(word == "red" || word == "reduce" ? word : "red"));
    out_.put(std::string_view(" in "));
    out_.put(model::isBuiltinModule(name) ? ModuleCatalogue::renamedName(name) : std::string(name));
    out_.put(' ');
    pos_ = colon->begin;
    writeRange(colon->begin, text_.size());
    putMovedComments();
  }

  TextBuffer& out_;
  const ItemView& item_;
  std::string_view text_;
  const ModuleCatalogue& known_;
  std::vector<ScriptNote>& notes_;
  std::size_t pos_ = 0;
  std::size_t current_ = 0;  // the index of the mark being written
  std::vector<Mark> moved_;
  std::vector<Mark> movedAttributes_;
};

}  // namespace

void putItemCafeOBJ(TextBuffer& out, const ItemView& item, const ModuleCatalogue& known,
                    std::vector<ScriptNote>& notes) {
  ItemWriter(out, item, known, notes).write();
}

}  // namespace objcafe::writers
