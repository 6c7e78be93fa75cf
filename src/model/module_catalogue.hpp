// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "objcafe/script.hpp"

namespace objcafe::model {

/// A module expression as written, with its marks (offsets into `text`): what a writer needs
/// to write it again later.
struct StoredExp {
  std::string text;
  std::vector<Mark> marks;
  bool empty() const { return text.empty(); }
};

/// An operator given an identity (id: or idr:), with what it takes.
struct IdentityFamily {
  std::string name;
  std::size_t arguments = 0;
  std::string resultSort;
  std::string identity;  // the identity term as written
};

/// What a script tells of one of its modules (or theories), as far as translating the
/// statements that name it later needs: sorts and principal sort (for the sort mappings a
/// view leaves implicit), parameters (for views given inline), imports, and the operators with
/// an identity with the sorts below their results (for the overloads that share it).
struct ModuleInfo {
  bool theory = false;
  std::vector<std::string> sorts;  // in the order declared
  std::string principalSort;       // psort; else the first sort declared
  std::vector<std::pair<std::string, std::string>> parameters;  // (name, theory)
  std::vector<std::string> imports;                             // the modules imported
  std::vector<IdentityFamily> identities;
  std::vector<std::pair<std::string, std::string>> subsorts;  // (lower, higher)
};

/// What is known, at a point of a script, of the modules and views defined before it (and
/// in the files it reads in): enough to write each statement as CafeOBJ on its own. It
/// learns from each item in text order.
class ModuleCatalogue {
 public:
  ModuleCatalogue();

  /// Takes in what `item` tells (a module's declarations, a view, the module that commands
  /// act on). Input items are for the caller, who may include() what the file tells.
  void learn(const ItemView& item);
  /// Takes in the modules, views and renamings that `other`, the catalogue of a file read in,
  /// knows; its current module becomes this one's.
  void include(const ModuleCatalogue& other);

  const ModuleInfo* find(std::string_view module) const;
  bool isView(std::string_view name) const { return views_.contains(name); }
  bool isModule(std::string_view name) const { return find(name) != nullptr; }
  /// The sorts of `module` and of what it imports, in order, each once.
  std::vector<std::string> allSortsOf(std::string_view module) const;
  /// The principal sort of `module`: its own, or that of the first module it imports that
  /// has one; empty when not known.
  std::string principalSortOf(std::string_view module) const;
  /// Whether `lower` is `higher` or below it, by the subsorts `module` and its imports know.
  bool isBelow(std::string_view module, std::string_view lower, std::string_view higher) const;
  /// The identities of `module` and of what it imports.
  std::vector<const IdentityFamily*> identitiesOf(std::string_view module) const;
  /// The identities the module being defined sees: its own so far and those of what it
  /// imports; kept as the module is read, since most modules have none.
  const std::vector<IdentityFamily>& identitiesInScope() const { return inScope_; }
  /// The sort of the variable `name` of the module being defined; empty when it has none.
  std::string_view variableSort(std::string_view name) const;

  /// Whether a user module by this name is written under another name: the CafeOBJ
  /// interpreter has one of its own by that name.
  bool isRenamed(std::string_view module) const {
    return !renamed_.empty() && renamed_.contains(module);
  }
  /// The name `module` has in CafeOBJ.
  static std::string renamedName(std::string_view module);

  /// The module being defined, while a module's statements are read.
  const ModuleInfo* openModule() const { return open_ ? &*open_ : nullptr; }
  std::string_view openModuleName() const { return openName_; }
  /// The module that commands without one of their own act on: the one defined, made,
  /// selected or opened last. Empty when none is known.
  const StoredExp& current() const { return current_; }
  /// Inside open ... close.
  bool inOpen() const { return inOpen_; }
  /// Whether the items learnt since construction (not those of files included) changed the
  /// current module.
  bool currentChanged() const { return currentChanged_; }

 private:
  /// Names are looked up by the view the writer holds, without a string made for each.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
      return std::hash<std::string_view>{}(name);
    }
  };
  using NameSet = std::unordered_set<std::string, NameHash, std::equal_to<>>;

  /// Calls `each(const ModuleInfo&)` for `module` (the one being defined, when it is that)
  /// and everything it imports, each once: imports may form cycles in a faulty script.
  template <class Each>
  void forEachImported(std::string_view module, Each each) const;

  void startModule(const ItemView& item);
  void endModule();
  void define(std::string name, ModuleInfo info);
  void setCurrent(StoredExp current);

  // Hashed: a script of many modules names one at almost every statement.
  std::unordered_map<std::string, ModuleInfo, NameHash, std::equal_to<>> modules_;
  NameSet views_;
  NameSet renamed_;
  std::optional<ModuleInfo> open_;
  std::string openName_;
  StoredExp current_;
  bool inOpen_ = false;
  bool currentChanged_ = false;
  std::vector<IdentityFamily> inScope_;
  std::map<std::string, std::string, std::less<>> variables_;  // of the module being defined
};

/// The text of the first mark of `role` among `marks`, or empty.
std::string_view firstOf(const ItemView& item, Role role);

/// The module expression that the enclosing ModExp mark `exp` spans, with its marks.
StoredExp storedExp(const ItemView& item, const Mark& exp);

}  // namespace objcafe::model
