// SPDX-License-Identifier: MIT
#include "writers/script_cafeobj.hpp"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <map>
#include <string_view>
#include <utility>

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
constexpr bool isWordByte(char c) {
  return !isBlank(c) && c != '(' && c != ')' && c != ',';
}

std::string joined(std::initializer_list<std::string_view> pieces) {
  std::string text;
  for (const std::string_view piece : pieces) text.append(piece);
  return text;
}

std::string_view trimmedFront(std::string_view text) {
  while (!text.empty() && isBlank(text.front()) && !isLineEnd(text.front())) text.remove_prefix(1);
  return text;
}

/// The text of a comment inside CafeOBJ's «#| |#», which do not nest: a «|#» in it would end
/// it early.
void putInBlock(TextBuffer& out, std::string_view text) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    out.put(text[at]);
    if (text[at] == '|' && at + 1 < text.size() && text[at + 1] == '#') out.put(' ');
  }
}

/// OBJ's «***(» comment, which runs to the ")" that closes its "(": CafeOBJ's «#| ... |#».
bool isBlockComment(std::string_view comment) {
  return comment.size() > 3 && comment[0] == '*' && comment[3] == '(';
}

/// A comment between statements. CafeOBJ's markers «**», «--», «**>», «-->» stand before a
/// blank: «***> x» is «**> x», «*** x» is «** x», «***x» is «** x».
void putComment(TextBuffer& out, std::string_view comment) {
  if (isBlockComment(comment)) {
    out.put(std::string_view("#|"));
    putInBlock(
        out, comment.substr(4, comment.back() == ')' ? comment.size() - 5 : comment.size() - 4));
    out.put(std::string_view("|#"));
    return;
  }
  out.put(std::string_view(comment[0] == '*' ? "**" : "--"));
  std::string_view rest = comment.substr(3);
  if (!rest.empty() && rest.front() == '>') {
    out.put('>');
    rest.remove_prefix(1);
  }
  rest = trimmedFront(rest);
  if (rest.empty()) return;
  out.put(' ');
  out.put(rest);
}

/// A comment where CafeOBJ takes no line comment (in a statement, a view, a module
/// expression): «#| text |#» in its place.
void putInlineComment(TextBuffer& out, std::string_view comment) {
  if (isBlockComment(comment)) {
    putComment(out, comment);
    return;
  }
  out.put(std::string_view("#| "));
  putInBlock(out, trimmedFront(comment.substr(3)));
  out.put(std::string_view(" |#"));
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

/// The words of `text`: runs of bytes between blanks, parentheses and commas.
template <class Each>
void forEachWord(std::string_view text, Each each) {
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && !isWordByte(text[at])) ++at;
    const std::size_t start = at;
    while (at < text.size() && isWordByte(text[at])) ++at;
    if (at > start) each(text.substr(start, at - start));
  }
}

