// SPDX-License-Identifier: MIT
// Many files in one command: generated modules in both syntaxes, some broken, translated on
// two threads, must give exactly what the dialogue gives for each, and --to obj exactly what
// the OBJ writer gives.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "app/cli_run.hpp"
#include "objcafe/reader.hpp"
#include "objcafe/writers.hpp"

namespace objcafe::testing {
namespace {
namespace fs = std::filesystem;

/// A module of a few sorts, operators with strategies, variables and equations whose left
/// sides declare variables on the fly; `broken` puts a stray word before its end.
class ModuleGenerator {
 public:
  // The seed fixes the sequence of draws, so a changed, added or removed draw alters every module
  // generated after it.
  explicit ModuleGenerator(unsigned seed) : random_(seed) {}

  // Draws the sizes first, then writes sorts, operators, variables and equations in that order.
  // The operator loop fills arities_, which term() reads, so the equations have to come after it.
  std::string module(int number, bool cafeObj, bool broken) {
    const int sorts = pick(1, 3);
    const int ops = pick(1, 6);
    std::string text = cafeObj ? "mod! M" + std::to_string(number) + " {\n  ["
                               : "obj M" + std::to_string(number) + " is\n  sorts";
    for (int s = 0; s < sorts; ++s) {
      text += cafeObj ? (s > 0 ? ",S" : "S") : " S";
      text += std::to_string(s);
    }
    text += cafeObj ? "]\n" : " .\n";
    arities_.assign(static_cast<std::size_t>(ops), 0);
    for (int o = 0; o < ops; ++o) {
      // f0 always gets arity 0, so that term() has a constant to fall back on when it may not nest
      // any deeper.
      const int arity = o == 0 ? 0 : pick(0, 3);
      arities_[static_cast<std::size_t>(o)] = arity;
      text += "  op f" + std::to_string(o) + " :";
      // Sorts are numbered from 0, so the highest index that was declared is sorts - 1.
      for (int a = 0; a < arity; ++a) text += " S" + std::to_string(pick(0, sorts - 1));
      text += " -> S" + std::to_string(pick(0, sorts - 1));
      if (pick(0, 1) == 1) {
        text += cafeObj ? " {constr strat: (" : " [strat (";
        // The strategy counts down from the arity to 0: an operator with two arguments gets "2 1
        // 0", a constant just "0".
        for (int a = 0; a <= arity; ++a) text += (a > 0 ? " " : "") + std::to_string(arity - a);
        text += cafeObj ? ")}" : ")]";
      }
      text += " .\n";
    }
    // S0 exists in every module because at least one sort is drawn.
    text += "  vars X Y : S0 .\n";
    for (int e = pick(0, 8); e > 0; --e) {
      // The loop counts down, so e == 1 is the last equation and the stray word lands just before
      // it. When no equations are drawn, the loop does not run and the word is not added.
      if (broken && e == 1) text += "  oops\n";
      text += "  eq " + term(3, true) + " = " + term(3, false) + " .\n";
    }
    return text + (cafeObj ? "}\n" : "endo\n");
  }

 private:
  // Both bounds are inclusive.
  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  // Builds a random term that respects the operators' arities but not their sorts. At depth 0 only
  // choices 0 to 2 remain, which do not recurse, so the nesting ends; above that, 3 and 4 both
  // mean an operator application.
  std::string term(int depth, bool left) {
    const int choice = pick(0, depth == 0 ? 2 : 4);
    if (choice == 0) return pick(0, 1) == 0 ? "X" : "Y";
    // Variables declared on the fly, such as V1:S0, appear on left sides only; a right side gets
    // the declared X instead.
    if (choice == 1) return left ? "V" + std::to_string(pick(0, 2)) + ":S0" : "X";
    if (choice == 2) return "f0";
    const int op = pick(0, static_cast<int>(arities_.size()) - 1);
    const int arity = arities_[static_cast<std::size_t>(op)];
    std::string text = "f" + std::to_string(op);
    // A constant is written without parentheses, "f2" and not "f2()".
    if (arity == 0) return text;
    text += "(";
    for (int a = 0; a < arity; ++a) text += (a > 0 ? "," : "") + term(depth - 1, left);
    return text + ")";
  }

