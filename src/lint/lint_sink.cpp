// SPDX-License-Identifier: MIT
#include "lint/lint_sink.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "model/builtin_modules.hpp"

namespace objcafe::lint {
namespace {

/// The pieces one after another, in a string allocated once: a module may have tens of
/// thousands of findings. (Also, "literal" + string draws a false -Wrestrict from g++ 12.)
std::string joined(std::initializer_list<std::string_view> pieces) {
  std::size_t size = 0;
  for (const std::string_view piece : pieces) size += piece.size();
  std::string text;
  text.reserve(size);
  for (const std::string_view piece : pieces) text.append(piece);
  return text;
}

// One pass of wide loads over a whole window costs far less than a look at each name in it.
bool isAscii(std::string_view text) {
  // ORing all the words together keeps bit 7 of a byte if any byte in that place had it, so one
  // test at the end decides for the whole text. The mask picks bit 7 of each of the eight bytes: a
  // single 0xC3 anywhere leaves its 0x80 set. The bytes left over after the last full word fall in
  // the lowest byte, which the mask covers too.
  std::uint64_t any = 0;
  std::size_t at = 0;
  for (; at + 8 <= text.size(); at += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + at, sizeof word);
    any |= word;
  }
  for (; at < text.size(); ++at) any |= static_cast<unsigned char>(text[at]);
  return (any & 0x8080808080808080) == 0;
}

std::string hexByte(unsigned char byte) {
  constexpr std::string_view digits = "0123456789ABCDEF";
  std::string text("0x");
  text.push_back(digits[byte >> 4]);
  text.push_back(digits[byte & 15]);
  return text;
}

std::string arguments(std::uint64_t count) {
  return joined({std::to_string(count), count == 1 ? " argument" : " arguments"});
}

// What every module of the interpreter sees without importing it (its BOOL).
bool isBuiltinSort(std::string_view sort) {
  return sort == "Bool" || sort == "SortId";
}
bool isBuiltinConstant(std::string_view name) {
  return name == "true" || name == "false";
}

}  // namespace

// Has to come before the names of `text`: offsetOf() places a name by its distance from the start
// of the window, and checkBytes() skips every name while the window is marked ASCII.
void LintSink::window(std::string_view text, std::uint64_t offset) {
  window_ = text;
  windowOffset_ = offset;
  windowIsAscii_ = isAscii(text);
}

std::uint64_t LintSink::offsetOf(std::string_view view) const {
  // Views given with no window (or outside it) are placed at the window's start.
  const char* begin = window_.data();
  // A view starting just at the window's end still counts as inside, so an empty one there gets
  // its true offset. With a window at offset 4096, a name 10 bytes into it is placed at 4106.
  if (begin == nullptr || view.data() < begin || view.data() > begin + window_.size()) {
    return windowOffset_;
  }
  return windowOffset_ + static_cast<std::uint64_t>(view.data() - begin);
}

// Stops at the first high byte of the name, so a name counts once however many such bytes it
// holds.
void LintSink::checkEachByte(std::string_view name) {
  std::size_t at = 0;
  while (at < name.size() && static_cast<unsigned char>(name[at]) < 128) ++at;
  if (at == name.size()) return;
  // The whole file is refused: one warning says so, and counts the other names.
  if (highByteFinding_ != SIZE_MAX) {
    // Counts occurrences of names, not distinct names; moduleEnd() adds the total to the message
    // of the first finding.
    ++otherHighBytes_;
    return;
  }
  highByteFinding_ = findings_.size();
  findings_.push_back(
      {placed(offsetOf(name) + at),
       joined(
           {"byte ", hexByte(static_cast<unsigned char>(name[at])), " in the name \"", name,
            "\": the CafeOBJ interpreter reads its input as UTF-8 and refuses the whole file"})});
}

// nameInfo_ is indexed by the numbers of names_ and has to grow in step with it: a number equal to
// its size means that the name is new, and it starts with no bit set.
std::uint32_t LintSink::nameNumber(std::string_view name) {
  const std::uint32_t number = names_.numberOf(name);
  if (number == nameInfo_.size()) nameInfo_.append(0);
  return number;
}

