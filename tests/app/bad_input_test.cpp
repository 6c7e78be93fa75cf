// SPDX-License-Identifier: MIT
// Whatever the module file holds, the program ends its dialogue in a defined way: the
// translation, or the parse report and no file at all.

#include <gtest/gtest.h>

#include <string>

#include "app/cli_run.hpp"
#include "engine/char_class.hpp"
#include "objcafe/reader.hpp"

namespace objcafe::testing {
namespace {

// Feeds odd bytes and broken modules to the reader and compares the result with exact text. The
// first two tests run the console program on a file x.obj; its output starts with this banner,
// which has no newline at its end, so the answer follows directly after the question. The first
// expects parse reports and the second a translation whose high bytes survive. The third starts no
// process and calls readModule itself for 128 byte values at seven places.
constexpr std::string_view banner =
    "*********************************************************\n"
    "A Translator of OBJ programs to CafeOBJ programs\n"
    "\n"
    "Enter file name to process? ";

// The content is a std::string so that it can hold a NUL byte; that case passes its length, 15,
// because a plain literal would be cut at the NUL.
struct BadInput {
  const char* title;
  std::string content;
  /// Standard output after the banner; a translation when it ends in "generated.\n".
  std::string out;
};

// The file name is fixed because every case is written to x.obj.
std::string report(std::string_view where, std::string_view what) {
  return "parse error at \"x.obj\" " + std::string(where) + ":\n" + std::string(what)
         + "\nError parsing file\n";
}

std::string lastByteBroken() {
  std::string text = "obj BIG is\n";
  for (int i = 0; i < 100'000; ++i) text += "  eq f(X:Nat) = s(X) .\n";
  return text + "e";
}

TEST(BadInput, EndsInTheParseReportAndWritesNothing) {
  const BadInput cases[] = {
      {"empty file", "",
       report("(line 1, column 1)",
              "unexpected end of input\nexpecting white space, \"obj\" or \"mod!\"")},
      {"only layout", " \n\t\r\n",
       report("(line 4, column 1)",
              "unexpected end of input\nexpecting space, white space, \"obj\" or \"mod!\"")},
      {"NUL byte", std::string("obj A is \0 endo", 15),
       report("(line 1, column 10)",
              "unexpected \"\\NUL\"\n"
              "expecting space, white space, \"e\", \"sort\", \"op\" or \"var\"")},
      {"lower-case Latin-1 letter as a sort name", "obj A is sort \xdf .",
       report("(line 1, column 15)",
              "unexpected \"\\223\"\nexpecting white space or uppercase letter")},
      {"multiplication sign ends a name", "mod! A\xd7 { }",
       report("(line 1, column 7)", "unexpected \"\\215\"\nexpecting letter or digit or space")},
      {"file ending inside a declaration", "mod! A {\n  op f : Nat -> Nat {constr strat: (1",
       report("(line 2, column 38)", "unexpected end of input\nexpecting digit, space or \")\"")},
      {"error on the very last byte of a large file", lastByteBroken(),
       report("(line 100002, column 2)", "unexpected end of input\nexpecting \"ndo\" or \"q\"")},
  };
  for (const BadInput& c : cases) {
    TemporaryDirectory work;
    writeWholeFile(work.path() / "x.obj", c.content);
    const CliRun run = runCli(work.path(), "x.obj\n");
    // The dialogue exits with 0 even after a parse error; only its output tells the failure.
    EXPECT_EQ(run.exitStatus, 0) << c.title;
    EXPECT_EQ(run.out, std::string(banner) + c.out) << c.title;
    EXPECT_EQ(run.err, "") << c.title;
    // The one entry left is x.obj itself, so a partial or temporary file would fail the case.
    EXPECT_EQ(snapshot(work.path()).size(), 1u) << c.title;
  }
}

// A sort name must start with an uppercase letter, which \xc9 is in Latin-1; an operator name may
// be the lowercase \xdf.
TEST(BadInput, Latin1NamesPassThroughUnchanged) {
  TemporaryDirectory work;
  writeWholeFile(
      work.path() / "x.obj", "obj \xc4rger is sort \xc9t\xe9 . op \xdf : -> \xc9t\xe9 . endo");
  const CliRun run = runCli(work.path(), "x.obj\n");
  EXPECT_EQ(run.out, std::string(banner) + ">>>File: 'x.cafeobj' successfully generated.\n");
  EXPECT_EQ(readWholeFile(work.path() / "x.cafeobj"),
            "mod! \xc4rger { \n   [\xc9t\xe9]\n   op \xdf :  -> \xc9t\xe9 {constr strat: ()} .\n}");
}

// Every byte from 128 to 255 at every place a name may stand: accepted exactly when the
// Latin-1 class of that place admits it.
TEST(BadInput, HighBytesWhereNamesStand) {
  using engine::char_class::isAlnum;
  using engine::char_class::isUpper;
  for (int code = 128; code <= 255; ++code) {
    const std::string b(1, static_cast<char>(code));
    // Plain char may be signed, which would make these bytes negative, so the class functions get
    // an unsigned value.
    const auto c = static_cast<unsigned char>(code);
    const struct {
      std::string text;
      bool accepted;
    } places[] = {
        {"obj " + b + " is endo", isUpper(c)},
        {"obj A is sort " + b + " . endo", isUpper(c)},
        {"obj A is var " + b + " : S . endo", isUpper(c)},
        {"obj A is op " + b + " : -> S . endo", isAlnum(c)},
        {"obj A is eq f(" + b + ") = a . endo", isAlnum(c)},
        {"mod! A { [S," + b + "] }", isUpper(c)},
        // After a name the no-break space is layout like any blank.
        {"obj AB" + b + " is endo", isAlnum(c) || code == 160},
    };
    for (std::size_t i = 0; i < std::size(places); ++i) {
      auto result = readModule("x.obj", places[i].text);
      EXPECT_EQ(std::holds_alternative<OBJProgram>(result), places[i].accepted)
          << "byte " << code << " at place " << i;
    }
  }
}

}  // namespace
}  // namespace objcafe::testing
