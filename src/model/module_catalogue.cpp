// SPDX-License-Identifier: MIT
#include "model/module_catalogue.hpp"

#include <algorithm>

#include "model/builtin_modules.hpp"

namespace objcafe::model {
namespace {

// The built-in modules that OBJ and CafeOBJ share, by the names CafeOBJ gives their sorts.
ModuleInfo builtinModule(std::string principal, bool theory = false) {
  ModuleInfo info;
  info.theory = theory;
  info.sorts = {principal};
  info.principalSort = std::move(principal);
  return info;
}

std::string_view keywordOf(const ItemView& item) {
  return firstOf(item, Role::Keyword);
}

/// The first module named in the enclosing mark `within`: a module expression's base.
std::string_view firstModuleIn(const ItemView& item, const Mark& within) {
  for (const Mark& mark : item.marks) {
    if (mark.role == Role::ModuleRef && mark.begin >= within.begin && mark.end <= within.end) {
      return item.textOf(mark);
    }
  }
  return {};
}

const Mark* firstMark(const ItemView& item, Role role) {
  for (const Mark& mark : item.marks) {
    if (mark.role == role) return &mark;
  }
  return nullptr;
}

}  // namespace

std::string_view firstOf(const ItemView& item, Role role) {
  const Mark* mark = firstMark(item, role);
  return mark != nullptr ? item.textOf(*mark) : std::string_view{};
}

StoredExp storedExp(const ItemView& item, const Mark& exp) {
  StoredExp stored{std::string(item.textOf(exp)), {}};
  for (const Mark& mark : item.marks) {
    if (mark.begin >= exp.begin && mark.end <= exp.end && &mark != &exp) {
      stored.marks.push_back({mark.role, mark.begin - exp.begin, mark.end - exp.begin});
    }
  }
  return stored;
}

ModuleCatalogue::ModuleCatalogue() {
  for (const auto& [name, sort] :
       {std::pair{"BOOL", "Bool"},
        {"NAT", "Nat"},
        {"NZNAT", "NzNat"},
        {"INT", "Int"},
        {"RAT", "Rat"},
        {"FLOAT", "Float"},
        {"QID", "Qid"},
        {"ID", "Id"},
        {"STRING", "String"},
        {"CHARACTER", "Character"}}) {
    modules_.emplace(name, builtinModule(sort));
  }
  modules_.emplace("TRIV", builtinModule("Elt", true));
}

std::string ModuleCatalogue::renamedName(std::string_view module) {
  // A name no built-in module has, that a module expression still reads as one name.
  return std::string(module) + "-OBJ";
}

const ModuleInfo* ModuleCatalogue::find(std::string_view module) const {
  const auto found = modules_.find(module);
  return found == modules_.end() ? nullptr : &found->second;
}

void ModuleCatalogue::define(std::string name, ModuleInfo info) {
  if (isBuiltinModule(name)) renamed_.insert(name);
  modules_.insert_or_assign(std::move(name), std::move(info));
}

void ModuleCatalogue::setCurrent(StoredExp current) {
  current_ = std::move(current);
  currentChanged_ = true;
}

std::string_view ModuleCatalogue::variableSort(std::string_view name) const {
  const auto found = variables_.find(name);
  return found == variables_.end() ? std::string_view{} : std::string_view(found->second);
}

void ModuleCatalogue::startModule(const ItemView& item) {
  open_.emplace();
  inScope_.clear();
  variables_.clear();
  openName_ = std::string(firstOf(item, Role::ModuleName));
  open_->theory = keywordOf(item) == "th";
  if (isBuiltinModule(openName_)) renamed_.insert(openName_);
  for (const Mark& group : item.marks) {
    if (group.role != Role::ParamGroup) continue;
    const std::string theory(firstModuleIn(item, group));
    for (const Mark& mark : item.marks) {
      if (mark.role == Role::ParamName && mark.begin >= group.begin && mark.end <= group.end) {
        open_->parameters.emplace_back(item.textOf(mark), theory);
      }
    }
  }
}

void ModuleCatalogue::endModule() {
  if (!open_) return;
  if (open_->principalSort.empty() && !open_->sorts.empty()) {
    open_->principalSort = open_->sorts.front();
  }
  current_ =
      StoredExp{openName_, {{Role::ModuleRef, 0, static_cast<std::uint32_t>(openName_.size())}}};
  define(std::move(openName_), std::move(*open_));
  open_.reset();
  openName_.clear();
}

void ModuleCatalogue::learn(const ItemView& item) {
  switch (item.kind) {
    case ItemKind::ModuleHeader:
      startModule(item);
      return;
    case ItemKind::ModuleEnd:
      endModule();
      return;
    case ItemKind::Import:
      if (open_) {
        if (const Mark* exp = firstMark(item, Role::ModExp)) {
          const std::string imported(firstModuleIn(item, *exp));
          for (const IdentityFamily* family : identitiesOf(imported)) inScope_.push_back(*family);
          open_->imports.push_back(imported);
        }
      }
      return;
    case ItemKind::Variables:
      if (open_) {
        const std::string sort(firstOf(item, Role::SortName));
        for (const Mark& mark : item.marks) {
          if (mark.role == Role::VarName)
            variables_.insert_or_assign(std::string(item.textOf(mark)), sort);
        }
      }
      return;
    case ItemKind::Sorts:
      if (open_) {
        for (const Mark& mark : item.marks) {
          if (mark.role == Role::SortName) open_->sorts.emplace_back(item.textOf(mark));
        }
      }
      return;
    case ItemKind::Subsorts:
      if (open_) {
        // «A B < C < D»: every sort of a group is below every sort of the next.
        std::vector<std::string_view> lower;
        std::vector<std::string_view> group;
        auto nextGroup = [&] {
          for (std::string_view below : lower) {
            for (std::string_view above : group) open_->subsorts.emplace_back(below, above);
          }
          lower = std::move(group);
          group.clear();
        };
        for (const Mark& mark : item.marks) {
          if (mark.role == Role::SortName) group.push_back(item.textOf(mark));
          if (mark.role == Role::SubsortLess) nextGroup();
        }
        nextGroup();
      }
      return;
    case ItemKind::PrincipalSort:
      if (open_) open_->principalSort = std::string(firstOf(item, Role::SortName));
      return;
    case ItemKind::Operator:
      if (open_) {
        const Mark* id = firstMark(item, Role::IdTerm);
        if (id == nullptr) return;
        std::size_t arguments = 0;
        for (const Mark& mark : item.marks) arguments += mark.role == Role::ArgSort ? 1 : 0;
        for (const Mark& mark : item.marks) {
          if (mark.role != Role::OpName) continue;
          open_->identities.push_back(
              {std::string(item.textOf(mark)), arguments,
               std::string(firstOf(item, Role::ResultSort)), std::string(item.textOf(*id))});
          inScope_.push_back(open_->identities.back());
        }
      }
      return;
    case ItemKind::View:
      views_.emplace(firstOf(item, Role::ViewName));
      return;
    case ItemKind::Make: {
      ModuleInfo info;
      if (const Mark* exp = firstMark(item, Role::ModExp)) {
        info.imports.emplace_back(firstModuleIn(item, *exp));
      }
      std::string name(firstOf(item, Role::ModuleName));
      setCurrent({name, {{Role::ModuleRef, 0, static_cast<std::uint32_t>(name.size())}}});
      define(std::move(name), std::move(info));
      return;
    }
    case ItemKind::Reduce:
    case ItemKind::Parse:
      // «red in M : t .» makes M the module of the reductions after it; «red in A is M : t .»
      // makes A first.
      if (firstMark(item, Role::NamedIs) == nullptr) {
        if (const Mark* exp = firstMark(item, Role::ModExp)) setCurrent(storedExp(item, *exp));
        return;
      }
      {
        const Mark* named = firstMark(item, Role::ModExp);
        std::string name(item.textOf(*named));
        ModuleInfo info;
        for (const Mark& mark : item.marks) {
          if (mark.role == Role::ModExp && mark.begin > named->end) {
            info.imports.emplace_back(firstModuleIn(item, mark));
            break;
          }
        }
        setCurrent({name, {{Role::ModuleRef, 0, static_cast<std::uint32_t>(name.size())}}});
        define(std::move(name), std::move(info));
      }
      return;
    case ItemKind::Open:
    case ItemKind::Select:
      if (const Mark* exp = firstMark(item, Role::ModExp)) setCurrent(storedExp(item, *exp));
      inOpen_ = item.kind == ItemKind::Open;
      return;
    case ItemKind::Close:
      inOpen_ = false;
      return;
    default:
      return;
  }
}

void ModuleCatalogue::include(const ModuleCatalogue& other) {
  for (const auto& [name, info] : other.modules_) modules_.insert_or_assign(name, info);
  views_.insert(other.views_.begin(), other.views_.end());
  renamed_.insert(other.renamed_.begin(), other.renamed_.end());
  if (!other.current_.empty()) current_ = other.current_;
}

template <class Each>
void ModuleCatalogue::forEachImported(std::string_view module, Each each) const {
  // Views into the catalogue's own strings, which stay where they are while it is read.
  std::vector<std::string_view> seen;
  std::vector<std::string_view> pending{module};
  while (!pending.empty()) {
    const std::string_view name = pending.back();
    pending.pop_back();
    if (std::find(seen.begin(), seen.end(), name) != seen.end()) continue;
    seen.push_back(name);
    const ModuleInfo* info = (open_ && name == openName_) ? &*open_ : find(name);
    if (info == nullptr) continue;
    each(*info);
    pending.insert(pending.end(), info->imports.begin(), info->imports.end());
  }
}

std::vector<std::string> ModuleCatalogue::allSortsOf(std::string_view module) const {
  std::vector<std::string> sorts;
  std::vector<std::string_view> seen;
  std::vector<std::string_view> pending{module};
  // The imports in their order, depth first; the module being defined is not looked at.
  while (!pending.empty()) {
    const std::string_view name = pending.back();
    pending.pop_back();
    if (std::find(seen.begin(), seen.end(), name) != seen.end()) continue;
    seen.push_back(name);
    const ModuleInfo* info = find(name);
    if (info == nullptr) continue;
    for (const std::string& sort : info->sorts) {
      if (std::find(sorts.begin(), sorts.end(), sort) == sorts.end()) sorts.push_back(sort);
    }
    for (auto it = info->imports.rbegin(); it != info->imports.rend(); ++it) pending.push_back(*it);
  }
  return sorts;
}

std::string ModuleCatalogue::principalSortOf(std::string_view module) const {
  std::vector<std::string_view> seen;
  std::string_view name = module;
  while (std::find(seen.begin(), seen.end(), name) == seen.end()) {
    seen.push_back(name);
    const ModuleInfo* info = find(name);
    if (info == nullptr) return {};
    if (!info->principalSort.empty()) return info->principalSort;
    if (!info->sorts.empty()) return info->sorts.front();
    if (info->imports.empty()) return {};
    name = info->imports.front();
  }
  return {};
}

bool ModuleCatalogue::isBelow(std::string_view module, std::string_view lower,
                              std::string_view higher) const {
  if (lower == higher) return true;
  std::vector<const std::vector<std::pair<std::string, std::string>>*> edges;
  forEachImported(module, [&](const ModuleInfo& info) {
    if (!info.subsorts.empty()) edges.push_back(&info.subsorts);
  });
  std::vector<std::string_view> reached{lower};
  auto isReached = [&](std::string_view sort) {
    return std::find(reached.begin(), reached.end(), sort) != reached.end();
  };
  for (bool grew = true; grew;) {
    grew = false;
    for (const auto* subsorts : edges) {
      for (const auto& [from, to] : *subsorts) {
        if (isReached(from) && !isReached(to)) {
          reached.push_back(to);
          grew = true;
        }
      }
    }
  }
  return isReached(higher);
}

std::vector<const IdentityFamily*> ModuleCatalogue::identitiesOf(std::string_view module) const {
  std::vector<const IdentityFamily*> found;
  forEachImported(module, [&](const ModuleInfo& info) {
    for (const IdentityFamily& family : info.identities) found.push_back(&family);
  });
  return found;
}

}  // namespace objcafe::model
