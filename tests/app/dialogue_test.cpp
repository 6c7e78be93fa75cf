// SPDX-License-Identifier: MIT
// The whole program as a user meets it: the real executable, run in a fresh directory.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli_run.hpp"

namespace objcafe::testing {
namespace {
namespace fs = std::filesystem;

// Drives the executable through a table of sessions, one parameterised test for each row. A row
// lists what lies in the working directory, the bytes typed and the expected result. The test body
// builds that directory, takes a snapshot of it, adds the files the run should create, runs the
// program there and compares both streams, the exit status and a second snapshot. The first
// snapshot must come before the run, since it is the baseline that reveals a changed or stray
// file.
constexpr std::string_view banner =
    "*********************************************************\n"
    "A Translator of OBJ programs to CafeOBJ programs\n"
    "\n"
    "Enter file name to process? ";

std::string fixture(std::string_view name) {
  return readWholeFile(fs::path(OBJCAFE_FIXTURES_DIR) / name);
}

/// A file in the working directory: its path and the fixture that gives its content.
struct Placed {
  std::string_view path;
  // Looked up in the fixtures directory, not the working one, so the two names may differ: x.obj
  // can carry the text of nat.obj.
  std::string_view fixture;
};

// A symbolic link. The target is stored as given, so a relative one is resolved from the directory
// holding the link: a.cafeobj with target a.obj points at its neighbour.
struct Link {
  std::string_view path;
  std::string_view target;
};

// Rows use designated initialisers, which must follow the order of the fields here; omitted fields
// take their defaults. The views do not own their text, so they may only refer to literals or to
// strings that outlive the table. The field out is an owning string because generated() returns a
// temporary.
struct DialogueCase {
  std::string_view title;
  /// The working directory before the run.
  std::vector<std::string_view> directories = {};
  // Written after the directories are made, so a file in a subdirectory needs that subdirectory
  // listed above.
  std::vector<Placed> files = {};
  std::vector<Link> links = {};
  // No value means no limit is asked for, which differs from 0, where not even one byte may be
  // written to a file.
  std::optional<rlim_t> fileSizeLimit = std::nullopt;
  /// Everything standard input holds.
  std::string_view input;
  int exitStatus = 0;
  /// Standard output after the banner and prompt.
  std::string out = "";
  std::string_view err = "";
  /// The files the run creates, with the fixture of their content; nothing else may appear
  /// or change.
  std::vector<Placed> created = {};
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DialogueCase; otherwise a failing row would be printed as raw bytes.
void PrintTo(const DialogueCase& c, std::ostream* out) {
  *out << c.title;
}

std::string generated(std::string_view outputName) {
  return ">>>File: '" + std::string(outputName) + "' successfully generated.\n";
}

// A name longer than any the system allows for a file.
const std::string kLongNameLine = std::string(300, 'n') + ".obj\n";
// Both strings must be defined above the table: these objects are initialised in the order they
// are written, and the NameTooLong row keeps views into them. The name has 304 characters, against
// the usual Linux limit of 255 bytes.
const std::string kLongNameReport =
    "\nFail: name too long\nAction: openFile\nReason: File name too long\nFile: "
    + std::string(300, 'n') + ".obj\n";

// Titles become test names, so they have to be unique and made of letters, digits or underscores.
// The row with a NUL byte passes the length 12 (7 + 1 + 3 + 1) because a view built from the
// pointer alone would end after nat.obj.
const DialogueCase cases[] = {
    // Translations.
    {.title = "NatModuleOfTheWalkThrough",
     .files = {{"nat.obj", "nat.obj"}},
     .input = "nat.obj\n",
     .out = generated("nat.cafeobj"),
     .created = {{"nat.cafeobj", "nat.cafeobj"}}},
    {.title = "ObjModuleWithStrategies",
     .files = {{"peano.obj", "peano.obj"}},
     .input = "peano.obj\n",
     .out = generated("peano.cafeobj"),
     .created = {{"peano.cafeobj", "peano.cafeobj"}}},
    {.title = "CafeObjModuleWithOnTheFlyVariables",
     .files = {{"sequence.mod", "sequence.mod"}},
     .input = "sequence.mod\n",
     .out = generated("sequence.cafeobj"),
     .created = {{"sequence.cafeobj", "sequence.cafeobj"}}},
    {.title = "ExistingOutputIsReplaced",
     .files = {{"nat.obj", "nat.obj"}, {"nat.cafeobj", "peano.cafeobj"}},
     .input = "nat.obj\n",
     .out = generated("nat.cafeobj"),
     .created = {{"nat.cafeobj", "nat.cafeobj"}}},

    // Output names.
    {.title = "DotSlashKeepsItsDirectory",
     .files = {{"x.obj", "nat.obj"}},
     .input = "./x.obj\n",
     .out = generated("./x.cafeobj"),
     .created = {{"x.cafeobj", "nat.cafeobj"}}},
    {.title = "OutputBesideInputInSubdirectory",
     .directories = {"dir"},
     .files = {{"dir/x.obj", "nat.obj"}},
     .input = "dir/x.obj\n",
     .out = generated("dir/x.cafeobj"),
     .created = {{"dir/x.cafeobj", "nat.cafeobj"}}},
    {.title = "DotInDirectoryNameIsNotCut",
     .directories = {"rel.2"},
     .files = {{"rel.2/x.obj", "nat.obj"}},
     .input = "rel.2/x.obj\n",
     .out = generated("rel.2/x.cafeobj"),
     .created = {{"rel.2/x.cafeobj", "nat.cafeobj"}}},
    // A second line is never read: the dialogue ends after one translation.
    {.title = "CutAtFirstDotAndPromptOnlyOnce",
     .files = {{"lib.old.obj", "nat.obj"}},
     .input = "lib.old.obj\nnat.obj\n",
     .out = generated("lib.cafeobj"),
     .created = {{"lib.cafeobj", "nat.cafeobj"}}},
    {.title = "NameWithoutDotLastLineWithoutLineFeed",
     .files = {{"plain", "nat.obj"}},
     .input = "plain",
     .out = generated("plain.cafeobj"),
     .created = {{"plain.cafeobj", "nat.cafeobj"}}},
    {.title = "LeadingDotBelongsToTheName",
     .files = {{".hidden.obj", "nat.obj"}},
     .input = ".hidden.obj\n",
     .out = generated(".hidden.cafeobj"),
     .created = {{".hidden.cafeobj", "nat.cafeobj"}}},

    // Parse failures: reported on standard output, no file written, exit status 0.
    {.title = "ObjElementStartingWithE",
     .files = {{"bad.obj", "bad_element.obj"}},
     .input = "bad.obj\n",
     .out = "parse error at \"bad.obj\" (line 3, column 4):\n"
            "unexpected \"x\"\n"
            "expecting \"ndo\" or \"q\"\n"
            "Error parsing file\n"},
    {.title = "CafeObjLowerCaseModuleName",
     .files = {{"lower.mod", "lower_name.mod"}},
     .input = "./lower.mod\n",
     .out = "parse error at \"./lower.mod\" (line 1, column 6):\n"
            "unexpected \"a\"\n"
            "expecting space or uppercase letter\n"
            "Error parsing file\n"},

    // Input/output failures: exit status 1, report on standard error, nothing written.
    {.title = "MissingInput",
     .input = "missing.obj\n",
     .exitStatus = 1,
     .err = "\nFail: does not exist\nAction: openFile\nReason: No such file or directory\n"
            "File: missing.obj\n"},
    {.title = "NulByteInNameNamesNoFile",
     .files = {{"nat.obj", "nat.obj"}},
     .input = std::string_view("nat.obj\0zzz\n", 12),
     .exitStatus = 1,
     .err = "\nFail: invalid argument\nAction: openFile\n"
            "Reason: the file name holds a NUL byte\nFile: nat.obj\\0zzz\n"},
    {.title = "NameTooLong", .input = kLongNameLine, .exitStatus = 1, .err = kLongNameReport},
    {.title = "EmptyLine",
     .input = "\n",
     .exitStatus = 1,
     .err = "\nFail: does not exist\nAction: openFile\nReason: No such file or directory\n"
            "File: \n"},
    {.title = "StandardInputClosedBeforeAnyLine",
     .input = "",
     .exitStatus = 1,
     .err = "\nFail: end of file\nAction: readLine\nHandle: <stdin>\n"},
    {.title = "TrailingBlankBelongsToTheName",
     .files = {{"nat.obj", "nat.obj"}},
     .input = "nat.obj \n",
     .exitStatus = 1,
     .err = "\nFail: does not exist\nAction: openFile\nReason: No such file or directory\n"
            "File: nat.obj \n"},
    {.title = "CarriageReturnBelongsToTheName",
     .files = {{"nat.obj", "nat.obj"}},
     .input = "nat.obj\r\n",
     .exitStatus = 1,
     .err = "\nFail: does not exist\nAction: openFile\nReason: No such file or directory\n"
            "File: nat.obj\r\n"},
    {.title = "DirectoryAsInput",
     .directories = {"d.obj"},
     .input = "d.obj\n",
     .exitStatus = 1,
     .err = "\nFail: is a directory\nAction: openFile\nReason: Is a directory\nFile: d.obj\n"},
    {.title = "OutputNameEqualsInputName",
     .files = {{"stack.cafeobj", "nat.cafeobj"}},
     .input = "stack.cafeobj\n",
     .exitStatus = 1,
     .err = "\nFail: refused\nAction: openFile\n"
            "Reason: the output file is the input file and would overwrite it\n"
            "File: stack.cafeobj\n"},
    {.title = "OutputIsLinkToInput",
     .files = {{"a.obj", "nat.obj"}},
     .links = {{"a.cafeobj", "a.obj"}},
     .input = "a.obj\n",
     .exitStatus = 1,
     .err = "\nFail: refused\nAction: openFile\n"
            "Reason: the output file is the input file and would overwrite it\n"
            "File: a.cafeobj\n"},
    // Both fail even for the superuser, unlike a read-only directory; the output file is
    // written whole or not at all.
    {.title = "OutputPathIsADirectory",
     .directories = {"d.cafeobj"},
     .files = {{"d.obj", "nat.obj"}},
     .input = "d.obj\n",
     .exitStatus = 1,
     .err = "\nFail: is a directory\nAction: openFile\nReason: Is a directory\n"
            "File: d.cafeobj\n"},
    {.title = "FileSizeLimitStopsTheWrite",
     .files = {{"nat.obj", "nat.obj"}},
     .fileSizeLimit = 0,
     .input = "nat.obj\n",
     .exitStatus = 1,
     .err = "\nFail: resource exhausted\nAction: writeFile\nReason: File too large\n"
            "File: nat.cafeobj\n"},
};

class Dialogue : public ::testing::TestWithParam<DialogueCase> {};

TEST_P(Dialogue, Run) {
  const DialogueCase& c = GetParam();
  TemporaryDirectory work;
  for (std::string_view directory : c.directories) fs::create_directories(work.path() / directory);
  for (const Placed& file : c.files) writeWholeFile(work.path() / file.path, fixture(file.fixture));
  for (const Link& link : c.links) fs::create_symlink(link.target, work.path() / link.path);
  std::map<std::string, std::string> expectedFiles = snapshot(work.path());
  for (const Placed& file : c.created) {
    // Assignment adds a new entry or replaces the old one: in ExistingOutputIsReplaced,
    // nat.cafeobj starts with the text of peano.cafeobj and is expected to end with that of its
    // own fixture.
    expectedFiles[std::string(file.path)] = fixture(file.fixture);
  }

  // The conversion copies by length, so a NUL byte inside the input is passed on.
  CliRun run = runCli(work.path(), std::string(c.input), c.fileSizeLimit);

  // Going over a file size limit raises SIGXFSZ, which kills a process by default; the row with
  // limit 0 thus also checks that the program survives to report the error.
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exitStatus, c.exitStatus);
  EXPECT_EQ(run.out, std::string(banner) + std::string(c.out));
  EXPECT_EQ(run.err, c.err);
  // Equality of the maps catches a missing or wrong output, an altered input and a leftover file
  // alike, also when the run is meant to fail.
  EXPECT_EQ(snapshot(work.path()), expectedFiles);
}

// The title is the suffix of the test name, as in Cases/Dialogue.Run/MissingInput, which lets a
// filter select one row.
INSTANTIATE_TEST_SUITE_P(Cases, Dialogue, ::testing::ValuesIn(cases), [](const auto& info) {
  return std::string(info.param.title);
});

}  // namespace
}  // namespace objcafe::testing
