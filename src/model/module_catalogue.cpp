// SPDX-License-Identifier: MIT
#include "model/module_catalogue.hpp"

#include <algorithm>
#include <stdexcept>

#include "model/builtin_modules.hpp"

namespace objcafe::model {
namespace {

// Learns from the items of a script, in text order, what later statements need to know of its
// modules and views, and answers questions about them. A module header opens a ModuleInfo in
// open_, the declarations after it fill that in, and the module's end packs it into a Stored entry
// with one run of numbers. Names become numbers through intern(), and these index moduleOf_ and
// flags_, which lead to the entries in modules_. Queries look names up without adding them, and
// several follow the recorded imports from module to module.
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

// `exp` must be an element of item.marks and not a copy, since its own mark is left out by
// comparing addresses.
StoredExp storedExp(const ItemView& item, const Mark& exp) {
  StoredExp stored{std::string(item.textOf(exp)), {}};
  for (const Mark& mark : item.marks) {
    if (mark.begin >= exp.begin && mark.end <= exp.end && &mark != &exp) {
      // Offsets are rebased to the start of the expression: with `exp` at 10 to 20, a mark at 12
      // to 15 becomes 2 to 5.
      stored.marks.push_back({mark.role, mark.begin - exp.begin, mark.end - exp.begin});
    }
  }
  return stored;
}

ModuleCatalogue::ModuleCatalogue() {
  // The built-in modules that OBJ and CafeOBJ share, by the names CafeOBJ gives their sorts.
  auto builtin = [this](std::string_view name, std::string_view sort, bool theory) {
    ModuleInfo info;
    info.theory = theory;
    info.principalSort = intern(sort);
    info.sorts = {info.principalSort};
    // store() and not define(): define() would flag these names as renamed, though here they stand
    // for the interpreter's own modules.
    store(name, info);
  };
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
    builtin(name, sort, false);
  }
  builtin("TRIV", "Elt", true);
}

// Appends the suffix to whatever name it gets, so NAT becomes NAT-OBJ; whether a module needs this
// is for isRenamed() to tell.
std::string ModuleCatalogue::renamedName(std::string_view module) {
  // A name no built-in module has, that a module expression still reads as one name.
  return std::string(module) + "-OBJ";
}

std::uint32_t ModuleCatalogue::intern(std::string_view name) {
  const std::uint32_t id = names_.intern(name);
  // Keeps both tables at least as long as the highest number given out. Names must be added
  // through here and not through names_ directly, or find() and hasFlag() would index past the
  // end.
  while (moduleOf_.size() <= id) {
    moduleOf_.push_back(NameTable::kNone);
    flags_.push_back(0);
  }
  return id;
}

// An unknown name has no flags, and asking doesn't give it a number.
bool ModuleCatalogue::hasFlag(std::string_view name, std::uint8_t flag) const {
  const std::uint32_t id = names_.lookup(name);
  return id != NameTable::kNone && (flags_[id] & flag) != 0;
}

void ModuleCatalogue::setFlag(std::string_view name, std::uint8_t flag) {
  flags_[intern(name)] |= flag;
  // Lets isRenamed() answer without a name lookup as long as nothing has been renamed.
  if (flag == kRenamed) anyRenamed_ = true;
}

// Null both for a name never met and for one that has a number for another reason, such as a sort
// or a view. The pointer stays good when modules are added, since a deque doesn't move its
// elements on push_back.
const ModuleCatalogue::Stored* ModuleCatalogue::find(std::string_view module) const {
  const std::uint32_t id = names_.lookup(module);
  if (id == NameTable::kNone || moduleOf_[id] == NameTable::kNone) return nullptr;
  return &modules_[moduleOf_[id]];
}

// Cuts the run back into its lists, in the very order store() wrote them; a change to one order
// needs the same change in the other. With 2 sort numbers, 2 parameter numbers and 1 import, the
// sorts are at 0 and 1, the parameters at 2 and 3, the import at 4.
ModuleCatalogue::Lists ModuleCatalogue::listsOf(const Stored& stored) {
  const std::uint32_t* at = stored.run;
  auto next = [&at](std::uint32_t size) {
    const std::span<const std::uint32_t> list(at, size);
    at += size;
    return list;
  };
  Lists lists{};
  lists.sorts = next(stored.sorts);
  lists.parameters = next(stored.parameters);
  lists.imports = next(stored.imports);
  lists.identities = next(stored.identities);
  lists.subsorts = next(stored.subsorts);
  lists.principalSort = stored.principalSort;
  return lists;
}

// The spans view the vectors of `info`, so they hold only until one of those vectors grows or
// `info` goes away.
ModuleCatalogue::Lists ModuleCatalogue::listsOf(const ModuleInfo& info) {
  return {info.sorts,      info.parameters, info.imports,
          info.identities, info.subsorts,   info.principalSort};
}

std::optional<ModuleCatalogue::Lists> ModuleCatalogue::listsOf(std::string_view module,
                                                               bool openToo) const {
  // With `openToo`, the module still being read hides an earlier one of the same name. Without it,
  // the earlier definition answers, or nothing does.
  if (openToo && open_ && module == openName_) return listsOf(*open_);
  const Stored* stored = find(module);
  if (stored == nullptr) return std::nullopt;
  return listsOf(*stored);
}

void ModuleCatalogue::store(std::string_view name, const ModuleInfo& info) {
  const std::size_t size = info.sorts.size() + info.parameters.size() + info.imports.size()
                           + info.identities.size() + info.subsorts.size();
  // Thrown before anything is changed. Bounding the sum also bounds each list, so the casts to 32
  // bits below lose nothing.
  if (size > UINT32_MAX) throw std::length_error("a module of more names than a catalogue keeps");
  Stored stored;
  stored.theory = info.theory;
  stored.principalSort = info.principalSort;
  stored.sorts = static_cast<std::uint32_t>(info.sorts.size());
  stored.parameters = static_cast<std::uint32_t>(info.parameters.size());
  stored.imports = static_cast<std::uint32_t>(info.imports.size());
  stored.identities = static_cast<std::uint32_t>(info.identities.size());
  stored.subsorts = static_cast<std::uint32_t>(info.subsorts.size());
  // A module without any lists gets no run; the copies below then write nothing through the null
  // pointer.
  std::uint32_t* at = size == 0 ? nullptr : runs_.allocate(size);
  stored.run = at;
  for (const std::vector<std::uint32_t>* list :
       {&info.sorts, &info.parameters, &info.imports, &info.identities, &info.subsorts}) {
    at = std::copy(list->begin(), list->end(), at);
  }
  const std::uint32_t id = intern(name);
  if (moduleOf_[id] == NameTable::kNone) {
    // The name's number leads to the module's index in modules_. A later definition overwrites
    // that entry in place, so the index stays the same.
    moduleOf_[id] = static_cast<std::uint32_t>(modules_.size());
    modules_.push_back(stored);
  } else {
    modules_[moduleOf_[id]] = stored;  // a module defined again: the last one counts
  }
}

// For modules the script itself defines. The flag is set once and not taken back, as the name
// keeps needing another one in CafeOBJ.
void ModuleCatalogue::define(std::string_view name, const ModuleInfo& info) {
  if (isBuiltinModule(name)) setFlag(name, kRenamed);
  store(name, info);
}

void ModuleCatalogue::setCurrent(StoredExp current) {
  current_ = std::move(current);
  currentChanged_ = true;
}

std::string_view ModuleCatalogue::variableSort(std::string_view name) const {
  // The map's transparent comparison finds a string_view without building a string. The view
  // returned points into the map, so it ends when the next module header or module end clears the
  // variables.
  const auto found = variables_.find(name);
  return found == variables_.end() ? std::string_view{} : std::string_view(found->second);
}

void ModuleCatalogue::startModule(const ItemView& item) {
  // A new header drops whatever an unfinished module had gathered, along with its variables and
  // the identities in scope.
  open_.emplace();
  inScope_.clear();
  variables_.clear();
  openName_ = std::string(firstOf(item, Role::ModuleName));
  open_->theory = keywordOf(item) == "th";
  // Flagged at the header already, so that statements inside the module find it renamed; define()
  // comes only at the module's end.
  if (isBuiltinModule(openName_)) setFlag(openName_, kRenamed);
  for (const Mark& group : item.marks) {
    if (group.role != Role::ParamGroup) continue;
    // The parameters of one group share its theory: a group naming X and Y over TRIV adds X, TRIV,
    // Y, TRIV.
    const std::uint32_t theory = intern(firstModuleIn(item, group));
    for (const Mark& mark : item.marks) {
      if (mark.role == Role::ParamName && mark.begin >= group.begin && mark.end <= group.end) {
        open_->parameters.push_back(intern(item.textOf(mark)));
        open_->parameters.push_back(theory);
      }
    }
  }
}

void ModuleCatalogue::endModule() {
  // A module end without a header before it is ignored.
  if (!open_) return;
  // Settled only now, since a psort declaration may come anywhere in the module and wins over the
  // first sort declared.
  if (open_->principalSort == NameTable::kNone && !open_->sorts.empty()) {
    open_->principalSort = open_->sorts.front();
  }
  // The name becomes an expression with a single mark over its whole length, 0 to 3 for a module
  // FOO. This and define() must run before openName_ is cleared below.
  setCurrent({openName_, {{Role::ModuleRef, 0, static_cast<std::uint32_t>(openName_.size())}}});
  define(openName_, *open_);
  open_.reset();
  openName_.clear();
  inScope_.clear();
  variables_.clear();
}

void ModuleCatalogue::learn(const ItemView& item) {
  switch (item.kind) {
    case ItemKind::ModuleHeader:
      startModule(item);
      return;
    case ItemKind::ModuleEnd:
      endModule();
      return;
    case ItemKind::View:
      // Of a view only its name is kept, as a flag; it gets no entry in modules_.
      setFlag(firstOf(item, Role::ViewName), kView);
      return;
    case ItemKind::Make:
      learnMake(item);
      return;
    case ItemKind::Reduce:
    case ItemKind::Parse:
      learnCommandModule(item);
      return;
    case ItemKind::Open:
    case ItemKind::Select:
      // Without a module expression the current module stays as it was. Selecting also ends the
      // inside of an open, as inOpen_ is true only for Open.
      if (const Mark* exp = firstMark(item, Role::ModExp)) setCurrent(storedExp(item, *exp));
      inOpen_ = item.kind == ItemKind::Open;
      return;
    case ItemKind::Close:
      // Closing leaves the current module as it is.
      inOpen_ = false;
      return;
    default:
      // Declarations met while no module is being defined, such as those between open and close,
      // are not recorded.
      if (open_) learnDeclaration(item);
      return;
  }
}

// Needs open_ to hold a module, which learn() checks before calling.
void ModuleCatalogue::learnDeclaration(const ItemView& item) {
  switch (item.kind) {
    case ItemKind::Import:
      if (const Mark* exp = firstMark(item, Role::ModExp)) {
        const std::string_view imported = firstModuleIn(item, *exp);
        // The identities are copied at the import, so they are those known at this point of the
        // script. Two imports that both reach a module M bring M's identities in twice.
        for (IdentityFamily& family : identitiesOf(imported)) inScope_.push_back(std::move(family));
        open_->imports.push_back(intern(imported));
      }
      return;
    case ItemKind::Variables: {
      const std::string sort(firstOf(item, Role::SortName));
      for (const Mark& mark : item.marks) {
        if (mark.role == Role::VarName) {
          // One declaration gives its sort to each variable it names, and a later declaration of
          // the same name replaces the earlier sort.
          variables_.insert_or_assign(std::string(item.textOf(mark)), sort);
        }
      }
      return;
    }
    case ItemKind::Sorts:
      for (const Mark& mark : item.marks) {
        if (mark.role == Role::SortName) open_->sorts.push_back(intern(item.textOf(mark)));
      }
      return;
    case ItemKind::Subsorts:
      learnSubsorts(item);
      return;
    case ItemKind::PrincipalSort: {
      const std::string_view sort = firstOf(item, Role::SortName);
      // A declaration without a sort name clears the choice, and endModule() then falls back to
      // the first sort.
      open_->principalSort = sort.empty() ? NameTable::kNone : intern(sort);
      return;
    }
    case ItemKind::Operator:
      learnIdentity(item);
      return;
    default:
      return;
  }
}

// Records only neighbouring groups, leaving longer chains to isBelow(). For the example below, the
// first «<» records nothing as `lower` is still empty, the second records A C and B C, and the
// call after the loop records C D; A below D follows from those.
void ModuleCatalogue::learnSubsorts(const ItemView& item) {
  // «A B < C < D»: every sort of a group is below every sort of the next.
  std::vector<std::uint32_t> lower;
  std::vector<std::uint32_t> group;
  auto nextGroup = [&] {
    for (const std::uint32_t below : lower) {
      for (const std::uint32_t above : group) {
        open_->subsorts.push_back(below);
        open_->subsorts.push_back(above);
      }
    }
    // A moved-from vector has no promised content, so it is cleared before the next group is
    // gathered.
    lower = std::move(group);
    group.clear();
  };
  for (const Mark& mark : item.marks) {
    if (mark.role == Role::SortName) group.push_back(intern(item.textOf(mark)));
    if (mark.role == Role::SubsortLess) nextGroup();
  }
  // The last group has no «<» after it to trigger this.
  nextGroup();
}

// Operators without an identity leave no trace. The arity is the count of argument sort marks, so
// an operator from Nat Nat to Nat has 2.
void ModuleCatalogue::learnIdentity(const ItemView& item) {
  const Mark* id = firstMark(item, Role::IdTerm);
  if (id == nullptr) return;
  std::uint32_t arguments = 0;
  for (const Mark& mark : item.marks) arguments += mark.role == Role::ArgSort ? 1 : 0;
  const std::string_view result = firstOf(item, Role::ResultSort);
  for (const Mark& mark : item.marks) {
    if (mark.role != Role::OpName) continue;
    // Four numbers for each operator name, in the order identityAt() reads them. The second is the
    // plain argument count and not a name number, which include() must respect.
    for (const std::uint32_t number :
         {intern(item.textOf(mark)), arguments, intern(result), intern(item.textOf(*id))}) {
      open_->identities.push_back(number);
    }
    // Also put in scope at once, so that the statements after this one in the same module see it.
    inScope_.push_back({std::string(item.textOf(mark)), arguments, std::string(result),
                        std::string(item.textOf(*id))});
  }
}

// A made module is kept as one with no sorts of its own that imports the first module its
// expression names. allSortsOf() and principalSortOf() thus find its sorts through that import,
// while ownPrincipalSort() is empty for it.
void ModuleCatalogue::learnMake(const ItemView& item) {
  ModuleInfo info;
  if (const Mark* exp = firstMark(item, Role::ModExp)) {
    info.imports.push_back(intern(firstModuleIn(item, *exp)));
  }
  std::string name(firstOf(item, Role::ModuleName));
  setCurrent({name, {{Role::ModuleRef, 0, static_cast<std::uint32_t>(name.size())}}});
  define(name, info);
}

void ModuleCatalogue::learnCommandModule(const ItemView& item) {
  // «red in M : t .» makes M the module of the reductions after it; «red in A is M : t .»
  // makes A first.
  const Mark* named = firstMark(item, Role::ModExp);
  if (firstMark(item, Role::NamedIs) == nullptr) {
    // A command that names no module acts on the current one and leaves it unchanged.
    if (named != nullptr) setCurrent(storedExp(item, *named));
    return;
  }
  std::string name(item.textOf(*named));
  ModuleInfo info;
  for (const Mark& mark : item.marks) {
    // The first expression is the new name A; the next one that begins beyond its end is M.
    // Comparing with the end also passes over marks nested in A.
    if (mark.role == Role::ModExp && mark.begin > named->end) {
      info.imports.push_back(intern(firstModuleIn(item, mark)));
      break;
    }
  }
  setCurrent({name, {{Role::ModuleRef, 0, static_cast<std::uint32_t>(name.size())}}});
  define(name, info);
}

void ModuleCatalogue::include(const ModuleCatalogue& other) {
  // By name: the other catalogue numbers its names its own way.
  auto names = [&](std::span<const std::uint32_t> ids, std::vector<std::uint32_t>& into) {
    for (const std::uint32_t id : ids) into.push_back(intern(other.names_[id]));
  };
  // Goes through names and not modules, because a view has flags but no module; the flags are
  // therefore taken before names without a module are skipped.
  for (std::uint32_t id = 0; id < other.names_.size(); ++id) {
    const std::string_view name = other.names_[id];
    if (other.flags_[id] & kView) setFlag(name, kView);
    if (other.flags_[id] & kRenamed) setFlag(name, kRenamed);
    if (other.moduleOf_[id] == NameTable::kNone) continue;
    const Stored& stored = other.modules_[other.moduleOf_[id]];
    const Lists lists = listsOf(stored);
    ModuleInfo info;
    info.theory = stored.theory;
    info.principalSort = stored.principalSort == NameTable::kNone
                             ? NameTable::kNone
                             : intern(other.names_[stored.principalSort]);
    names(lists.sorts, info.sorts);
    names(lists.parameters, info.parameters);
    names(lists.imports, info.imports);
    names(lists.subsorts, info.subsorts);
    // Not done with names(), since the second number of each four is a count. Translating it would
    // turn a count of 2 into the number of whatever name is numbered 2 in the other catalogue.
    for (std::size_t at = 0; at + 3 < lists.identities.size(); at += 4) {
      info.identities.push_back(intern(other.names_[lists.identities[at]]));
      info.identities.push_back(lists.identities[at + 1]);
      info.identities.push_back(intern(other.names_[lists.identities[at + 2]]));
      info.identities.push_back(intern(other.names_[lists.identities[at + 3]]));
    }
    // store() and not define(), because `other` holds the built-in modules from its constructor
    // and define() would flag them as renamed. The flags copied above already tell which ones are.
    store(name, info);
  }
}

void ModuleCatalogue::takeCurrentFrom(const ModuleCatalogue& other) {
  // Set directly and not by setCurrent(), so currentChanged() goes on telling only of this
  // catalogue's own items.
  if (!other.current_.empty()) current_ = other.current_;
}

// Looks at the module's own entry alone, without following imports as principalSortOf() does. A
// module still being defined is not seen, except through an earlier definition of its name.
std::string_view ModuleCatalogue::ownPrincipalSort(std::string_view module) const {
  const Stored* stored = find(module);
  if (stored == nullptr || stored->principalSort == NameTable::kNone) return {};
  return names_[stored->principalSort];
}

std::string_view ModuleCatalogue::parameterTheory(std::string_view module,
                                                  std::size_t index) const {
  const Stored* stored = find(module);
  if (stored == nullptr || index >= stored->parameters / 2) return {};
  // Names and theories alternate, so the theory of parameter 1 is number 3 of the list.
  return names_[listsOf(*stored).parameters[2 * index + 1]];
}

// `pending` is a stack, so the last import is visited first; callers must not count on the order
// of declaration. `each` must leave the catalogue unchanged, as the lists it gets are views of it.
template <class Each>
void ModuleCatalogue::forEachImported(std::string_view module, Each each) const {
  // Views of the names the table keeps, which stay where they are while it is read.
  std::vector<std::string_view> seen;
  std::vector<std::string_view> pending{module};
  while (!pending.empty()) {
    const std::string_view name = pending.back();
    pending.pop_back();
    // Checked when a name is taken off and not when it is put on: a name may wait several times
    // but is visited once, which ends cycles.
    if (std::find(seen.begin(), seen.end(), name) != seen.end()) continue;
    seen.push_back(name);
    const std::optional<Lists> lists = listsOf(name, true);
    if (!lists) continue;
    each(*lists);
    for (const std::uint32_t imported : lists->imports) pending.push_back(names_[imported]);
  }
}

std::vector<std::string> ModuleCatalogue::allSortsOf(std::string_view module) const {
  std::vector<std::uint32_t> sorts;
  std::vector<std::string_view> seen;
  std::vector<std::string_view> pending{module};
  // The imports in their order, depth first; the module being defined is not looked at.
  while (!pending.empty()) {
    const std::string_view name = pending.back();
    pending.pop_back();
    if (std::find(seen.begin(), seen.end(), name) != seen.end()) continue;
    seen.push_back(name);
    const std::optional<Lists> lists = listsOf(name, false);
    if (!lists) continue;
    for (const std::uint32_t sort : lists->sorts) {
      // Equal names share a number, so comparing numbers is enough to keep each sort once, where
      // it was first met.
      if (std::find(sorts.begin(), sorts.end(), sort) == sorts.end()) sorts.push_back(sort);
    }
    // Pushed in reverse so that the first import is popped first. If M imports A and B, and A
    // imports C, the order is M, A, C, B.
    for (std::size_t i = lists->imports.size(); i-- > 0;)
      pending.push_back(names_[lists->imports[i]]);
  }
  std::vector<std::string> named;
  named.reserve(sorts.size());
  for (const std::uint32_t sort : sorts) named.emplace_back(names_[sort]);
  return named;
}

// Follows a single chain, from each module to its first import, until one has a principal sort or
// declares sorts. Later imports are not tried; an unknown module, one without imports or a cycle
// ends the search with an empty result.
std::string ModuleCatalogue::principalSortOf(std::string_view module) const {
  std::vector<std::string_view> seen;
  std::string_view name = module;
  while (std::find(seen.begin(), seen.end(), name) == seen.end()) {
    seen.push_back(name);
    const std::optional<Lists> lists = listsOf(name, false);
    if (!lists) return {};
    if (lists->principalSort != NameTable::kNone) return std::string(names_[lists->principalSort]);
    if (!lists->sorts.empty()) return std::string(names_[lists->sorts.front()]);
    if (lists->imports.empty()) return {};
    name = names_[lists->imports.front()];
  }
  return {};
}

bool ModuleCatalogue::isBelow(std::string_view module, std::string_view lower,
                              std::string_view higher) const {
  // Comes before the lookups, so a sort equals itself even when the catalogue has never met its
  // name.
  if (lower == higher) return true;
  // A sort no subsort names was never numbered, and is below nothing else.
  const std::uint32_t from = names_.lookup(lower);
  const std::uint32_t to = names_.lookup(higher);
  if (from == NameTable::kNone || to == NameTable::kNone) return false;
  std::vector<std::span<const std::uint32_t>> edges;
  forEachImported(module, [&](const Lists& lists) {
    // The spans may be kept after the walk, since they point into the arena or the open module and
    // neither changes during this call.
    if (!lists.subsorts.empty()) edges.push_back(lists.subsorts);
  });
  std::vector<std::uint32_t> reached{from};
  auto isReached = [&](std::uint32_t sort) {
    return std::find(reached.begin(), reached.end(), sort) != reached.end();
  };
  // Passes are repeated until one adds nothing, because pairs may come in any order. With B C
  // listed before A B, starting from A, the first pass reaches B, the second C, and the third ends
  // the loop. Sorts already reached are not added again, so circular subsorts end too.
  for (bool grew = true; grew;) {
    grew = false;
    for (const std::span<const std::uint32_t> subsorts : edges) {
      for (std::size_t at = 0; at + 1 < subsorts.size(); at += 2) {
        if (isReached(subsorts[at]) && !isReached(subsorts[at + 1])) {
          reached.push_back(subsorts[at + 1]);
          grew = true;
        }
      }
    }
  }
  return isReached(to);
}

// `at` must be the first of a group of four, with the whole group inside the span.
IdentityFamily ModuleCatalogue::identityAt(std::span<const std::uint32_t> identities,
                                           std::size_t at) const {
  return {std::string(names_[identities[at]]), identities[at + 1],
          std::string(names_[identities[at + 2]]), std::string(names_[identities[at + 3]])};
}

// Includes the module being defined when it is named or imported. The results own their strings,
// so a caller may change the catalogue while using them, as learnDeclaration() does.
std::vector<IdentityFamily> ModuleCatalogue::identitiesOf(std::string_view module) const {
  std::vector<IdentityFamily> found;
  forEachImported(module, [&](const Lists& lists) {
    for (std::size_t at = 0; at + 3 < lists.identities.size(); at += 4) {
      found.push_back(identityAt(lists.identities, at));
    }
  });
  return found;
}

}  // namespace objcafe::model