bool LintSink::declaredWith(std::uint32_t name, std::uint64_t arity) const {
  // For arity 2 this tests bit 2, which has the value 4. From 62 arguments on the shift would run
  // into the two flag bits, so the flag is read instead, and the set is searched only when that is
  // set.
  if (arity < kManyArguments) return (nameInfo_[name] >> arity & 1) != 0;
  return (nameInfo_[name] & kDeclaredWithMany) != 0 && manyArguments_.contains({name, arity});
}

void LintSink::useSort(std::string_view sort) {
  const std::uint32_t number = sorts_.numberOf(sort);
  if (number == sortInfo_.size()) sortInfo_.append({});
  SortInfo& known = sortInfo_[number];
  // Only the first use before a declaration is kept. A declaration that comes later leaves
  // firstUse as it is, and moduleEnd() passes over the sort because it is declared.
  if (known.declared || known.firstUse != UINT64_MAX) return;
  known.firstUse = placed(offsetOf(sort));
  if (inEquation_) sortUsesOfEquation_.push_back(number);
}

void LintSink::useOperator(std::uint32_t name, std::uint64_t arity, std::uint64_t offset) {
  if ((nameInfo_[name] & kVariable) != 0 || declaredWith(name, arity)) return;
  // emplace leaves an existing entry alone, so the first offset stays. Only a new entry is noted
  // for the equation, so taking the equation back cannot erase a use that an earlier equation
  // found.
  if (uses_.emplace(std::pair{name, arity}, offset).second) {
    placed(offset);
    operatorUsesOfEquation_.emplace_back(name, arity);
  }
}

void LintSink::moduleName(std::string_view name) {
  // The module name opens every reading: anything found before it came from an attempt at
  // the header and first element that is being read again.
  const std::string_view window = window_;
  // The assignment below resets every member, the window included, so both parts of the window are
  // saved first and set again. `name` stays valid, as it does not point into the sink.
  const std::uint64_t windowOffset = windowOffset_;
  *this = LintSink(positions_);
  this->window(window, windowOffset);
  if (model::isBuiltinModule(name)) {
    findings_.push_back(
        {placed(offsetOf(name)), joined({"module name \"", name,
                                         "\" is a built-in module of the CafeOBJ interpreter, "
                                         "which refuses to redefine it"})});
  }
  checkBytes(name);
}

void LintSink::sorts(std::span<const std::string_view> names) {
  for (std::string_view name : names) {
    checkBytes(name);
    const std::uint32_t number = sorts_.numberOf(name);
    if (number == sortInfo_.size()) sortInfo_.append({});
    sortInfo_[number].declared = true;
  }
}

void LintSink::variables(std::span<const std::string_view> names, std::string_view sort) {
  for (std::string_view name : names) {
    checkBytes(name);
    // The bit is added to any arity bits the name has: a name can be both variable and operator,
    // and then useOperator() and moduleEnd() let every use of it pass.
    nameInfo_[nameNumber(name)] |= kVariable;
  }
  checkBytes(sort);
  useSort(sort);
}

