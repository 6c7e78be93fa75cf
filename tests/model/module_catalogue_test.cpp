// SPDX-License-Identifier: MIT
#include "model/module_catalogue.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "objcafe/script.hpp"

namespace objcafe::model {
namespace {

// Modules that import, instantiate and rename one another, with identities and subsorts
// spread over them, and a user NAT that CafeOBJ has a module of its own by.
constexpr std::string_view kScript =
    "obj NAT is sorts N M . subsort M < N . op z : -> M . op _+_ : N N -> N [assoc id: z] . "
    "endo\n"
    "th T is sort E . endth\n"
    "obj L[X :: T] is sorts L NL . subsorts E < NL < L . op nil : -> L .\n"
    "  op __ : L L -> L [assoc id: nil] . psort NL . endo\n"
    "obj U is pr L[V] . pr NAT . endo\n"
    "view V from T to NAT is sort E to N . endv\n"
    "make LV is L[V] endm\n";

ModuleCatalogue learnt(std::string_view text) {
  auto read = readScript("t.obj", text);
  // std::get throws if the text could not be read as a script, so a mistake in a test's script
  // fails at once instead of leaving an empty catalogue.
  const Script& script = std::get<Script>(read);
  ModuleCatalogue catalogue;
  for (std::size_t i = 0; i < script.size(); ++i) catalogue.learn(script.item(i));
  return catalogue;
}

// Writes each family as "NAME/ARGUMENTS -> SORT id IDENTITY", so that a whole list can be compared
// and printed.
std::vector<std::string> familiesOf(const ModuleCatalogue& catalogue, std::string_view module) {
  std::vector<std::string> families;
  for (const IdentityFamily& family : catalogue.identitiesOf(module)) {
    families.push_back(family.name + "/" + std::to_string(family.arguments) + " -> "
                       + family.resultSort + " id " + family.identity);
  }
  return families;
}

// A catalogue answers the same of what it learnt and of what it took in from a file's.
TEST(ModuleCatalogue, KnowsWhatAScriptDefinedAndWhatAnotherCatalogueTookIn) {
  const ModuleCatalogue own = learnt(kScript);
  // Starts with other definitions of NAT and L, which those taken in must replace: NAT's principal
  // sort has to be N afterwards, not Other.
  ModuleCatalogue included = learnt("obj NAT is sort Other . endo obj L is endo");
  included.include(own);
  included.takeCurrentFrom(own);
  // The cast gives both pointers the same type, without which the braced list has no deducible
  // element type.
  for (const ModuleCatalogue* known : {&own, static_cast<const ModuleCatalogue*>(&included)}) {
    EXPECT_TRUE(known->isRenamed("NAT"));
    EXPECT_FALSE(known->isRenamed("L"));
    EXPECT_TRUE(known->isView("V"));
    EXPECT_FALSE(known->isView("L"));
    EXPECT_TRUE(known->isModule("LV"));
    EXPECT_FALSE(known->isModule("V"));
    // U declares no sorts itself: these come from its imports in the order written, L[V] and then
    // NAT. The parameter's sort E is not among them.
    EXPECT_EQ(known->allSortsOf("U"), (std::vector<std::string>{"L", "NL", "N", "M"}));
    EXPECT_EQ(known->principalSortOf("U"), "NL");
    EXPECT_EQ(known->principalSortOf("LV"), "NL");
    // The script never defines INT, so this answer comes from what is known of built-in modules.
    EXPECT_EQ(known->principalSortOf("INT"), "Int");
    EXPECT_EQ(known->ownPrincipalSort("NAT"), "N");
    // LV is made from L[V] and has no principal sort of its own, while the lookup above follows it
    // to L and finds NL.
    EXPECT_EQ(known->ownPrincipalSort("LV"), "");
    EXPECT_EQ(known->parameterTheory("L", 0), "T");
    // L has one parameter; an index past it gives an empty name, not an error.
    EXPECT_EQ(known->parameterTheory("L", 1), "");
    // Holds through the chain E < NL < L, declared in a module that U imports.
    EXPECT_TRUE(known->isBelow("U", "E", "L"));
    EXPECT_TRUE(known->isBelow("U", "M", "N"));
    EXPECT_FALSE(known->isBelow("U", "N", "M"));
    // M < N is declared in NAT, which L does not import.
    EXPECT_FALSE(known->isBelow("L", "M", "N"));
    // A sort is below itself, even one that no module declares.
    EXPECT_TRUE(known->isBelow("L", "Q", "Q"));
    EXPECT_EQ(
        familiesOf(*known, "U"), (std::vector<std::string>{"_+_/2 -> N id z", "__/2 -> L id nil"}));
    EXPECT_EQ(known->current().text, "LV");
  }
}

}  // namespace
}  // namespace objcafe::model