std::vector<std::string_view> wordsOf(std::string_view text) {
  std::vector<std::string_view> words;
  forEachWord(text, [&](std::string_view word) { words.push_back(word); });
  return words;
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

/// The helper module for OBJ's QIDL (quoted identifiers in lexicographic order), which
/// CafeOBJ does not have.
constexpr std::string_view kQidl =
    "mod! QIDL principal-sort Qid { pr(QID) op _<_ : Qid Qid -> Bool . "
    "eq A:Qid < B:Qid = string<(string(A), string(B)) . }";

/// How many copies of a conditional equation its identities may ask for before the
/// translation leaves them to the user.
constexpr std::size_t kMostInstances = 64;

/// Writes one item: its text, with each mark that CafeOBJ says otherwise written anew.
class ItemWriter {
 public:
  ItemWriter(TextBuffer& out, const ItemView& item, const ModuleCatalogue& known,
             std::vector<ScriptNote>& notes)
      : out_(out), item_(item), text_(item.text), known_(known), notes_(notes) {}

  /// Comments before the item's first line end are written as «#| |#»: what follows a
  /// select on its line belongs to the select's module expression otherwise.
  void blockCommentsOnFirstLine() { blockCommentsUpTo_ = text_.find_first_of("\r\n"); }

  void write() {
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
      putIdentityInstances();
    }
  }

  /// A stretch of the item written on its own (a module expression), so that a writer of
  /// the whole item can put it elsewhere.
  void writeStretch(std::size_t begin, std::size_t end) {
    pos_ = begin;
    writeRange(begin, end);
  }

 private:
  // --- Walking the text ---

  /// The text from where the writing stands to `end`, with the marks CafeOBJ says otherwise
  /// written as it says them; everything else is copied, a run at a time.
  void writeRange(std::size_t begin, std::size_t end) {
    pos_ = std::max(pos_, begin);
    for (std::size_t i = 0; i < item_.marks.size(); ++i) {
      const Mark& mark = item_.marks[i];
      if (mark.begin < pos_ || mark.begin >= end || mark.end > end || !rewrites(mark)) continue;
      copyTo(mark.begin, trimsBlanksBefore(mark));
      current_ = i;
      pos_ = mark.end;
      writeMark(mark);
    }
    copyTo(end, false);
  }

  /// Whether CafeOBJ writes `mark` otherwise than it is written.
  bool rewrites(const Mark& mark) const {
    switch (mark.role) {
      case Role::Keyword:
        return rewritesKeyword(mark);
      case Role::Terminator:
        return rewritesTerminator(mark);
      case Role::ModuleName:
        return model::isBuiltinModule(textOf(mark));
      case Role::ModuleRef:
        return known_.isRenamed(textOf(mark));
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
      case Role::VarName:
      case Role::Equals:
      case Role::If:
      case Role::ParamColons:
      case Role::MapKeyword:
      case Role::ViewKeyword:
      case Role::ViewName:
      case Role::From:
      case Role::To:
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
        return !inRhs_ && find(Role::Condition) != nullptr && ifOutsideParentheses(mark);
      default:
        return !encloses(mark.role);
    }
  }

  bool rewritesTerminator(const Mark& mark) const {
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

  bool rewritesKeyword(const Mark& mark) const {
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

  /// Whether what `mark` is written as takes the place of the blanks before it on its line:
  /// a "." that becomes a parenthesis or a comma, one that goes.
  bool trimsBlanksBefore(const Mark& mark) const {
    switch (mark.role) {
      case Role::Terminator:
        return item_.kind == ItemKind::Import || item_.kind == ItemKind::Show;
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
        if (item_.kind == ItemKind::Layout && mark.begin >= blockCommentsUpTo_) {
          putComment(out_, text);
        } else if (beforeCloseInTerm(mark)) {
          moved_.push_back(mark);
        } else {
          putInlineComment(out_, text);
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
        out_.put(ModuleCatalogue::renamedName(text));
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
        writeIs();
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
        dropAttribute(mark);
        return;
      case Role::Label:
        return;  // written after the keyword
      case Role::QualifyDot:
        writeQualification(mark);
        return;
      case Role::FileName:
        out_.put(outputNameFor(text));
        return;
      case Role::Words:
        writeShown(mark);
        return;
      case Role::ArgSort:
      case Role::ResultSort:
      case Role::SortName: {
        const std::size_t dot = renamedQualifier(text);
        out_.put(text.substr(0, dot + 1));
        out_.put(ModuleCatalogue::renamedName(text.substr(dot + 1)));
        return;
      }
      case Role::Rhs: {
        // The comments after its last word stay after the ")": CafeOBJ does not read a
        // «|#» before one.
        const std::size_t end = contentEnd(mark);
        out_.put('(');
        inRhs_ = true;
        writeStretch(mark.begin, end);
        inRhs_ = false;
        out_.put(')');
        writeStretch(end, mark.end);
        return;
      }
      default:
        out_.put(text);
        return;
    }
  }

  /// The words and other bytes that are not blank in `range` of the text, its comments left
  /// out: `each(begin, end)` for each, in order.
  template <class Each>
  void forEachToken(const Mark& range, Each each) const {
    std::size_t comment = 0;  // the marks come in order of where they begin
    std::size_t at = range.begin;
    while (at < range.end) {
      while (comment < item_.marks.size()
             && (item_.marks[comment].role != Role::Comment || item_.marks[comment].begin < at)) {
        ++comment;
      }
      if (comment < item_.marks.size() && item_.marks[comment].begin == at) {
        at = item_.marks[comment].end;
        continue;
      }
      if (isBlank(text_[at])) {
        ++at;
        continue;
      }
      std::size_t end = at + 1;
      if (isWordByte(text_[at])) {
        while (end < range.end && isWordByte(text_[end])) ++end;
      }
      each(at, end);
      at = end;
    }
  }

  /// Where the "." of `sort` is when it qualifies the sort by a module the translation
  /// renames («Nat.NAT»); npos otherwise.
  std::size_t renamedQualifier(std::string_view sort) const {
    const std::size_t dot = sort.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return std::string_view::npos;
    return known_.isRenamed(sort.substr(dot + 1)) ? dot : std::string_view::npos;
  }

  /// Whether `comment` lies in a term and only blanks and comments stand between it and a
  /// ")": CafeOBJ reads no «|#» there, so the comment goes after the statement.
  bool beforeCloseInTerm(const Mark& comment) const {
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

  /// Whether `rhs`, the right side of a conditional equation, holds an «if» outside
  /// parentheses: CafeOBJ takes the first such «if» for the one its condition follows, and
  /// finds no parse for what is left before it.
  bool ifOutsideParentheses(const Mark& rhs) const {
    std::size_t depth = 0;
    bool found = false;
    forEachToken(rhs, [&](std::size_t begin, std::size_t end) {
      if (text_[begin] == '(') ++depth;
      if (text_[begin] == ')' && depth > 0) --depth;
      if (depth == 0 && text_.substr(begin, end - begin) == "if") found = true;
    });
    return found;
  }

  /// What a copy of a conditional equation writes before and after its right side `rhs`: in
  /// parentheses where CafeOBJ would cut it at its «if», as in the equation.
  std::pair<std::string_view, std::string_view> aroundRhs(const Mark& rhs) const {
    if (ifOutsideParentheses(rhs)) return {" = (", ") if "};
    return {" = ", " if "};
  }

  /// Where the last word of `range` ends, the comments after it left out.
  std::size_t contentEnd(const Mark& range) const {
    std::size_t last = range.begin;
    forEachToken(range, [&](std::size_t /*begin*/, std::size_t end) { last = end; });
    return last;
  }

  /// What a show names: a module renamed is shown by its CafeOBJ name, as it was defined.
  void writeShown(const Mark& words) {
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
          putStored(out_, known_.current(), known_);
        }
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
  void writeDefinedName(const Mark& mark) {
    const std::string_view name = textOf(mark);
    const std::string renamed = ModuleCatalogue::renamedName(name);
    note(mark, joined({"module name \"", name,
                       "\" is a built-in module of the CafeOBJ interpreter, which refuses to "
                       "redefine it: the translation names it \"",
                       renamed, "\", here and wherever it is used after this"}));
    out_.put(renamed);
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
    std::size_t theory = colons->end;
    while (theory < group->end && isBlank(text_[theory])) ++theory;
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (i > 0) out_.put(std::string_view(", "));
      out_.put(textOf(*names[i]));
      out_.put(std::string_view(" :: "));
      ItemWriter(out_, item_, known_, notes_).writeStretch(theory, group->end);
    }
    pos_ = group->end;
  }

  void writeIs() {
    if (item_.kind == ItemKind::ModuleHeader) {
      out_.put('{');
      return;
    }
    if (item_.kind == ItemKind::Make && &item_.marks[current_] == find(Role::Is)) {
      out_.put('(');
      skipBlanks();
      return;
    }
    out_.put('{');
    putImpliedSortMapping();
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
  /// is told, where both are known.
  void putImpliedSortMapping() {
    // The view's own marks: from its keyword (or, inline, "view") to its end.
    const std::size_t isIndex = current_;
    std::size_t viewStart = 0;
    for (std::size_t i = isIndex; i-- > 0;) {
      const Role role = item_.marks[i].role;
      if (role == Role::ViewKeyword || (role == Role::Keyword && item_.kind == ItemKind::View)) {
        viewStart = i;
        break;
      }
    }
    bool hasElements = false;
    std::vector<std::string_view> mapped;
    for (std::size_t i = isIndex + 1; i < item_.marks.size(); ++i) {
      const Mark& m = item_.marks[i];
      if (m.role == Role::ViewEnd) break;
      if (m.role == Role::ElementEnd) hasElements = true;
      if (m.role == Role::MapKeyword && textOf(m) == "sort") {
        if (const Mark* source = find(Role::MapSource, i + 1)) mapped.push_back(textOf(*source));
      }
    }
    const std::string theory = viewTheory(viewStart);
    std::string target;
    for (std::size_t i = viewStart; i < isIndex; ++i) {
      if (item_.marks[i].role != Role::To) continue;
      if (const Mark* module = find(Role::ModuleRef, i + 1)) target = std::string(textOf(*module));
      break;
    }
    if (theory.empty() || target.empty()) return;
    const std::vector<std::string> sorts = known_.allSortsOf(theory);
    if (!known_.isModule(theory) || sorts.empty()) return;
    const std::string_view own = known_.ownPrincipalSort(theory);
    const std::string principal = own.empty() ? sorts.front() : std::string(own);
    if (std::find(mapped.begin(), mapped.end(), principal) != mapped.end()) return;
    const std::string image = known_.principalSortOf(target);
    if (image.empty()) return;
    out_.put(std::string_view(" sort "));
    out_.put(principal);
    out_.put(std::string_view(" -> "));
    out_.put(image);
    out_.put(std::string_view(hasElements ? "," : " "));
  }

  /// The theory a view starting at mark `viewStart` maps from: the module after its "from",
  /// or, for a view given inline as an argument, the theory of the parameter it stands for.
  std::string viewTheory(std::size_t viewStart) const {
    for (std::size_t i = viewStart; i < item_.marks.size(); ++i) {
      const Role role = item_.marks[i].role;
      if (role == Role::To) break;
      if (role == Role::From) {
        const Mark* module = find(Role::ModuleRef, i + 1);
        return module != nullptr ? std::string(textOf(*module)) : std::string();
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
      const std::size_t argument = argumentIndex(m.end, item_.marks[viewStart].begin);
      return std::string(known_.parameterTheory(textOf(item_.marks[named - 1]), argument));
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

  /// The identity family an operator without one of its own shares in OBJ: one of its name
  /// and number of arguments, declared with an identity, whose result lies above this one's.
  /// Asked of an operator's "." and again where its attributes are written: found once.
  const model::IdentityFamily* sharedIdentity() const {
    if (!sharedIdentityKnown_) {
      sharedIdentity_ = findSharedIdentity();
      sharedIdentityKnown_ = true;
    }
    return sharedIdentity_;
  }

  const model::IdentityFamily* findSharedIdentity() const {
    const std::vector<model::IdentityFamily>& scope = known_.identitiesInScope();
    if (scope.empty() || find(Role::AttrId) != nullptr) return nullptr;
    const Mark* name = find(Role::OpName);
    const Mark* resultMark = find(Role::ResultSort);
    if (name == nullptr || resultMark == nullptr) return nullptr;
    const std::string_view result = textOf(*resultMark);
    const std::size_t arguments = count(Role::ArgSort);
    for (const model::IdentityFamily& family : scope) {
      if (family.name == textOf(*name) && family.arguments == arguments
          && family.resultSort != result
          && known_.isBelow(known_.openModuleName(), result, family.resultSort)) {
        return &family;
      }
    }
    return nullptr;
  }

  /// OBJ gives an identity to every operator of a name and number of arguments whose result
  /// lies below that of one declared with it; CafeOBJ only to those declared with it, so the
  /// translation declares it on them (with the associativity it goes with).
  void putSharedIdentity(bool inAttributes) {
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
  void writeAttributesOpen() {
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

  /// CafeOBJ's form of OBJ's «gather (E e)», which lets the left operand hold the same
  /// precedence, and of «gather (e E)»; empty for any other.
  static std::string_view gatherOf(std::string_view list) {
    const std::vector<std::string_view> words = wordsOf(list);
    if (words.size() == 2 && words[0] == "E" && words[1] == "e") return "l-assoc";
    if (words.size() == 2 && words[0] == "e" && words[1] == "E") return "r-assoc";
    return {};
  }

  /// «gather (E e)» lets the left operand hold the same precedence: CafeOBJ's l-assoc.
  void writeGather(const Mark& mark) {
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
  void dropAttribute(const Mark& attribute) {
    std::string_view text = textOf(attribute);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    std::string_view name = text.substr(0, std::min(text.size(), text.find_first_of(" \t\r\n(")));
    note(attribute, joined({"attribute \"", name,
                            "\" has no CafeOBJ counterpart: it is left out, as a comment"}));
    dropped_.push_back(attribute);
  }

  /// In «#| |#», since more may follow on the line.
  void putDroppedAttributes() {
    for (const Mark& attribute : dropped_) {
      out_.put(std::string_view(" #| dropped: "));
      std::string_view text = textOf(attribute);
      while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
      putInBlock(out_, text);
      out_.put(std::string_view(" |#"));
    }
  }

  /// «(t).S»: CafeOBJ qualifies a term by a sort with ":". By a module it cannot.
  void writeQualification(const Mark& dot) {
    // In a mapping of a view or a renaming, CafeOBJ names an operator of a module so too.
    for (const Mark& mark : item_.marks) {
      if ((mark.role == Role::MapSource || mark.role == Role::MapTarget) && mark.begin <= dot.begin
          && dot.end <= mark.end) {
        out_.put('.');
        return;
      }
    }
    std::size_t end = dot.end;
    while (end < text_.size() && isWordByte(text_[end])) ++end;
    const std::string_view qualifier = text_.substr(dot.end, end - dot.end);
    if (known_.isModule(qualifier) || known_.isView(qualifier)) {
      note(dot, joined({"\"", qualifier,
                        "\" qualifies a term by a module, which CafeOBJ cannot: left as it is"}));
      out_.put('.');
      return;
    }
    out_.put(':');
  }

  /// After a command's keyword: the module it acts on, where CafeOBJ needs one.
  void putContextModule(const Mark& keyword) {
    if (known_.inOpen()) return;
    const model::StoredExp& module = known_.current();
    if (module.empty()) {
      note(keyword, joined({"no module is known for this \"", textOf(keyword),
                            "\": the CafeOBJ interpreter reduces in the module selected "
                            "before, and has none unless one is"}));
      return;
    }
    out_.put(std::string_view(" in "));
    putStored(out_, module, known_);
    out_.put(std::string_view(" :"));
  }

 public:
  static void putStored(TextBuffer& out, const model::StoredExp& exp,
                        const ModuleCatalogue& known) {
    const ItemView view{ItemKind::Select, exp.text, exp.marks, 0};
    std::vector<ScriptNote> ignored;
    ItemWriter(out, view, known, ignored).writeStretch(0, exp.text.size());
  }

 private:
  // --- Whole items ---

  /// An item with no CafeOBJ counterpart: each of its lines as a comment.
  void leaveAsComment() {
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
  void putCommentedOut(std::string_view text) {
    out_.put(std::string_view("#| "));
    putInBlock(out_, text);
    out_.put(std::string_view(" |#"));
  }

  /// «set SWITCH on .»: CafeOBJ's switches have no "."; those it lacks stay as a comment.
  void writeSet() {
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
      note(item_.marks.front(),
           joined(
               {"switch \"", name, "\" has no CafeOBJ counterpart: the set is left as a comment"}));
      putCommentedOut(text_);
      return;
    }
    out_.put(std::string_view("set "));
    out_.put(cafe);
    out_.put(' ');
    out_.put(parts.back());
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
    const bool builtin = model::isBuiltinModule(name);
    out_.put(std::string_view("make "));
    if (builtin) {
      writeDefinedName({Role::ModuleName, named->begin, named->end});
    } else {
      out_.put(name);
    }
    out_.put(std::string_view(" ("));
    ItemWriter(out_, item_, known_, notes_).writeStretch(exp->begin, exp->end);
    out_.put(std::string_view(") "));
    const std::string_view word = textOf(item_.marks.front());
    out_.put(word == "red" || word == "reduce" || word == "parse" ? word : "red");
    out_.put(std::string_view(" in "));
    out_.put(builtin ? ModuleCatalogue::renamedName(name) : std::string(name));
    out_.put(' ');
    pos_ = colon->begin;
    writeRange(colon->begin, text_.size());
  }

  // --- Identities of conditional equations ---

  /// CafeOBJ does not apply a conditional equation where a variable would stand for the
  /// identity of the operator around it, as OBJ does: the instances are written out, after
  /// the equation on its line. Only variables that may hold an identity relevant to the
  /// left side are replaced, and each instance is the equation itself, so nothing changes
  /// what the equation means.
  void putIdentityInstances() {
    const std::vector<model::IdentityFamily>& scope = known_.identitiesInScope();
    if (scope.empty()) return;
    const Mark* lhs = find(Role::Lhs);
    const Mark* rhs = find(Role::Rhs);
    const Mark* condition = find(Role::Condition);
    if (lhs == nullptr || rhs == nullptr || condition == nullptr) return;
    const std::vector<std::string_view> leftWords = wordsOf(textOf(*lhs));
    auto onLeft = [&](std::string_view word) {
      return std::find(leftWords.begin(), leftWords.end(), word) != leftWords.end();
    };
    // The identities the left side may be matched modulo: of operators whose name's words
    // it holds, or of juxtaposition.
    std::vector<const model::IdentityFamily*> relevant;
    for (const model::IdentityFamily& family : scope) {
      bool holds = family.name.find_first_not_of('_') == std::string::npos;
      std::size_t at = 0;
      while (!holds && at < family.name.size()) {
        const std::size_t part = family.name.find('_', at);
        const std::string_view piece =
            std::string_view(family.name)
                .substr(at, part == std::string::npos ? std::string::npos : part - at);
        if (!piece.empty() && onLeft(piece)) holds = true;
        if (part == std::string::npos) break;
        at = part + 1;
      }
      if (holds) relevant.push_back(&family);
    }
    if (relevant.empty()) return;
    // Each variable of the left side, in order, with the identities its sort may hold.
    std::vector<std::pair<std::string_view, std::vector<std::string_view>>> variables;
    for (std::string_view word : leftWords) {
      if (std::any_of(
              variables.begin(), variables.end(), [&](const auto& v) { return v.first == word; }))
        continue;
      const std::string_view sort = known_.variableSort(word);
      if (sort.empty()) continue;
      std::vector<std::string_view> identities;
      for (const model::IdentityFamily* family : relevant) {
        if (std::find(identities.begin(), identities.end(), family->identity) != identities.end())
          continue;
        if (known_.isBelow(known_.openModuleName(), family->resultSort, sort)) {
          identities.push_back(family->identity);
        }
      }
      if (!identities.empty()) variables.emplace_back(word, std::move(identities));
    }
    if (variables.empty()) return;
    std::size_t instances = 1;
    for (const auto& variable : variables) {
      instances *= variable.second.size() + 1;
      if (instances > kMostInstances + 1) break;
    }
    if (instances > kMostInstances + 1) {
      note(item_.marks.front(),
           "the identities this conditional equation may match need more "
           "instances of it than the translation writes: CafeOBJ may not "
           "apply it where a variable stands for an identity");
      return;
    }
    const auto [equals, beforeCondition] = aroundRhs(*rhs);
    // Every choice but the equation itself, the last variable changing fastest.
    std::vector<std::size_t> choice(variables.size(), 0);
    for (std::size_t n = 1; n < instances; ++n) {
      for (std::size_t i = variables.size(); i-- > 0;) {
        if (++choice[i] <= variables[i].second.size()) break;
        choice[i] = 0;
      }
      Replacements replaced;
      for (std::size_t i = 0; i < variables.size(); ++i) {
        if (choice[i] > 0)
          replaced.emplace_back(variables[i].first, variables[i].second[choice[i] - 1]);
      }
      out_.put(std::string_view(" ceq "));
      putReplaced(*lhs, replaced);
      out_.put(equals);
      putReplaced(*rhs, replaced);
      out_.put(beforeCondition);
      putReplaced(*condition, replaced);
      out_.put(std::string_view(" ."));
    }
  }

  /// The text of `mark` on one line, its comments left out, with the words of `replaced`
  /// replaced.
  /// (word, replacement), each word once: a few variables of one equation.
  using Replacements = std::vector<std::pair<std::string_view, std::string_view>>;

  void putReplaced(const Mark& mark, const Replacements& replaced) {
    // The comments in the mark, met in the order of the marks, which is that of the text.
    auto comment = item_.marks.begin();
    auto nextComment = [&] {
      while (comment != item_.marks.end()
             && (comment->role != Role::Comment || comment->begin < mark.begin)) {
        ++comment;
      }
    };
    nextComment();
    std::size_t at = mark.begin;
    while (at < mark.end) {
      if (comment != item_.marks.end() && comment->begin == at) {
        at = comment->end;
        ++comment;
        nextComment();
        continue;
      }
      if (!isWordByte(text_[at])) {
        out_.put(isLineEnd(text_[at]) ? ' ' : text_[at]);
        ++at;
        continue;
      }
      std::size_t end = at;
      while (end < mark.end && isWordByte(text_[end])) ++end;
      const std::string_view word = text_.substr(at, end - at);
      const auto found = std::find_if(
          replaced.begin(), replaced.end(), [&](const auto& entry) { return entry.first == word; });
      out_.put(found == replaced.end() ? word : found->second);
      at = end;
    }
  }

  TextBuffer& out_;
  const ItemView& item_;
  std::string_view text_;
  const ModuleCatalogue& known_;
  std::vector<ScriptNote>& notes_;
  std::size_t pos_ = 0;
  std::size_t current_ = 0;  // the index of the mark being written
  std::size_t blockCommentsUpTo_ = 0;
  bool inRhs_ = false;       // writing a right side put in parentheses
  std::vector<Mark> moved_;  // comments written after the statement
  std::vector<Mark> dropped_;
  mutable const model::IdentityFamily* sharedIdentity_ = nullptr;
  mutable bool sharedIdentityKnown_ = false;
};

/// Whether any module named in `item` is `module`.
bool names(const ItemView& item, std::string_view module) {
  return std::any_of(item.marks.begin(), item.marks.end(), [&](const Mark& mark) {
    return mark.role == Role::ModuleRef && item.textOf(mark) == module;
  });
}

/// What waits with a module's header before its first sort is told: a bound, so that a module
/// whose first sort comes late (or never) does not wait whole in memory.
constexpr std::size_t kMostWaiting = std::size_t{1} << 16;

}  // namespace

ScriptCafeOBJWriter::ScriptCafeOBJWriter(TextBuffer& out, std::vector<ScriptNote>& notes,
                                         Include include)
    : out_(out), notes_(notes), include_(std::move(include)) {}

void ScriptCafeOBJWriter::putOnOwnLine(std::string_view line) {
  TextBuffer& out = target();
  if (last_ != '\n') out.put('\n');
  out.put(line);
  out.put('\n');
  last_ = '\n';
}

void ScriptCafeOBJWriter::putPrerequisites(const ItemView& item) {
  // The item's own names first: asking the catalogue for every item costs a search of all
  // the modules the script defined.
  if (!qidlWritten_ && names(item, "QIDL") && !known_.isModule("QIDL")) {
    qidlWritten_ = true;
    if (waiting_) {
      beforeHeader_ += kQidl;
      beforeHeader_ += '\n';
    } else if (!known_.definesModule()) {
      putOnOwnLine(kQidl);
    }
  }
  if (item.kind == ItemKind::Import && !identicalRequired_ && names(item, "IDENTICAL")
      && !known_.isModule("IDENTICAL")) {
    identicalRequired_ = true;
    if (waiting_) {
      beforeHeader_ += "require identical\n";
    } else {
      notes_.push_back({item.offset,
                        "IDENTICAL is a library module of CafeOBJ, read with \"require "
                        "identical\" before the module that imports it"});
    }
  }
  // start and apply act on the module selected; so does a let outside modules.
  const bool needsSelected =
      item.kind == ItemKind::Proof || (item.kind == ItemKind::Let && !known_.definesModule());
  if (needsSelected && !known_.inOpen() && !known_.current().empty()) {
    TextBuffer rendered{std::string()};
    ItemWriter::putStored(rendered, known_.current(), known_);
    const std::string module(rendered.text());
    if (module != selected_) {
      putOnOwnLine("select " + module + " .");
      selected_ = module;
    }
  }
}

void ScriptCafeOBJWriter::noteWhatStays(const ItemView& item) {
  if (item.kind == ItemKind::Open) openKeeps_ = model::firstOf(item, Role::Keyword) == "openr";
  if (item.kind == ItemKind::Close) openKeeps_ = false;
  const bool declares =
      item.kind == ItemKind::Import || item.kind == ItemKind::Sorts
      || item.kind == ItemKind::Subsorts || item.kind == ItemKind::Operator
      || item.kind == ItemKind::Variables || item.kind == ItemKind::Equation
      || item.kind == ItemKind::Let;
  if (openKeeps_ && declares) {
    openKeeps_ = false;
    notes_.push_back({item.offset,
                      "what is declared after openr stays in the module in OBJ, but CafeOBJ's "
                      "open forgets it at close: the translation opens with open"});
  }
  if (item.kind == ItemKind::Let && known_.definesModule()) {
    const std::string_view name = model::firstOf(item, Role::ConstantName);
    notes_.push_back({item.offset, joined({"CafeOBJ's let binds \"", name,
                                           "\" in this module only: modules that import it do "
                                           "not see it, as they do in OBJ"})});
  }
}

void ScriptCafeOBJWriter::releaseHeader(std::string_view principalSort) {
  waiting_ = false;
  principal_ = std::string(principalSort);
  if (!beforeHeader_.empty()) {
    out_.put(beforeHeader_);
    beforeHeader_.clear();
  }
  std::string_view header = header_.text();
  const std::size_t brace = header.rfind('{');
  if (principalSort.empty() || brace == std::string_view::npos) {
    out_.put(header);
  } else {
    out_.put(header.substr(0, brace));
    out_.put(std::string_view("principal-sort "));
    out_.put(principalSort);
    out_.put(' ');
    out_.put(header.substr(brace));
  }
  out_.put(held_.text());
  header_.clear();
  held_.clear();
}

void ScriptCafeOBJWriter::item(const ItemView& item) {
  // Blanks between statements, every other item, are copied as they are: nothing in them
  // asks for more than the place they go to.
  if (item.kind == ItemKind::Layout && item.marks.empty()) {
    if (waiting_ && held_.pending() > kMostWaiting) releaseHeader({});
    target().put(item.text);
    if (!item.text.empty()) last_ = item.text.back();
    if (selectLine_ && item.text.find_first_of("\r\n") != std::string_view::npos) {
      selectLine_ = false;
    }
    return;
  }
  if (selectLine_ && item.kind != ItemKind::Layout) {
    out_.put('\n');
    selectLine_ = false;
  }
  putPrerequisites(item);
  noteWhatStays(item);
  if (waiting_) {
    if (item.kind == ItemKind::Sorts || item.kind == ItemKind::PrincipalSort) {
      releaseHeader(model::firstOf(item, Role::SortName));
    } else if (item.kind == ItemKind::ModuleEnd || held_.pending() > kMostWaiting) {
      releaseHeader({});
    }
  } else if (item.kind == ItemKind::PrincipalSort
             && model::firstOf(item, Role::SortName) != principal_) {
    notes_.push_back({item.offset,
                      "psort comes after the module's first sort, which the translation made its "
                      "principal sort: CafeOBJ names it in the module's header"});
  }
  TextBuffer& out = item.kind == ItemKind::ModuleHeader ? header_ : target();
  ItemWriter writer(out, item, known_, notes_);
  if (selectLine_) writer.blockCommentsOnFirstLine();
  writer.write();
  if (item.kind == ItemKind::ModuleHeader) waiting_ = true;

  if (!item.text.empty()) last_ = item.text.back();
  if (selectLine_ && item.text.find_first_of("\r\n") != std::string_view::npos) selectLine_ = false;
  if (item.kind == ItemKind::Select) {
    selectLine_ = true;
    selected_.clear();
  }
  if (item.kind == ItemKind::Input && include_)
    include_(model::firstOf(item, Role::FileName), known_);
  known_.learn(item);
  // An open's module is current only up to its close, which makes the one before current
  // again: what the output selected stays selected.
  if (item.kind == ItemKind::Select) {
    TextBuffer rendered{std::string()};
    ItemWriter::putStored(rendered, known_.current(), known_);
    selected_ = std::string(rendered.text());
  }
}

void ScriptCafeOBJWriter::finish() {
  if (waiting_) releaseHeader({});
  // What the script acted on last stays selected, for a script read after it that reduces
  // without naming a module, as OBJ does.
  if (known_.currentChanged() && !known_.inOpen() && !known_.definesModule()) {
    TextBuffer rendered{std::string()};
    ItemWriter::putStored(rendered, known_.current(), known_);
    putOnOwnLine("select " + std::string(rendered.text()) + " .");
  }
}

}  // namespace objcafe::writers