  std::mt19937 random_;
  // Arities of the current module's operators, by operator number; module() resets them each time.
  std::vector<int> arities_;
};

// The names keep the order of generation, which the map cannot: it sorts m10.src before m2.src.
struct Batch {
  std::vector<std::string> names;
  std::map<std::string, std::string> texts;
};

Batch generatedBatch() {
  ModuleGenerator generator(20241213);
  Batch batch;
  for (int i = 0; i < 24; ++i) {
    // Even numbers give OBJ modules and odd ones CafeOBJ.
    const bool cafeObj = i % 2 == 1;
    std::string name = "m" + std::to_string(i) + (cafeObj ? ".mod" : ".src");
    // The remainder is 3 for 3, 10 and 17, which are the modules asked to be broken. The name is
    // moved away only after this use as a key.
    batch.texts[name] = generator.module(i, cafeObj, i % 7 == 3);
    batch.names.push_back(std::move(name));
  }
  return batch;
}

void place(const fs::path& dir, const Batch& batch) {
  for (const auto& [name, text] : batch.texts) writeWholeFile(dir / name, text);
}

// Translates the same batch twice, one file per dialogue and then all in one command, and compares
// the two directories.
TEST(Batch, TwoJobsGiveTheDialoguesFilesByteForByte) {
  const Batch batch = generatedBatch();
  TemporaryDirectory dialogue;
  place(dialogue.path(), batch);
  for (const std::string& name : batch.names) {
    const CliRun run = runCli(dialogue.path(), name + "\n");
    // Broken modules pass here as well, since the dialogue reports a parse error with exit status
    // 0.
    ASSERT_EQ(run.exitStatus, 0) << name << run.err;
  }

  TemporaryDirectory commandLine;
  place(commandLine.path(), batch);
  // --strict selects the language the dialogue reads, and -w keeps warnings out of the error
  // output examined below.
  std::vector<std::string> arguments{"--strict", "-j", "2", "-w"};
  arguments.insert(arguments.end(), batch.names.begin(), batch.names.end());
  const CliRun run = runCliWith(commandLine.path(), arguments);

  // Broken modules fail the run, in command-line order, and leave the others translated.
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.out, "");
  std::string failed;
  for (std::size_t at = 0; (at = run.err.find(": error: ", at)) != std::string::npos; ++at) {
    // For an error on the first line rfind gives npos, and adding 1 wraps it to 0, the start of
    // the text. The file name then runs up to the first colon.
    const std::size_t lineStart = run.err.rfind('\n', at) + 1;
    failed += run.err.substr(lineStart, run.err.find(':', lineStart) - lineStart) + " ";
  }
  EXPECT_EQ(failed, "m3.mod m10.src m17.mod ");
  // The snapshots include the inputs, so this also shows that neither way of running changed them.
  EXPECT_EQ(snapshot(commandLine.path()), snapshot(dialogue.path()));
}

TEST(Batch, ToObjWritesWhatTheObjWriterWrites) {
  const Batch batch = generatedBatch();
  TemporaryDirectory work;
  place(work.path(), batch);
  std::vector<std::string> arguments{"--strict", "--to", "obj", "-w", "-j", "2"};
  arguments.insert(arguments.end(), batch.names.begin(), batch.names.end());
  (void)runCliWith(work.path(), arguments);

  int translated = 0;
  for (const std::string& name : batch.names) {
    // Cuts at the first dot: m0.src becomes m0.obj.
    const std::string objName = name.substr(0, name.find('.')) + ".obj";
    auto module = readModule(name, batch.texts.at(name));
    if (auto* program = std::get_if<OBJProgram>(&module)) {
      EXPECT_EQ(readWholeFile(work.path() / objName), strOBJ(*program)) << name;
      ++translated;
    } else {
      EXPECT_FALSE(fs::exists(work.path() / objName)) << name;
    }
  }
  // 24 modules less the three broken ones; without this count the loop would also pass if no
  // module could be read.
  EXPECT_EQ(translated, 21);

  // Standard input to standard output, in both syntaxes.
  for (const std::string name : {"m0.src", "m1.mod"}) {
    const CliRun run = runCliWith(work.path(), {"--strict", "--to=obj", "-"}, batch.texts.at(name));
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out, strOBJ(std::get<OBJProgram>(readModule(name, batch.texts.at(name)))));
  }
}

}  // namespace
}  // namespace objcafe::testing
