// SPDX-License-Identifier: MIT
// The program started with arguments: the real executable, run in a fresh directory, each
// case a command line with everything it prints, its exit status and the files it leaves.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli_run.hpp"

namespace objcafe::testing {
namespace {
namespace fs = std::filesystem;

// Checks command lines from a table. A CommandCase gives the files present, the arguments and the
// input, with the exact output, exit status and files that must result. The parameterised test
// lays the files out in a new directory, takes a snapshot, runs the program through runCliWith and
// compares everything, the directory included. Some entries call this function while the table is
// initialised, before main, so a fixture that cannot be read there ends the test program at
// start-up. A separate test covers --help and --version.
std::string fixture(std::string_view name) {
  return readWholeFile(fs::path(OBJCAFE_FIXTURES_DIR) / name);
}

/// A file: its path and either the fixture that gives its content or the content itself.
struct File {
  // Relative to the case's working directory and written with forward slashes, the form snapshot
  // uses for its keys.
  std::string_view path;
  // A name below the fixtures directory, not a path in the working directory. Empty means that
  // text is used; if both were given, the fixture would win.
  std::string_view fixture = "";
  // A view, so the text must outlive the table: literals and the named constants do, while a
  // string built inside the entry would be gone before the test reads it.
  std::string_view text = "";
  // The fixture is read when a test asks for the content, not when the table is built, so a
  // missing one fails only the cases that use it.
  std::string content() const {
    // The qualification is needed because the member fixture hides the function of the same name
    // inside this struct.
    return fixture.empty() ? std::string(text) : testing::fixture(fixture);
  }
};

// The cases use designated initialisers: members left out take the defaults below, and those named
// must follow the order of declaration, so moving a member can break the table. With nothing but
// arguments given, a case expects exit status 0, no output on either stream, no new file, and
// strict reading.
struct CommandCase {
  // Also becomes part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  std::string_view title;
  // The words after the program name, without --strict, which the test adds itself.
  std::vector<std::string> arguments;
  // Needed for files in subdirectories, as writeWholeFile does not create missing parents.
  std::vector<std::string_view> directories = {};
  // What exists before the run. These files must be unchanged afterwards unless created names the
  // same path.
  std::vector<File> files = {};
  // Owned text rather than a view, because several cases fill it with the result of fixture(), a
  // temporary string.
  std::string input = "";
  // 0 when every file was handled, warnings included; 1 when at least one file failed though
  // others may have been translated; 2 for a command line that is rejected as a whole.
  int exitStatus = 0;
  /// Standard output: a fixture's content when `outFixture` is set.
  std::string out = "";
  // When this is set, out is ignored, so a case should give only one of them.
  std::string_view outFixture = "";
  // The whole of standard error. Messages come in the order of the arguments: with bad.obj,
  // peano.obj, missing.obj and nat.obj, the parse error comes first, then the missing file, then
  // the warning.
  std::string err = "";
  /// The files the run creates; nothing else may appear or change.
  std::vector<File> created = {};
  /// Read the strict subset (--strict goes first on the command line): the dialogue's
  /// language, which these cases are written in unless they say otherwise.
  bool strict = true;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CommandCase. Without it a failing case would be shown as a dump of the object's bytes.
void PrintTo(const CommandCase& c, std::ostream* out) {
  *out << c.title;
}

// The last line of standard error in every usage error. Like the other strings used by the table
// it is defined ahead of it: objects in one source file are initialised in order, and an entry
// would otherwise copy a string that does not exist yet.
const std::string kTryHelp = "Try 'objcafe --help' for more information.\n";

// The form of a diagnostic: file, line and column, severity and message, then the source line and
// a caret. NAT starts at column 5, so four blanks precede the caret. The file name is part of the
// text, so only cases that call their file nat.obj can use it. A leading tab counts as eight
// columns, which is why the same name after a tab is reported at column 13.
const std::string kNatWarning =
    "nat.obj:1:5: warning: module name \"NAT\" is a built-in module of the CafeOBJ "
    "interpreter, which refuses to redefine it\n"
    "obj NAT is\n"
    "    ^\n";

// The "e" could still begin either keyword, so the error is at the letter after it, column 4. The
// command line names the whole keywords, "endo" and "eq", where the dialogue's report lists just
// the remaining letters, "ndo" and "q".
const std::string kBadElementError =
    "bad.obj:3:4: error: unexpected \"x\"; expecting \"endo\" or \"eq\"\n"
    "  ex\n"
    "   ^\n";

// The message for a translation whose default name is that of its own input: x.cafeobj translated
// to CafeOBJ, or peano.obj with --to obj. An output named with -o that equals the input has a
// different message.
std::string refusal(std::string_view file) {
  return "objcafe: " + std::string(file)
         + ": the translation would replace this file; name its output with -o\n";
}

/// One line of a module, 100 000 bytes long, with a stray byte in its middle.
const std::string kLongLine = "obj A is op f : -> S [strat (" + std::string(50000, '1') + "x"
                              + std::string(49970, '2') + ")] . endo";

/// A script of the default mode, and its CafeOBJ.
const std::string kScript =
    "*** naturals\n"
    "obj PEANO is\n"
    "  sort Nat .\n"
    "  op 0 : -> Nat .\n"
    "  op s_ : Nat -> Nat [prec 10] .\n"
    "  op _+_ : Nat Nat -> Nat [assoc comm id: 0] .\n"
    "  vars N M : Nat .\n"
    "  eq N + s M = s (N + M) .\n"
    "endo\n"
    "red s 0 + s s 0 . ***> s s s 0\n";
// Every kind of change shows here: "***" turns into "**", the sort declaration into a bracketed
// list and the principal sort, and [prec 10] into {prec: 10}. The red command gains "in PEANO :"
// to name its module, and a select line is added at the end. Layout inside terms and declarations
// stays as it was.
const std::string kScriptCafeOBJ =
    "** naturals\n"
    "mod! PEANO principal-sort Nat {\n"
    "  [ Nat ]\n"
    "  op 0 : -> Nat .\n"
    "  op s_ : Nat -> Nat {prec: 10} .\n"
    "  op _+_ : Nat Nat -> Nat {assoc comm id: 0} .\n"
    "  vars N M : Nat .\n"
    "  eq N + s M = s (N + M) .\n"
    "}\n"
    "red in PEANO : s 0 + s s 0 . **> s s s 0\n"
    "select PEANO .\n";
/// The fixture peano.obj, of the strict subset, read as a script.
const std::string kPeanoScriptCafeOBJ =
    "mod! PEANO principal-sort Nat {\n"
    "  [ Nat Answer ]\n"
    "  op zero : -> Nat .\n"
    "  op s : Nat -> Nat {strat: (1 0)} .\n"
    "  op plus : Nat Nat -> Nat {strat: (1 2 0)} .\n"
    "  op times : Nat Nat -> Nat .\n"
    "  op yes : -> Answer .\n"
    "  op no : -> Answer .\n"
    "  op iszero : Nat -> Answer {strat: (1 0)} .\n"
    "  vars N M : Nat .\n"
    "  eq plus(N,zero) = N .\n"
    "  eq plus(N,s(M)) = s(plus(N,M)) .\n"
    "  eq times(N,zero) = zero .\n"
    "  eq times(N,s(M)) = plus(times(N,M),N) .\n"
    "  eq iszero(zero) = yes .\n"
    "  eq iszero(s(N)) = no .\n"
    "}\n"
    "select PEANO .\n";

// Entries are grouped by outcome, and a new one needs only the members that differ from the
// defaults. The long-line cases can be worked out from kLongLine: 29 characters come before the
// digits, so the stray "x" is at 29 + 50000 + 1 = 50030. The report shows 160 characters before it
// and 159 after it, 320 in all, with "..." on both sides where text was cut. The caret therefore
// follows 3 + 160 = 163 blanks.
const CommandCase cases[] = {
    // Translations, silent on success.
    {.title = "EachFileBesideItself",
     .arguments = {"peano.obj", "dir/seq.mod"},
     .directories = {"dir"},
     .files = {{"peano.obj", "peano.obj"}, {"dir/seq.mod", "sequence.mod"}},
     .created = {{"peano.cafeobj", "peano.cafeobj"}, {"dir/seq.cafeobj", "sequence.cafeobj"}}},
    {.title = "VerbosePrintsTheDialoguesSuccessLine",
     .arguments = {"-v", "peano.obj", "--verbose", "lib.old.mod"},
     .files = {{"peano.obj", "peano.obj"}, {"lib.old.mod", "sequence.mod"}},
     .out = ">>>File: 'peano.cafeobj' successfully generated.\n"
            ">>>File: 'lib.cafeobj' successfully generated.\n",
     .created = {{"peano.cafeobj", "peano.cafeobj"}, {"lib.cafeobj", "sequence.cafeobj"}}},
    {.title = "OutputOptionNamesTheFile",
     .arguments = {"-o", "out/p.txt", "peano.obj"},
     .directories = {"out"},
     .files = {{"peano.obj", "peano.obj"}},
     .created = {{"out/p.txt", "peano.cafeobj"}}},
    {.title = "LongOutputOptionReplacesAFile",
     .arguments = {"--output=p.txt", "peano.obj"},
     .files = {{"peano.obj", "peano.obj"}, {"p.txt", "", "old"}},
     .created = {{"p.txt", "peano.cafeobj"}}},
    {.title = "DashOutputIsStandardOutput",
     .arguments = {"-o", "-", "peano.obj"},
     .files = {{"peano.obj", "peano.obj"}},
     .outFixture = "peano.cafeobj"},
    {.title = "StandardInputToStandardOutput",
     .arguments = {"-"},
     .input = fixture("sequence.mod"),
     .outFixture = "sequence.cafeobj"},
    {.title = "StandardInputToAFile",
     .arguments = {"-v", "-o", "s.cafeobj", "-"},
     .input = fixture("sequence.mod"),
     .out = ">>>File: 's.cafeobj' successfully generated.\n",
     .created = {{"s.cafeobj", "sequence.cafeobj"}}},
    {.title = "StandardInputBesideFiles",
     .arguments = {"peano.obj", "-"},
     .files = {{"peano.obj", "peano.obj"}},
     .input = fixture("sequence.mod"),
     .outFixture = "sequence.cafeobj",
     .created = {{"peano.cafeobj", "peano.cafeobj"}}},
    {.title = "CheckWritesNothing",
     .arguments = {"--check", "-v", "peano.obj", "-"},
     .files = {{"peano.obj", "peano.obj"}},
     .input = fixture("sequence.mod"),
     .out = ">>>File: 'peano.obj' successfully checked.\n"
            ">>>File: '<stdin>' successfully checked.\n"},
    {.title = "DoubleDashEndsTheOptions",
     .arguments = {"--", "-v.obj"},
     .files = {{"-v.obj", "peano.obj"}},
     .created = {{"-v.cafeobj", "peano.cafeobj"}}},

    // Warnings: the file is still written.
    {.title = "WarningWithItsSourceLine",
     .arguments = {"nat.obj"},
     .files = {{"nat.obj", "protected_name.obj"}},
     .err = kNatWarning,
     .created = {{"nat.cafeobj", "protected_name.cafeobj"}}},
    {.title = "WarningsOff",
     .arguments = {"-w", "nat.obj", "-"},
     .files = {{"nat.obj", "protected_name.obj"}},
     .input = fixture("protected_name.obj"),
     .outFixture = "protected_name.cafeobj",
     .created = {{"nat.cafeobj", "protected_name.cafeobj"}}},
    {.title = "WarningsOnStandardInputAndInCheck",
     .arguments = {"--no-warnings", "--check", "nat.obj"},
     .files = {{"nat.obj", "protected_name.obj"}}},
    {.title = "WarningOfStandardInput",
     .arguments = {"--check", "-"},
     .input = "\tobj NAT is endo",
     .err = "<stdin>:1:13: warning: module name \"NAT\" is a built-in module of the CafeOBJ "
            "interpreter, which refuses to redefine it\n"
            "        obj NAT is endo\n"
            "            ^\n"},

    // Failures: each file on its own, the others still translated, exit status 1.
    {.title = "ParseErrorsAndMissingFilesDoNotStopTheOthers",
     .arguments = {"bad.obj", "peano.obj", "missing.obj", "nat.obj"},
     .files = {{"bad.obj", "bad_element.obj"},
               {"peano.obj", "peano.obj"},
               {"nat.obj", "protected_name.obj"}},
     .exitStatus = 1,
     .err = kBadElementError + "objcafe: missing.obj: No such file or directory\n" + kNatWarning,
     .created = {{"peano.cafeobj", "peano.cafeobj"}, {"nat.cafeobj", "protected_name.cafeobj"}}},
    {.title = "TabsInTheSourceLineKeepTheCaretInPlace",
     .arguments = {"t.obj"},
     .files = {{"t.obj", "", "obj T is\r\n\tsorts\tN .\n\top x : -> N [strat (1\t\t2)] .\nendo"}},
     .exitStatus = 1,
     .err = "t.obj:4:33: error: unexpected \"\\t\"; expecting digit, \"+\", \"-\" or \")\"\n"
            "        op x : -> N [strat (1           2)] .\n"
            "                                ^\n"},
    {.title = "EndOfInput",
     .arguments = {"-"},
     .input = "obj T is\n",
     .exitStatus = 1,
     .err = "<stdin>:2:1: error: unexpected end of input; expecting white space, \"endo\", "
            "\"eq\", \"sort\", \"op\" or \"var\"\n"
            "\n"
            "^\n"},
    {.title = "KeywordsWhoseFirstLettersWereRead",
     .arguments = {"--check", "s.obj", "-"},
     .files = {{"s.obj", "", "obj A is sortx"}},
     .input = "obj A is\n  ex",
     .exitStatus = 1,
     .err = "s.obj:1:14: error: unexpected \"x\"; expecting \"sorts\" or space\n"
            "obj A is sortx\n"
            "             ^\n"
            "<stdin>:2:4: error: unexpected \"x\"; expecting \"endo\" or \"eq\"\n"
            "  ex\n"
            "   ^\n"},
    {.title = "HighBytesAsHexAndUtf8Named",
     .arguments = {"--check", "l.obj", "u.obj", "-"},
     .files = {{"l.obj", "", "obj A is sort \xe9 ."}, {"u.obj", "", "obj A is sort S\xc3\xa9 ."}},
     .input = "obj \xe2\x82\xac is endo",
     .exitStatus = 1,
     .err = "l.obj:1:15: error: unexpected \"\\xE9\"; expecting white space or uppercase letter\n"
            "obj A is sort \\xE9 .\n"
            "              ^\n"
            "u.obj:1:17: error: unexpected \"\\xA9\"; expecting letter or digit or space\n"
            "obj A is sort S\\xC3\\xA9 .\n"
            "                   ^\n"
            "u.obj:1:17: note: the text is UTF-8 (\\xC3\\xA9 is U+00E9), but objcafe reads one "
            "Latin-1 character per byte\n"
            "<stdin>:1:5: error: unexpected \"\\xE2\"; expecting space or uppercase letter\n"
            "obj \\xE2\\x82\\xAC is endo\n"
            "    ^\n"
            "<stdin>:1:5: note: the text is UTF-8 (\\xE2\\x82\\xAC is U+20AC), but objcafe reads "
            "one Latin-1 character per byte\n"},
    {.title = "CommentsOfEitherLanguage",
     .arguments = {"--check", "o.obj", "c.mod"},
     .files = {{"o.obj", "", "obj A is\n  *** a comment\nendo"},
               {"c.mod", "", "mod! A {\n  [S]\n  -- a comment\n}"}},
     .exitStatus = 1,
     .err = "o.obj:2:3: error: unexpected \"*\"; expecting white space, \"endo\", \"eq\", "
            "\"sort\", \"op\" or \"var\"\n"
            "  *** a comment\n"
            "  ^\n"
            "o.obj:2:3: note: \"***\" begins a comment; comments are not part of the language "
            "objcafe reads\n"
            "c.mod:3:3: error: unexpected \"-\"; expecting space, \"}\", \"[\", \"op\", "
            "\"var\" or \"eq\"\n"
            "  -- a comment\n"
            "  ^\n"
            "c.mod:3:3: note: \"--\" begins a comment; comments are not part of the language "
            "objcafe reads\n"},
    {.title = "ControlCharactersEscaped",
     .arguments = {"--check", "e\x1b[2J.obj", "new\nline.obj"},
     .files = {{"e\x1b[2J.obj", "", "obj A is\x1b[2J endo"}},
     .exitStatus = 1,
     .err = "e\\x1B[2J.obj:1:9: error: unexpected \"\\x1B\"; expecting white space, \"endo\", "
            "\"eq\", \"sort\", \"op\" or \"var\"\n"
            "obj A is\\x1B[2J endo\n"
            "        ^\n"
            "objcafe: new\\x0Aline.obj: No such file or directory\n"},
    {.title = "LongLineShownAroundTheColumn",
     .arguments = {"--check", "long.obj", "-"},
     .files = {{"long.obj", "", kLongLine}},
     .input = kLongLine,
     .exitStatus = 1,
     .err = "long.obj:1:50030: error: unexpected \"x\"; expecting digit, space or \")\"\n"
            "..."
            + std::string(160, '1') + "x" + std::string(159, '2') + "...\n" + std::string(163, ' ')
            + "^\n"
              "<stdin>:1:50030: error: unexpected \"x\"; expecting digit, space or \")\"\n"
              "..."
            + std::string(160, '1') + "x" + std::string(159, '2') + "...\n" + std::string(163, ' ')
            + "^\n"},
    {.title = "RefusesToOverwriteTheInput",
     .arguments = {"x.cafeobj", "-v"},
     .files = {{"x.cafeobj", "peano.cafeobj"}},
     .exitStatus = 1,
     .err = refusal("x.cafeobj")},
    {.title = "ObjOutputRefusedBesideAnObjInput",
     .arguments = {"--to", "obj", "peano.obj"},
     .files = {{"peano.obj", "peano.obj"}},
     .exitStatus = 1,
     .err = refusal("peano.obj")},
    {.title = "ADirectoryIsNoModule",
     .arguments = {"dir"},
     .directories = {"dir"},
     .exitStatus = 1,
     .err = "objcafe: dir: Is a directory\n"},
    {.title = "OutputNamedAsTheInput",
     .arguments = {"-o", "peano.obj", "peano.obj"},
     .files = {{"peano.obj", "peano.obj"}},
     .exitStatus = 1,
     .err = "objcafe: peano.obj: the output file is the input file and would overwrite it\n"},

    // The default mode: OBJ as people write it, any number of modules and commands.
    {.title = "ScriptBesideItselfAndACafeOBJModuleAsBefore",
     .arguments = {"nat.obj", "peano.obj", "seq.mod"},
     .files = {{"nat.obj", "", kScript}, {"peano.obj", "peano.obj"}, {"seq.mod", "sequence.mod"}},
     .created = {{"nat.cafeobj", "", kScriptCafeOBJ},
                 {"peano.cafeobj", "", kPeanoScriptCafeOBJ},
                 {"seq.cafeobj", "sequence.cafeobj"}},
     .strict = false},
    {.title = "ScriptToStandardOutput",
     .arguments = {"-o", "-", "nat.obj"},
     .files = {{"nat.obj", "", kScript}},
     .out = kScriptCafeOBJ,
     .strict = false},
    {.title = "ScriptFromStandardInput",
     .arguments = {"-"},
     .input = kScript,
     .out = kScriptCafeOBJ,
     .strict = false},
    // What a file read in defines is known, from the directory of the file that reads it.
    {.title = "ScriptKnowsWhatTheFilesItReadsInDefine",
     .arguments = {"d/main.obj"},
     .directories = {"d", "d/lib"},
     .files = {{"d/lib/nat.obj", "", "obj NAT is sort Nat . op 0 : -> Nat . endo\n"},
               {"d/main.obj", "", "in lib/nat\nred 0 .\nobj A is pr NAT . endo\n"}},
     .created = {{"d/main.cafeobj", "",
                  "in lib/nat.cafeobj\nred in NAT-OBJ : 0 .\nmod! A { pr(NAT-OBJ) }\n"
                  "select A .\n"}},
     .strict = false},
    {.title = "ScriptWarningsWithTheirLines",
     .arguments = {"w.obj"},
     .files = {{"w.obj", "", "obj A is\n  sort S .\n  op f : S -> S [poly (1)] .\nendo\nev (x)\n"}},
     .err = "w.obj:3:18: warning: attribute \"poly\" has no CafeOBJ counterpart: it is left out, "
            "as a comment\n"
            "  op f : S -> S [poly (1)] .\n"
            "                 ^\n"
            "w.obj:5:1: warning: \"ev\" evaluates Lisp, which the CafeOBJ interpreter does not: "
            "it is left as a comment\n"
            "ev (x)\n"
            "^\n",
     .created = {{"w.cafeobj", "",
                  "mod! A principal-sort S {\n  [ S ]\n  op f : S -> S  . #| dropped: poly (1) |#\n"
                  "}\n#| ev (x) |#\nselect A .\n"}},
     .strict = false},
    {.title = "ScriptParseErrorsDoNotStopTheOthers",
     .arguments = {"bad.obj", "nat.obj", "-"},
     .files = {{"bad.obj", "", "*** a typo\nobj A is\n  sort S .\n  op f S -> S .\nendo\n"},
               {"nat.obj", "", kScript}},
     .input = "red in A : f(a .\n",
     .exitStatus = 1,
     .err = "bad.obj:4:15: error: unexpected \".\"; expecting \":\"\n"
            "  op f S -> S .\n"
            "              ^\n"
            "<stdin>:1:16: error: unexpected \".\"; expecting \")\"\n"
            "red in A : f(a .\n"
            "               ^\n",
     .created = {{"nat.cafeobj", "", kScriptCafeOBJ}},
     .strict = false},
    // The OBJ written back is the text read.
    {.title = "ScriptWrittenBackAsOBJ",
     .arguments = {"--to", "obj", "-o", "-", "nat.obj"},
     .files = {{"nat.obj", "", kScript}},
     .out = kScript,
     .strict = false},
    {.title = "ScriptChecked",
     .arguments = {"--check", "-v", "nat.obj", "bad.obj"},
     .files = {{"nat.obj", "", kScript}, {"bad.obj", "", "obj A is sort S ."}},
     .exitStatus = 1,
     .out = ">>>File: 'nat.obj' successfully checked.\n",
     .err = "bad.obj:1:18: error: unexpected end of input; expecting a declaration or the end of "
            "the module\n"
            "obj A is sort S .\n"
            "                 ^\n",
     .strict = false},

    // Usage errors: exit status 2, nothing read or written.
    {.title = "NoFile",
     .arguments = {"-v"},
     .exitStatus = 2,
     .err = "objcafe: no FILE given\n" + kTryHelp},
    {.title = "OutputForSeveralFiles",
     .arguments = {"-o", "x", "peano.obj", "nat.obj"},
     .files = {{"peano.obj", "peano.obj"}},
     .exitStatus = 2,
     .err = "objcafe: -o names the output of a single FILE, but 2 are given\n" + kTryHelp},
    {.title = "CheckWithOutput",
     .arguments = {"--check", "-o", "x", "peano.obj"},
     .exitStatus = 2,
     .err = "objcafe: --check writes nothing: -o does not go with it\n" + kTryHelp},
    {.title = "TwoFilesWithOneOutput",
     .arguments = {"a.obj", "a.mod"},
     .files = {{"a.obj", "peano.obj"}, {"a.mod", "sequence.mod"}},
     .exitStatus = 2,
     .err = "objcafe: a.obj and a.mod would both be translated into a.cafeobj\n" + kTryHelp},
    {.title = "AnOutputThatIsAnotherFileRead",
     .arguments = {"--to=obj", "x.cafeobj", "x.obj"},
     .files = {{"x.cafeobj", "peano.cafeobj"}, {"x.obj", "peano.obj"}},
     .exitStatus = 2,
     .err = "objcafe: the translation of x.cafeobj would overwrite x.obj, which is read too\n"
            + kTryHelp},
    {.title = "StandardInputTwice",
     .arguments = {"-", "-"},
     .exitStatus = 2,
     .err = "objcafe: standard input (-) can be read only once\n" + kTryHelp},
    {.title = "UnknownLanguage",
     .arguments = {"--to=java", "peano.obj"},
     .exitStatus = 2,
     .err = "objcafe: unknown language 'java' for --to: cafeobj or obj\n" + kTryHelp},
    {.title = "BadJobCount",
     .arguments = {"-j", "0", "peano.obj"},
     .exitStatus = 2,
     .err = "objcafe: invalid number of jobs '0': a whole number of 1 or more\n" + kTryHelp},
    {.title = "JobCountWithTrailingText",
     .arguments = {"--jobs=2x", "peano.obj"},
     .exitStatus = 2,
     .err = "objcafe: invalid number of jobs '2x': a whole number of 1 or more\n" + kTryHelp},
    {.title = "LargeJobCountCountsAsTheMost",
     .arguments = {"-j", "100000000000000000000", "peano.obj"},
     .files = {{"peano.obj", "peano.obj"}},
     .created = {{"peano.cafeobj", "peano.cafeobj"}}},
    {.title = "LongOptionGivenAnArgument",
     .arguments = {"--check=yes", "peano.obj"},
     .exitStatus = 2,
     .err = "objcafe: option '--check' takes no argument\n" + kTryHelp},
    {.title = "AmbiguousLongOption",
     .arguments = {"--ver", "peano.obj"},
     .exitStatus = 2,
     .err = "objcafe: option '--ver' is ambiguous: '--verbose', '--version'\n" + kTryHelp},
    {.title = "UnknownShortOptionInsideACluster",
     .arguments = {"--verbose", "-qv", "peano.obj"},
     .exitStatus = 2,
     .err = "objcafe: unknown option '-q'\n" + kTryHelp},
    {.title = "AbbreviatedLongOptionMissingItsArgument",
     .arguments = {"peano.obj", "--out"},
     .exitStatus = 2,
     .err = "objcafe: option '--out' needs an argument\n" + kTryHelp},
    {.title = "UnknownShortOption",
     .arguments = {"-vq", "peano.obj"},
     .exitStatus = 2,
     .err = "objcafe: unknown option '-q'\n" + kTryHelp},
    {.title = "UnknownLongOption",
     .arguments = {"peano.obj", "--quiet"},
     .exitStatus = 2,
     .err = "objcafe: unknown option '--quiet'\n" + kTryHelp},
    {.title = "MissingArgument",
     .arguments = {"peano.obj", "-o"},
     .exitStatus = 2,
     .err = "objcafe: option '-o' needs an argument\n" + kTryHelp},
};

// The leading colons are needed: inside objcafe::testing a plain testing would name this namespace
// and not GoogleTest's.
class CommandLine : public ::testing::TestWithParam<CommandCase> {};

// The steps depend on their order: directories before the files in them, and the snapshot after
// both but before the run. The checks are all EXPECT, so one failing case reports every difference
// at once.
TEST_P(CommandLine, PrintsExitsAndWrites) {
  const CommandCase& c = GetParam();
  // A directory of its own for each case, removed at the end, so no case sees another's output.
  TemporaryDirectory work;
  // Creates missing parents too, so "d/lib" would work even without "d" listed before it.
  for (std::string_view dir : c.directories) fs::create_directories(work.path() / dir);
  for (const File& file : c.files) writeWholeFile(work.path() / file.path, file.content());
  // Starting from the state before the run makes unchanged inputs part of the expectation.
  auto expectedFiles = snapshot(work.path());
  // Assignment adds a new path or replaces an old one: p.txt, laid out with "old", is then
  // expected to hold the translation.
  for (const File& file : c.created) expectedFiles[std::string(file.path)] = file.content();

  // A copy, because the parameter is const and --strict may have to be added.
  std::vector<std::string> arguments = c.arguments;
  // It goes to the front because the end may belong to something else: after "--" it would be
  // taken for a file name, and after a final "-o" it would supply the argument whose absence is
  // being tested.
  if (c.strict) arguments.insert(arguments.begin(), "--strict");
  // No file-size limit applies here; an empty input gives the program an immediate end of file.
  const CliRun run = runCliWith(work.path(), arguments, c.input);

  // After a crash the exit status is just -1, so the signal is checked on its own to tell the
  // cause.
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exitStatus, c.exitStatus);
  // The fixture is read only if it is named; otherwise the literal text counts, and its default
  // demands that nothing was printed.
  EXPECT_EQ(run.out, c.outFixture.empty() ? c.out : fixture(c.outFixture));
  // The column counts bytes of the source but the caret counts printed characters. In the case
  // with S\xC3\xA9 the byte \xA9 is the 17th, so the message says 17; \xC3 before it is printed as
  // four characters, which puts the caret after 19 blanks.
  EXPECT_EQ(run.err, c.err);
  // Compares names and contents of the whole directory, so a missing translation, a changed input
  // and a leftover temporary file all fail the case.
  EXPECT_EQ(snapshot(work.path()), expectedFiles);
}

// The function names each instance after its title instead of its index, so a case can be selected
// by name and keeps that name when others are inserted before it.
INSTANTIATE_TEST_SUITE_P(Cases, CommandLine, ::testing::ValuesIn(cases), [](const auto& info) {
  // GoogleTest wants a std::string here, while the title is only a view.
  return std::string(info.param.title);
});

// Kept out of the table because the help text is checked in parts, whereas a table entry compares
// the full output.
TEST(CommandLineInformation, HelpListsEveryOptionAndVersionNamesTheRelease) {
  TemporaryDirectory work;
  // No peano.obj exists in this directory, so the run succeeds only if --help takes effect before
  // any file is opened, even though it comes last.
  const CliRun help = runCliWith(work.path(), {"peano.obj", "--help"});
  EXPECT_EQ(help.exitStatus, 0);
  EXPECT_EQ(help.err, "");
  // Only the first line is compared, so the rest of the help can be reworded freely apart from the
  // strings below.
  EXPECT_EQ(help.out.substr(0, help.out.find('\n')), "Usage: objcafe [OPTION]... FILE...");
  // Each string is searched for on its own, so their order in the help text does not matter, but
  // their spelling and inner spacing do.
  for (std::string_view option :
       {"-o, --output=FILE", "--to=LANGUAGE", "--check", "-j, --jobs=N", "-w, --no-warnings",
        "-v, --verbose", "--help", "--version", "Exit status"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }

  const CliRun version = runCliWith(work.path(), {"--version"});
  EXPECT_EQ(version.exitStatus, 0);
  // OBJCAFE_VERSION must be a macro that expands to a string literal, since it is joined to its
  // neighbours by placing them side by side.
  EXPECT_EQ(version.out, "objcafe " OBJCAFE_VERSION "\n");
  // One check after both runs is enough, as they share the directory. The parentheses around the
  // map keep the comma in its type from splitting the macro's arguments.
  EXPECT_EQ(snapshot(work.path()), (std::map<std::string, std::string>{}));
}

}  // namespace
}  // namespace objcafe::testing
