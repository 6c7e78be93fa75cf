// SPDX-License-Identifier: MIT
#include "writers/script_cafeobj.hpp"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "writers/mark_walk.hpp"
#include "writers/script_text.hpp"
#include "writers/statement_writer.hpp"

namespace objcafe::writers {
namespace {

/// The helper module for OBJ's QIDL (quoted identifiers in lexicographic order), which
/// CafeOBJ does not have.
constexpr std::string_view kQidl =
    "mod! QIDL principal-sort Qid { pr(QID) op _<_ : Qid Qid -> Bool . "
    "eq A:Qid < B:Qid = string<(string(A), string(B)) . }";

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
    ExpressionWriter::putStored(rendered, known_.current(), known_);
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
  StatementWriter writer(out, item, known_, notes_);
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
    ExpressionWriter::putStored(rendered, known_.current(), known_);
    selected_ = std::string(rendered.text());
  }
}

void ScriptCafeOBJWriter::finish() {
  if (waiting_) releaseHeader({});
  // What the script acted on last stays selected, for a script read after it that reduces
  // without naming a module, as OBJ does.
  if (known_.currentChanged() && !known_.inOpen() && !known_.definesModule()) {
    TextBuffer rendered{std::string()};
    ExpressionWriter::putStored(rendered, known_.current(), known_);
    putOnOwnLine("select " + std::string(rendered.text()) + " .");
  }
}

}  // namespace objcafe::writers
