// SPDX-License-Identifier: MIT
#include "writers/identity_instances.hpp"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <utility>

#include "writers/script_text.hpp"

namespace objcafe::writers {
namespace {

/// How many copies of a conditional equation its identities may ask for before the
/// translation leaves them to the user.
constexpr std::size_t kMostInstances = 64;

/// (word, replacement), each word once: a few variables of one equation.
using Replacements = std::vector<std::pair<std::string_view, std::string_view>>;

/// A variable of a left side, with the identities its sort may hold.
struct Candidate {
  std::string_view name;
  std::vector<std::string_view> identities;
};

const Mark* findMark(const ItemView& item, Role role) {
  for (const Mark& mark : item.marks) {
    if (mark.role == role) return &mark;
  }
  return nullptr;
}

/// Whether the operator named `name` may stand around the words `words`: one of its name's
/// words is among them, or it is juxtaposition.
bool holds(std::string_view name, const std::vector<std::string_view>& words) {
  if (name.find_first_not_of('_') == std::string_view::npos) return true;
  std::size_t at = 0;
  while (at < name.size()) {
    const std::size_t part = name.find('_', at);
    const std::string_view piece =
        name.substr(at, part == std::string_view::npos ? std::string_view::npos : part - at);
    if (!piece.empty() && std::find(words.begin(), words.end(), piece) != words.end()) return true;
    if (part == std::string_view::npos) break;
    at = part + 1;
  }
  return false;
}

/// The variables of `words`, in order, each once, with the identities of `relevant` their
/// sorts may hold; those that may hold none are left out.
std::vector<Candidate> candidatesOf(const std::vector<std::string_view>& words,
                                    const std::vector<const model::IdentityFamily*>& relevant,
                                    const model::ModuleCatalogue& known) {
  std::vector<Candidate> candidates;
  for (std::string_view word : words) {
    const bool seen = std::any_of(
        candidates.begin(), candidates.end(), [&](const Candidate& c) { return c.name == word; });
    const std::string_view sort = seen ? std::string_view{} : known.variableSort(word);
    if (sort.empty()) continue;
    Candidate candidate{word, {}};
    for (const model::IdentityFamily* family : relevant) {
      const bool already =
          std::find(candidate.identities.begin(), candidate.identities.end(), family->identity)
          != candidate.identities.end();
      if (!already && known.isBelow(known.openModuleName(), family->resultSort, sort)) {
        candidate.identities.emplace_back(family->identity);
      }
    }
    if (!candidate.identities.empty()) candidates.push_back(std::move(candidate));
  }
  return candidates;
}

/// The text of `mark` on one line, its comments left out, with the words of `replaced`
/// replaced.
void putReplaced(TextBuffer& out, const ItemView& item, const Mark& mark,
                 const Replacements& replaced) {
  const std::string_view text = item.text;
  // The comments in the mark, met in the order of the marks, which is that of the text.
  auto comment = item.marks.begin();
  auto nextComment = [&] {
    while (comment != item.marks.end()
           && (comment->role != Role::Comment || comment->begin < mark.begin)) {
      ++comment;
    }
  };
  nextComment();
  std::size_t at = mark.begin;
  while (at < mark.end) {
    if (comment != item.marks.end() && comment->begin == at) {
      at = comment->end;
      ++comment;
      nextComment();
      continue;
    }
    if (!isWordByte(text[at])) {
      out.put(isLineEnd(text[at]) ? ' ' : text[at]);
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < mark.end && isWordByte(text[end])) ++end;
    const std::string_view word = text.substr(at, end - at);
    const auto found = std::find_if(
        replaced.begin(), replaced.end(), [&](const auto& entry) { return entry.first == word; });
    out.put(found == replaced.end() ? word : found->second);
    at = end;
  }
}

}  // namespace

void putIdentityInstances(TextBuffer& out, const ItemView& item,
                          const model::ModuleCatalogue& known, std::vector<ScriptNote>& notes) {
  const std::vector<model::IdentityFamily>& scope = known.identitiesInScope();
  const Mark* lhs = findMark(item, Role::Lhs);
  const Mark* rhs = findMark(item, Role::Rhs);
  const Mark* condition = findMark(item, Role::Condition);
  if (scope.empty() || lhs == nullptr || rhs == nullptr || condition == nullptr) return;
  const std::vector<std::string_view> leftWords = wordsOf(item.textOf(*lhs));
  std::vector<const model::IdentityFamily*> relevant;
  for (const model::IdentityFamily& family : scope) {
    if (holds(family.name, leftWords)) relevant.push_back(&family);
  }
  const std::vector<Candidate> candidates = candidatesOf(leftWords, relevant, known);
  if (candidates.empty()) return;
  std::size_t instances = 1;
  for (const Candidate& candidate : candidates) {
    instances *= candidate.identities.size() + 1;
    if (instances > kMostInstances + 1) {
      notes.push_back({item.offset,
                       "the identities this conditional equation may match need more instances "
                       "of it than the translation writes: CafeOBJ may not apply it where a "
                       "variable stands for an identity"});
      return;
    }
  }
  const bool parenthesised = ifOutsideParentheses(item, *rhs);
  // Every choice but the equation itself, the last variable changing fastest.
  std::vector<std::size_t> choice(candidates.size(), 0);
  for (std::size_t n = 1; n < instances; ++n) {
    for (std::size_t i = candidates.size(); i-- > 0;) {
      if (++choice[i] <= candidates[i].identities.size()) break;
      choice[i] = 0;
    }
    Replacements replaced;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
      if (choice[i] > 0)
        replaced.emplace_back(candidates[i].name, candidates[i].identities[choice[i] - 1]);
    }
    out.put(std::string_view(" ceq "));
    putReplaced(out, item, *lhs, replaced);
    out.put(std::string_view(parenthesised ? " = (" : " = "));
    putReplaced(out, item, *rhs, replaced);
    out.put(std::string_view(parenthesised ? ") if " : " if "));
    putReplaced(out, item, *condition, replaced);
    out.put(std::string_view(" ."));
  }
}

}  // namespace objcafe::writers