void LintSink::operatorDecl(const reader::OperatorView& op) {
  if (op.name.find('_') != std::string_view::npos) {
    findings_.push_back({placed(offsetOf(op.name)),
                         joined({"operator name \"", op.name,
                                 "\" holds \"_\", which the CafeOBJ interpreter reads as mixfix: "
                                 "it rejects the prefix form the translation writes"})});
  }
  checkBytes(op.name);
  for (std::string_view sort : op.arguments) {
    checkBytes(sort);
    useSort(sort);
  }
  checkBytes(op.result);
  useSort(op.result);
  // Signed, so that -arity below is a true negative number. With two arguments -2 to 2 are
  // accepted, 0 among them, and 3 gets a finding.
  const auto arity = static_cast<std::int64_t>(op.arguments.size());
  const std::uint32_t declared = nameNumber(op.name);
  if (static_cast<std::uint64_t>(arity) < kManyArguments) {
    nameInfo_[declared] |= NameInfo{1} << arity;
  } else {
    nameInfo_[declared] |= kDeclaredWithMany;
    manyArguments_.emplace(declared, static_cast<std::uint64_t>(arity));
  }
  for (std::size_t i = 0; i < op.strategy.size(); ++i) {
    const std::int64_t number = op.strategy[i];
    if (number >= -arity && number <= arity) continue;
    // The texts of the strategy numbers may be fewer than the numbers; one without a text is
    // placed at the operator's name.
    const std::uint64_t offset =
        i < op.strategyTexts.size() ? offsetOf(op.strategyTexts[i]) : offsetOf(op.name);
    findings_.push_back(
        {placed(offset),
         joined({"strategy number ", std::to_string(number), " is outside -", std::to_string(arity),
                 "..", std::to_string(arity), ": operator \"", op.name, "\" has ",
                 arguments(static_cast<std::uint64_t>(arity))})});
  }
}

void LintSink::leaf(std::string_view name) {
  checkBytes(name);
  // name:Sort declares a variable on the fly; the translation declares it with the others.
  if (const std::size_t colon = name.find(':'); colon != std::string_view::npos) {
    // "X:Nat" marks X as a variable and counts as a use of the sort Nat. The mark also covers a
    // plain X met earlier, since moduleEnd() looks at it again before it warns.
    nameInfo_[nameNumber(name.substr(0, colon))] |= kVariable;
    useSort(name.substr(colon + 1));
    return;
  }
  // A leaf that is no known variable is a use with 0 arguments, so a constant has to be declared
  // with an empty argument list.
  if (!isBuiltinConstant(name)) useOperator(nameNumber(name), 0, offsetOf(name));
}

void LintSink::callStart(std::string_view name) {
  checkBytes(name);
  const std::uint64_t offset = offsetOf(name);
  if (!openCalls_.empty()) {
    OpenCall& top = openCalls_.back();
    // All calls of an entry have read the same number of commas, and a new call has read none, so
    // it can join only while that number is 0. "f(f(f(" gives one entry with repeat 3, outermost
    // at the first f and innermost at the third.
    if (top.commas == 0 && names_[top.name] == name) {
      ++top.repeat;
      top.innermost = offset;
      return;
    }
  }
  openCalls_.push_back({nameNumber(name), offset, offset});
}

void LintSink::nextArgument() {
  OpenCall& top = openCalls_.back();
  // A comma belongs to the innermost call alone, so that call leaves a shared entry and gets its
  // own with one comma more. In "f(f(a,b),c)" the first comma splits the entry into an outer f
  // with 0 commas and an inner one with 1. Needs an open call, as callEnd() does.
  if (top.repeat > 1) {
    --top.repeat;
    const std::uint64_t innermost = top.innermost;
    top.innermost = top.outermost;
    openCalls_.push_back({top.name, innermost, innermost, top.commas + 1});
  } else {
    ++top.commas;
  }
  // The innermost call may now stand in the same argument as the one around it.
  if (openCalls_.size() >= 2) {
    OpenCall& inner = openCalls_.back();
    OpenCall& outer = openCalls_[openCalls_.size() - 2];
    // Brings equal neighbours together again, which keeps deep nesting in a later argument at one
    // entry: in "f(a,f(b,c))" the inner f starts apart, and after its own comma both have 1 comma
    // and become one entry with repeat 2.
    if (outer.name == inner.name && outer.commas == inner.commas) {
      outer.repeat += inner.repeat;
      outer.innermost = inner.innermost;
      openCalls_.pop_back();
    }
  }
}

void LintSink::callEnd(std::uint64_t /*arity*/) {
  OpenCall& top = openCalls_.back();
  // The arity is taken from the commas, one more than were read, and not from the parameter. This
  // must come before the entry is popped, as `top` refers into openCalls_.
  useOperator(top.name, top.commas + 1, top.innermost);
  if (--top.repeat == 0) {
    openCalls_.pop_back();
  } else {
    top.innermost = top.outermost;
  }
}

