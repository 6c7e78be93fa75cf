// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/module_catalogue.hpp"
#include "objcafe/script.hpp"
#include "support/text_buffer.hpp"
#include "writers/script_cafeobj.hpp"
#include "writers/script_comments.hpp"
#include "writers/script_text.hpp"

namespace objcafe::writers {

/// A walk over an item's text that writes it as CafeOBJ: the text between the marks that
/// CafeOBJ says otherwise is copied a run at a time, and each such mark is written anew by
/// `Writer` (`rewrites(mark)`, `writeMark(mark)`, `trimsBlanksBefore(mark)`). The marks of
/// module expressions and of the views given in them are written here, for every writer.
template <class Writer>
class MarkWalk {
 public:
  MarkWalk(TextBuffer& out, const ItemView& item, const model::ModuleCatalogue& known,
           std::vector<ScriptNote>& notes)
      : out_(out), item_(item), text_(item.text), known_(known), notes_(notes) {}

  /// The stretch [begin, end) of the item.
  void writeStretch(std::size_t begin, std::size_t end) {
    pos_ = begin;
    writeRange(begin, end);
  }

 protected:
  /// The text from where the writing stands to `end`.
  void writeRange(std::size_t begin, std::size_t end) {
    auto& writer = static_cast<Writer&>(*this);
    pos_ = std::max(pos_, begin);
    for (std::size_t i = 0; i < item_.marks.size(); ++i) {
      const Mark& mark = item_.marks[i];
      if (mark.begin < pos_ || mark.begin >= end || mark.end > end || !writer.rewrites(mark)) {
        continue;
      }
      putInsertionBefore(mark.begin);
      copyTo(mark.begin, writer.trimsBlanksBefore(mark));
      current_ = i;
      pos_ = mark.end;
      writer.writeMark(mark);
    }
    putInsertionBefore(end);
    copyTo(end, false);
  }

  /// Writes `text` where the copy reaches `offset`.
  void insertAt(std::size_t offset, std::string_view text) { insertion_ = {offset, text}; }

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

  // --- Module expressions and the views given in them ---

  /// Whether CafeOBJ writes the mark `mark` of a module expression otherwise.
  bool rewritesExpression(const Mark& mark) const {
    switch (mark.role) {
      case Role::ModuleRef:
        return known_.isRenamed(textOf(mark));
      case Role::MapKeyword:
      case Role::ViewKeyword:
      case Role::ViewName:
      case Role::From:
      case Role::To:
      case Role::VarName:
      case Role::SortName:
      case Role::Colon:
        return false;
      default:
        return !encloses(mark.role);
    }
  }

  void writeExpressionMark(const Mark& mark) {
    switch (mark.role) {
      case Role::Comment:
        putInlineComment(out_, textOf(mark));
        return;
      case Role::ModuleRef:
        out_.put(model::ModuleCatalogue::renamedName(textOf(mark)));
        return;
      case Role::InstOpen:
        out_.put('(');
        return;
      case Role::InstClose:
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
      case Role::Is:
        out_.put('{');
        putImpliedSortMapping();
        return;
      case Role::ElementEnd:
        if (!lastElement()) out_.put(',');
        return;
      case Role::ViewEnd:
        out_.put('}');
        return;
      case Role::QualifyDot:
        writeQualification(mark);
        return;
      default:
        out_.put(textOf(mark));
        return;
    }
  }

  /// Whether the marks of the expression's kind take the place of the blanks before them.
  static bool trimsBlanksBeforeExpression(const Mark& mark) {
    return mark.role == Role::ElementEnd || mark.role == Role::RenameClose;
  }

  // NOLINTBEGIN(misc-non-private-member-variables-in-classes): each writer of items reads
  // them and moves the walk's place
  TextBuffer& out_;
  const ItemView& item_;
  std::string_view text_;
  const model::ModuleCatalogue& known_;
  std::vector<ScriptNote>& notes_;
  std::size_t pos_ = 0;
  std::size_t current_ = 0;  // the index of the mark being written
                             // NOLINTEND(misc-non-private-member-variables-in-classes)

 private:
  void putInsertionBefore(std::size_t offset) {
    if (insertion_.second.empty() || insertion_.first > offset) return;
    copyTo(insertion_.first, false);
    out_.put(insertion_.second);
    insertion_ = {};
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

  /// «(t).S»: CafeOBJ qualifies a term by a sort with ":". By a module it cannot, but in a
  /// mapping of a view or a renaming it names an operator of a module so too.
  void writeQualification(const Mark& dot) {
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

  std::pair<std::size_t, std::string_view> insertion_{};
};

/// Writes a module expression (and the views given in it) of an item, as CafeOBJ says it,
/// wherever a statement's writer puts it.
class ExpressionWriter : public MarkWalk<ExpressionWriter> {
 public:
  using MarkWalk::MarkWalk;

  /// The module expression `exp` as CafeOBJ names it.
  static void putStored(TextBuffer& out, const model::StoredExp& exp,
                        const model::ModuleCatalogue& known) {
    const ItemView view{ItemKind::Select, exp.text, exp.marks, 0};
    std::vector<ScriptNote> ignored;
    ExpressionWriter(out, view, known, ignored).writeStretch(0, exp.text.size());
  }

  bool rewrites(const Mark& mark) const { return rewritesExpression(mark); }
  void writeMark(const Mark& mark) { writeExpressionMark(mark); }
  static bool trimsBlanksBefore(const Mark& mark) { return trimsBlanksBeforeExpression(mark); }
};

}  // namespace objcafe::writers
