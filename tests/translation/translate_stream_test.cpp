// SPDX-License-Identifier: MIT
// A module from one stream to another in one call: the text, the warnings, the failure.

#include "objcafe/translate_stream.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "objcafe/engine/failure.hpp"
#include "objcafe/io_error.hpp"

namespace objcafe {
namespace {

// Runs each module of a table through translate, from one string stream to another, and compares
// the written text or the rendered failure, and the warnings flattened to lines, with the row.
// Further tests break a stream instead: one already bad on either side, or a buffer that throws at
// its end, must come out as IoError. A module that does not parse and a read that fails late both
// have to leave the output empty.
struct StreamCase {
  std::string_view title;
  std::string_view in;
  /// The translation, or the rendered failure after "failure: ".
  std::string_view out;
  /// "LINE:COLUMN: MESSAGE" lines.
  std::string_view warnings;
};

// GoogleTest finds this by argument-dependent lookup, so it stays in the namespace of StreamCase;
// a failing case then shows its title instead of raw bytes.
void PrintTo(const StreamCase& c, std::ostream* out) {
  *out << c.title;
}

const StreamCase cases[] = {
    {"ObjModuleWithVariableOnTheFly",
     "obj PEANO is\n  sorts Nat .\n  op 0 : -> Nat .\n  op s : Nat -> Nat .\n"
     "  op add : Nat Nat -> Nat .\n  var N : Nat .\n  eq add(N,0) = N .\n"
     "  eq add(N,s(M:Nat)) = s(add(N,M)) .\nendo\n",
     "mod! PEANO { \n   [Nat]\n   op 0 :  -> Nat {constr strat: ()} .\n"
     "   op s : Nat -> Nat {constr strat: ()} .\n"
     "   op add : Nat Nat -> Nat {constr strat: ()} .\n   vars N M : Nat .\n"
     "   eq add(N,0) = N .\n   eq add(N,s(M)) = s(add(N,M)) .\n}",
     ""},
    {"CafeObjModuleWithWarnings",
     "mod! BOOL {\n  [B]\n  op t : -> B {constr strat: ()} .\n  eq t = f(t) .\n}\nrest",
     "mod! BOOL { \n   [B]\n   op t :  -> B {constr strat: ()} .\n   eq t = f(t) .\n}",
     "1:6: module name \"BOOL\" is a built-in module of the CafeOBJ interpreter, which refuses "
     "to redefine it\n"
     "4:10: operator \"f\" is not declared: the CafeOBJ interpreter finds no parse for the "
     "equation\n"
     "6:1: text after the end of the module is left out of the translation: one module is "
     "read, up to its end\n"},
    {"ModuleThatDoesNotParse", "obj A is\n  op a_b : -> S .\n  ex\nendo",
     "failure: \"in\" (line 3, column 4):\nunexpected \"x\"\nexpecting \"ndo\" or \"q\"", ""},
};

class TranslateStream : public ::testing::TestWithParam<StreamCase> {};

TEST_P(TranslateStream, WritesTheTranslationAndGivesWarningsOrFailure) {
  const StreamCase& c = GetParam();
  std::istringstream in{std::string(c.in)};
  std::ostringstream out;
  const Translation translation = translate(in, out, "in");
  std::string warnings;
  for (const Warning& warning : translation.warnings) {
    warnings += std::to_string(warning.position.line) + ":"
                + std::to_string(warning.position.column) + ": " + warning.message + "\n";
  }
  // ok() is tested first, so failure is dereferenced only when there is one.
  EXPECT_EQ(
      translation.ok() ? out.str() : "failure: " + engine::renderFailure(*translation.failure),
      c.out);
  if (!translation.ok()) {
    EXPECT_EQ(out.str(), "");
  }
  EXPECT_EQ(warnings, c.warnings);
}

// The title becomes part of the test's name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, TranslateStream, ::testing::ValuesIn(cases), [](const auto& info) {
  return std::string(info.param.title);
});

TEST(TranslateStreamFailure, StreamsThatFailThrow) {
  std::istringstream module("obj A is endo");
  std::ostringstream broken;
  broken.setstate(std::ios::badbit);
  EXPECT_THROW(translate(module, broken), IoError);

  std::istringstream unreadable("obj A is endo");
  unreadable.setstate(std::ios::badbit);
  std::ostringstream out;
  EXPECT_THROW(translate(unreadable, out), IoError);
}

// A stream buffer that gives its text, then fails.
class FailingAfter : public std::stringbuf {
 public:
  using std::stringbuf::stringbuf;

 protected:
  // An istream read catches what its buffer throws and sets badbit, so the end of the text looks
  // like a lost device rather than a normal end of file.
  int_type underflow() override {
    const int_type next = std::stringbuf::underflow();
    if (next == traits_type::eof()) throw std::runtime_error("device lost");
    return next;
  }
};

// The stream is read to its end, well past the module: what fails there is still told, and
// nothing is written then.
TEST(TranslateStreamFailure, TheStreamIsReadToItsEnd) {
  const std::string module = "obj A is endo" + std::string(1 << 20, '\n');
  std::istringstream whole(module);
  std::ostringstream out;
  EXPECT_TRUE(translate(whole, out).ok());
  EXPECT_TRUE(whole.eof());

  // The second text does not parse at ex, yet the read error must win: IoError is thrown rather
  // than a parse failure returned.
  for (const std::string& text : {module, "obj A is ex" + std::string(1 << 20, '\n')}) {
    FailingAfter buffer(text);
    std::istream failing(&buffer);
    std::ostringstream nothing;
    EXPECT_THROW(translate(failing, nothing), IoError);
    EXPECT_EQ(nothing.str(), "");
  }
}

}  // namespace
}  // namespace objcafe
