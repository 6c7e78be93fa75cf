// SPDX-License-Identifier: MIT
// A script translated from a file in the default mode, over windows of any size, writes what
// strCafeOBJ writes of the script read whole, with the same warnings, or fails as readScript
// does.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "io/pause_point.hpp"
#include "objcafe/input_mode.hpp"
#include "objcafe/script.hpp"
#include "objcafe/script_writers.hpp"
#include "objcafe/translate.hpp"
#include "support/temporary_directory.hpp"

namespace objcafe {
namespace {

std::string shown(const std::vector<Warning>& warnings) {
  std::string out;
  for (const Warning& warning : warnings) {
    out += "\n" + renderPosition(warning.position) + ": " + warning.message + "\n[" + warning.source
           + "]";
  }
  return out;
}

/// What the model path gives: the CafeOBJ (or OBJ) of the script read whole, and its
/// warnings, or its failure.
std::string modelOf(const std::string& name, const std::string& text, OutputLanguage language) {
  auto script = readScript(name, text);
  if (auto* failure = std::get_if<engine::ParseFailure>(&script)) {
    return engine::renderFailure(*failure);
  }
  std::vector<Warning> warnings;
  const std::string cafe = strCafeOBJ(std::get<Script>(script), &warnings);
  return (language == OutputLanguage::CafeOBJ ? cafe : strOBJ(std::get<Script>(script)))
         + shown(warnings);
}

class TranslateScript : public ::testing::Test {
 protected:
  ~TranslateScript() override { io::testHooks.windowBlock = 0; }

  std::string translated(const std::string& text, OutputLanguage language) {
    const std::string in = (scratch_.path() / "m.obj").string();
    std::ofstream(in, std::ios::binary) << text;
    std::vector<Warning> warnings;
    std::ostringstream out;
    const auto failure =
        translateFile(in, out, "<stream>", &warnings, language, nullptr, InputMode::Full);
    if (failure) {
      EXPECT_EQ(out.str(), "") << "nothing is written for a script that does not parse";
      return engine::renderFailure(*failure);
    }
    return out.str() + shown(warnings);
  }

  void expectSameAsModel(const std::string& text) {
    const std::string in = (scratch_.path() / "m.obj").string();
    for (const OutputLanguage language : {OutputLanguage::CafeOBJ, OutputLanguage::OBJ}) {
      const std::string model = modelOf(in, text, language);
      for (const std::size_t block :
           {std::size_t{1}, std::size_t{3}, std::size_t{64}, std::size_t{0}}) {
        io::testHooks.windowBlock = block;
        EXPECT_EQ(translated(text, language), model)
            << "block " << block << (language == OutputLanguage::OBJ ? " OBJ: " : " CafeOBJ: ")
            << text.substr(0, 300);
      }
    }
  }

  testing::TemporaryDirectory scratch_;
};

// Statements of every kind, the ones that wait for what comes after them (a header for its
// first sort) and the ones that warn, at every place of the windows.
TEST_F(TranslateScript, WritesWhatTheModelWritesOverAnyWindows) {
  const std::vector<std::string> pieces{
      "*** a comment\n",
      "***(a block\n (over lines))\n",
      "obj NAT is\n  sorts Nat NzNat .\n  subsort NzNat < Nat .\n  op 0 : -> Nat .\n"
      "  op s_ : Nat -> NzNat [prec 10] .\n  op _+_ : Nat Nat -> Nat [assoc comm id: 0] .\n"
      "  op _+_ : NzNat Nat -> NzNat .\n  var N M : Nat .\n  eq N + s M = s (N + M) .\n"
      "  cq N + N = N if N == 0 .\nendo\n",
      "th POINTED is sort P . op pt : -> P . endth\n",
      "obj PAIR[X :: TRIV, Y :: POINTED] is\n  pr NAT .\n  op f : Nat -> Nat [poly (1)] .\n"
      "  eq f(X:Nat) = beer.\n  psort Nat .\nendo\n",
      "view V from POINTED to NAT is op pt to 0 . endv\n",
      "make M is PAIR[NAT, V] *(op f to g) endm\n",
      "red s 0 + s 0 . ***> s s 0\n",
      "red in M is NAT : (0).Nat .\n",
      "select NAT . *** why\n",
      "open . op c : -> Nat . red c . close\n",
      "set trace on .\nset blips on .\nshow NAT .\n",
      "ev (+ 1 2)\n",
      "in lib/list\n",
  };
  std::mt19937 random(77);
  for (int i = 0; i < 12; ++i) {
    std::string text;
    for (int j = 0; j < 6; ++j) text += pieces[random() % pieces.size()];
    expectSameAsModel(text);
  }
  expectSameAsModel(pieces[2] + "red 0 + (s 0 *** why\n) .\n" + pieces[5] + "obj A is sort S");
}

}  // namespace
}  // namespace objcafe