void LintSink::equationStart() {
  // Still being in an equation means that the last attempt never reached equationEnd(), so what it
  // added is removed before the new attempt adds it again.
  if (inEquation_) {
    findings_.resize(findingsBeforeEquation_);
    // The finding of the first high byte may be among those just cut off; the index is then reset,
    // so that the next such name is reported and not merely counted.
    if (highByteFinding_ >= findings_.size()) highByteFinding_ = SIZE_MAX;
    otherHighBytes_ = otherHighBytesBeforeEquation_;
    // The list holds only sorts whose first use lay in this equation, so "unused" is exactly their
    // state before it.
    for (const std::uint32_t sort : sortUsesOfEquation_) sortInfo_[sort].firstUse = UINT64_MAX;
    for (const auto& use : operatorUsesOfEquation_) uses_.erase(use);
  }
  sortUsesOfEquation_.clear();
  operatorUsesOfEquation_.clear();
  // An attempt broken off inside a term leaves calls open.
  openCalls_.clear();
  findingsBeforeEquation_ = findings_.size();
  otherHighBytesBeforeEquation_ = otherHighBytes_;
  inEquation_ = true;
}

void LintSink::equationEnd() {
  // The uses stay; only the means of taking them back is dropped.
  sortUsesOfEquation_.clear();
  operatorUsesOfEquation_.clear();
  inEquation_ = false;
}

void LintSink::moduleEnd() {
  // The findings of the uses are put in text order.
  std::vector<Finding> uses;
  for (std::uint32_t number = 0; number < sortInfo_.size(); ++number) {
    const SortInfo& known = sortInfo_[number];
    const std::string_view sort = sorts_[number];
    if (known.declared || known.firstUse == UINT64_MAX || isBuiltinSort(sort)) continue;
    uses.push_back({known.firstUse, joined({"sort \"", sort,
                                            "\" is not declared: the CafeOBJ interpreter "
                                            "refuses the declaration that names it"})});
  }
  for (const auto& [use, offset] : uses_) {
    const auto [number, arity] = use;
    const NameInfo known = nameInfo_[number];
    // Checked again here because the name may have become a variable after the use was noted. For
    // the same reason declaredWith() is asked once more below.
    if ((known & kVariable) != 0) continue;
    const std::string_view name = names_[number];
    // No arity bit at all means no declaration. An f declared only with 2 arguments and used with
    // 3 has bit 2 set and goes to the other message.
    if ((known & ~kVariable) == 0) {
      uses.push_back({offset, joined({"operator \"", name,
                                      "\" is not declared: the CafeOBJ interpreter finds no "
                                      "parse for the equation"})});
    } else if (!declaredWith(number, arity)) {
      uses.push_back({offset, joined({"operator \"", name, "\" is used with ", arguments(arity),
                                      ", which no declaration of it has: ",
                                      "the CafeOBJ interpreter finds no parse for the equation"})});
    }
  }
  // uses_ runs by name number and the sorts come before it, so neither is in text order. Only
  // these are sorted: they go behind the findings made while reading, and placeFindings() orders
  // the whole.
  std::sort(uses.begin(), uses.end(),
            [](const Finding& a, const Finding& b) { return a.offset < b.offset; });
  for (Finding& use : uses) findings_.push_back(std::move(use));
  // The count is final only now. The index still holds, since the uses were added at the end.
  if (highByteFinding_ != SIZE_MAX && otherHighBytes_ > 0) {
    findings_[highByteFinding_].message +=
        joined({" (and ", std::to_string(otherHighBytes_), " more)"});
  }
}

void LintSink::textAfterEnd(std::uint64_t offset) {
  findings_.push_back({placed(offset),
                       "text after the end of the module is left out of the translation: "
                       "one module is read, up to its end"});
}

}  // namespace objcafe::lint
