// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/name_table.hpp"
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
/// an identity with the sorts below their results (for the overloads that share it). Names
/// are numbers in the catalogue's NameTable: a script defines many modules over few names.
struct ModuleInfo {
  bool theory = false;
  std::uint32_t principalSort = NameTable::kNone;  // psort; else the first sort declared
  std::vector<std::uint32_t> sorts;                // in the order declared
  std::vector<std::uint32_t> parameters;           // name, theory, name, theory, ...
  std::vector<std::uint32_t> imports;              // the modules imported
  std::vector<std::uint32_t> identities;  // name, arguments (a count), result sort, identity
  std::vector<std::uint32_t> subsorts;    // lower, higher, lower, higher, ...
};

/// What is known, at a point of a script, of the modules and views defined before it (and
/// in the files it reads in): enough to write each statement as CafeOBJ on its own. It
/// learns from each item in text order. A defined module takes a few numbers in runs of an
/// arena, so that a script of many modules is known in little memory.
class ModuleCatalogue {
 public:
  ModuleCatalogue();

  /// Takes in what `item` tells (a module's declarations, a view, the module that commands
  /// act on). Input items are for the caller, who may include() what the file tells.
  void learn(const ItemView& item);
  /// Takes in the modules, views and renamings that `other`, the catalogue of a file read in,
  /// knows.
  void include(const ModuleCatalogue& other);
  /// Makes the current module of `other`, when it has one, this one's.
  void takeCurrentFrom(const ModuleCatalogue& other);

  bool isView(std::string_view name) const { return hasFlag(name, kView); }
  bool isModule(std::string_view name) const { return find(name) != nullptr; }
  /// The principal sort `module` was defined with (psort, or its first sort); empty when it
  /// has none or is not known.
  std::string_view ownPrincipalSort(std::string_view module) const;
  /// The theory of the parameter of `module` at `index`; empty when there is none.
  std::string_view parameterTheory(std::string_view module, std::size_t index) const;
  /// The sorts of `module` and of what it imports, in order, each once.
  std::vector<std::string> allSortsOf(std::string_view module) const;
  /// The principal sort of `module`: its own, or that of the first module it imports that
  /// has one; empty when not known.
  std::string principalSortOf(std::string_view module) const;
  /// Whether `lower` is `higher` or below it, by the subsorts `module` and its imports know.
  bool isBelow(std::string_view module, std::string_view lower, std::string_view higher) const;
  /// The identities of `module` and of what it imports.
  std::vector<IdentityFamily> identitiesOf(std::string_view module) const;
  /// The identities the module being defined sees: its own so far and those of what it
  /// imports; kept as the module is read, since most modules have none.
  const std::vector<IdentityFamily>& identitiesInScope() const { return inScope_; }
  /// The sort of the variable `name` of the module being defined; empty when it has none.
  std::string_view variableSort(std::string_view name) const;

  /// Whether a user module by this name is written under another name: the CafeOBJ
  /// interpreter has one of its own by that name.
  bool isRenamed(std::string_view module) const { return anyRenamed_ && hasFlag(module, kRenamed); }
  /// The name `module` has in CafeOBJ.
  static std::string renamedName(std::string_view module);

  /// Whether a module's statements are being read.
  bool definesModule() const { return open_.has_value(); }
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
  static constexpr std::uint8_t kView = 1;
  static constexpr std::uint8_t kRenamed = 2;

  /// A defined module: its lists one after another in one run of the arena.
  struct Stored {
    const std::uint32_t* run = nullptr;
    std::uint32_t principalSort = NameTable::kNone;
    std::uint32_t sorts = 0;
    std::uint32_t parameters = 0;  // numbers, two a parameter
    std::uint32_t imports = 0;
    std::uint32_t identities = 0;  // numbers, four an identity
    std::uint32_t subsorts = 0;    // numbers, two a pair
    bool theory = false;
  };
  /// The lists of a module, defined or being defined.
  struct Lists {
    std::span<const std::uint32_t> sorts, parameters, imports, identities, subsorts;
    std::uint32_t principalSort;
  };
  static Lists listsOf(const Stored& stored);
  static Lists listsOf(const ModuleInfo& info);

  const Stored* find(std::string_view module) const;
  std::optional<Lists> listsOf(std::string_view module, bool openToo) const;
  bool hasFlag(std::string_view name, std::uint8_t flag) const;
  void setFlag(std::string_view name, std::uint8_t flag);
  std::uint32_t intern(std::string_view name);
  IdentityFamily identityAt(std::span<const std::uint32_t> identities, std::size_t at) const;

  /// Calls `each(const Lists&)` for `module` (the one being defined, when it is that) and
  /// everything it imports, each once: imports may form cycles in a faulty script.
  template <class Each>
  void forEachImported(std::string_view module, Each each) const;

  void startModule(const ItemView& item);
  void endModule();
  /// What a declaration of the module being defined tells.
  void learnDeclaration(const ItemView& item);
  void learnSubsorts(const ItemView& item);
  void learnIdentity(const ItemView& item);
  void learnMake(const ItemView& item);
  /// The module a reduction or a parse names makes the module of the commands after it.
  void learnCommandModule(const ItemView& item);
  /// Keeps `info` as the module `name`; define() also tells a user module named like a
  /// built-in one, which is written under another name.
  void store(std::string_view name, const ModuleInfo& info);
  void define(std::string_view name, const ModuleInfo& info);
  void setCurrent(StoredExp current);

  NameTable names_;
  // By name number: the module a name defines (an index into modules_), and its flags.
  std::deque<std::uint32_t> moduleOf_;
  std::deque<std::uint8_t> flags_;
  std::deque<Stored> modules_;
  RunArena runs_;
  bool anyRenamed_ = false;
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
