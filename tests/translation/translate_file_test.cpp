// SPDX-License-Identifier: MIT
#include "objcafe/translate.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "io/pause_point.hpp"
#include "io/spool_file.hpp"
#include "objcafe/engine/failure.hpp"
#include "objcafe/io_error.hpp"
#include "objcafe/lint.hpp"
#include "objcafe/reader.hpp"
#include "objcafe/writers.hpp"
#include "support/temporary_directory.hpp"
#include "translation/translate_file.hpp"

namespace objcafe {
namespace {

namespace fs = std::filesystem;

class TranslateFile : public ::testing::Test {
 protected:
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  static void write(const std::string& name, const std::string& text) {
    std::ofstream(name, std::ios::binary) << text;
  }
  static std::string read(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  // What the translation of `text` must be: the model's text, or its failure's.
  static std::string expected(const std::string& name, const std::string& text,
                              OutputLanguage language = OutputLanguage::CafeOBJ) {
    auto result = readModule(name, text);
    if (auto* failure = std::get_if<ParseFailure>(&result)) return renderFailure(*failure);
    const OBJProgram& program = std::get<OBJProgram>(result);
    return (language == OutputLanguage::CafeOBJ ? strCafeOBJ(program) : strOBJ(program))
           + shown(lintModule(name, text));
  }
  /// The translation into a file, or into a stream when `toStream`.
  std::string translated(const std::string& text, OutputLanguage language = OutputLanguage::CafeOBJ,
                         bool toStream = false, InputMode mode = InputMode::Strict) {
    const std::string in = path("m.obj");
    const std::string out = path("m.cafeobj");
    write(in, text);
    fs::remove(out);
    std::vector<Warning> warnings;
    std::ostringstream stream;
    const auto failure =
        toStream ? translateFile(in, stream, "<stream>", &warnings, language, nullptr, mode)
                 : translateFile(in, out, &warnings, language, nullptr, mode);
    if (failure) {
      EXPECT_EQ(stream.str(), "") << "nothing is written for a module that does not parse";
      return renderFailure(*failure);
    }
    return (toStream ? stream.str() : read(out)) + shown(warnings);
  }
  // With the bytes a report shows around each, which a file read over windows keeps as a
  // text in memory has them.
  static std::string shown(const std::vector<Warning>& warnings) {
    std::string out;
    for (const Warning& warning : warnings) {
      out += "\n" + renderPosition(warning.position) + ": " + warning.message + "\n["
             + warning.source + "]";
    }
    return out;
  }
  // The report of translating `in` into `out` while files may grow to `limit` bytes, with
  // SIGXFSZ ignored so that the limit shows as a failed write.
  static std::string reportUnderSizeLimit(rlim_t limit, const std::string& in,
                                          const std::string& out) {
    rlimit saved{};
    EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto savedSignal = ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = limit;
    EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string report = "no failure";
    try {
      if (translateFile(in, out)) report = "parse error";
    } catch (const IoError& error) {
      report = renderIoFailure(error);
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, savedSignal);
    return report;
  }
  static std::string tooLarge(const std::string& file) {
    return "\nFail: resource exhausted\nAction: writeFile\nReason: File too large\nFile: " + file
           + "\n";
  }
  /// Where the parts of a translation wait, which a report of their failure names.
  static std::string partsDirectory() { return io::temporaryDirectory(); }

  // In both languages, into a file and into a stream.
  void expectSameAsModel(const std::string& text) {
    for (const OutputLanguage language : {OutputLanguage::CafeOBJ, OutputLanguage::OBJ}) {
      const std::string model = expected(path("m.obj"), text, language);
      for (const bool toStream : {false, true}) {
        EXPECT_EQ(translated(text, language, toStream), model)
            << (language == OutputLanguage::OBJ ? "OBJ" : "CafeOBJ")
            << (toStream ? " to a stream: " : " to a file: ") << text.substr(0, 200);
      }
    }
  }

  testing::TemporaryDirectory scratch_;
  const fs::path& dir_ = scratch_.path();
};

// Elements of every kind, some much longer than a block of reading, in both orders of
// operators and equations; the longest are terms `deepest` calls deep.
std::string bigModule(bool cafeobj, bool operatorAfterEquation, unsigned seed,
                      int deepest = 400000) {
  std::mt19937 random(seed);
  std::string text = cafeobj ? "mod! BIG {\n" : "obj BIG is\n";
  auto term = [&](int depth) {
    std::string t;
    for (int i = 0; i < depth; ++i) t += random() % 2 ? "f( " : "g(X:S,\n";
    t += random() % 2 ? "Y" : "c";
    for (int i = 0; i < depth; ++i) t += ')';
    return t;
  };
  for (int i = 0; i < 4000; ++i) {
    const int kind = static_cast<int>(random() % 5);
    if (kind == 0) text += cafeobj ? "  [S" + std::to_string(i) + ",T]\n" : "  sorts S T .\n";
    if (kind == 1 && (operatorAfterEquation || i < 2000)) {
      text += cafeobj ? "  op f : S -> S {constr strat: (1 -1 0)} .\n"
                      : "  op f : S -> S [strat (1 -1 0)] .\n";
    }
    if (kind == 2) text += "  vars Y Z : T" + std::to_string(i % 7) + " .\n";
    if (i % 700 == 5 && (operatorAfterEquation || i < 2000)) {
      text += cafeobj ? "  op f_g\xe9 : S -> S {constr strat: (7)} .\n"
                      : "  op f_g\xe9 : S -> S [strat (7)] .\n";
    }
    if (kind == 3 && (operatorAfterEquation || i >= 2000)) {
      text += "  eq " + term(static_cast<int>(random() % 6)) + " = " + term(2) + " .\n";
    }
    if (i % 1500 == 999) text += "  eq " + term(deepest) + " = Z:T .\n";
  }
  return text + (cafeobj ? "}\n" : "endo\n");
}

// Where the model is built too, reading goes by small blocks, so that modules of many
// blocks stay small enough for the model path under the sanitizers.
constexpr std::size_t kSmallBlock = std::size_t{1} << 14;
constexpr int kDeepForModel = 20000;

struct SmallBlocks {
  SmallBlocks() { io::testHooks.windowBlock = kSmallBlock; }
  SmallBlocks(const SmallBlocks&) = delete;
  SmallBlocks& operator=(const SmallBlocks&) = delete;
  ~SmallBlocks() { io::testHooks.windowBlock = 0; }
};

TEST_F(TranslateFile, WritesWhatTheModelWritesForModulesOfManyBlocks) {
  const SmallBlocks blocks;
  for (bool cafeobj : {false, true}) {
    for (bool interleaved : {false, true}) {
      const std::string text = bigModule(cafeobj, interleaved, cafeobj ? 1 : 2, kDeepForModel);
      ASSERT_GT(text.size(), 16 * kSmallBlock);
      expectSameAsModel(text);
    }
  }
}

// OBJ's one sort line has three forms; the module's frame differs between the languages.
TEST_F(TranslateFile, WritesSmallModulesOfEveryShape) {
  for (const std::string text :
       {"obj A is endo", "mod! A { }", "obj A is sort S . endo",
        "mod! A { [S,T] [U] op c : -> S . }",
        "obj A is sorts S . op f : S -> S [strat (1 0)] . eq f(X:S) = X "
        ". endofile"}) {
    expectSameAsModel(text);
  }
}

// Text after the module's end is sought as far in a file read a few bytes at a time as in
// a text in memory: up to a bound, past which neither looks.
TEST_F(TranslateFile, FindsTextAfterTheEndAsTheModelPathDoes) {
  for (const std::size_t block : {std::size_t{5}, std::size_t{0}}) {
    io::testHooks.windowBlock = block;
    expectSameAsModel("obj A is endo" + std::string(100, ' ') + "x");
    // Its report shows bytes the reading never needed: they are read on for it.
    expectSameAsModel("obj A is endo x" + std::string(300, 'y'));
    expectSameAsModel("obj A is endo" + std::string((1 << 16) - 1, '\n') + "x");
    expectSameAsModel("obj A is endo" + std::string(1 << 16, '\n') + "x");
  }
  EXPECT_EQ(translated("mod! A { }\n\n x"),
            "mod! A { \n}\n\"" + path("m.obj")
                + "\" (line 3, column 2): text after the end of the module is left out of the "
                  "translation: one module is read, up to its end\n[mod! A { }\n\n x]");
}

// In the default mode a file whose first word is "mod!" is a module of the strict subset,
// however many blanks come before that word and in whatever blocks they arrive.
TEST_F(TranslateFile, ReadsAModuleInCafeOBJAsStrictInTheFullMode) {
  for (const std::size_t block : {std::size_t{0}, std::size_t{1}, std::size_t{3}}) {
    io::testHooks.windowBlock = block;
    for (const std::string blanks : {"", "\n", " \n\t\n\n  "}) {
      const std::string text = blanks + "mod! A {\n  [S]\n  op c : -> S .\n}\n";
      EXPECT_EQ(translated(text, OutputLanguage::CafeOBJ, false, InputMode::Full),
                expected(path("m.obj"), text))
          << "block " << block << ", " << blanks.size() << " blanks";
    }
  }
  io::testHooks.windowBlock = 0;
}

// A device is written to in place; the parts set aside wait elsewhere than beside it, as do
// those of an output named where no file can be made (/dev/fd).
TEST_F(TranslateFile, WritesToADeviceAndThroughADescriptorsName) {
  const std::string in = path("m.obj");
  const std::string text = bigModule(false, true, 6);
  write(in, text);
  EXPECT_FALSE(translateFile(in, "/dev/null").has_value());

  const std::string out = path("m.cafeobj");
  const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0);
  EXPECT_FALSE(translateFile(in, "/dev/fd/" + std::to_string(fd)).has_value());
  ::close(fd);
  EXPECT_EQ(read(out), strCafeOBJ(std::get<OBJProgram>(readModule(in, text))));
}

// A named pipe, or standard input, is read over a window as a file is, and gives the same
// translation, warnings and failure.
TEST_F(TranslateFile, ReadsAPipeAsItReadsAFile) {
  const SmallBlocks blocks;
  std::string broken = bigModule(false, true, 3, kDeepForModel);
  broken.insert(broken.size() - 5, "  eq x = y.\n");
  const std::string pipe = path("m.pipe");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  for (const std::string& text : {bigModule(true, true, 5, kDeepForModel), broken}) {
    std::thread writer([&] { write(pipe, text); });
    std::vector<Warning> warnings;
    std::ostringstream out;
    const auto failure = translateFile(pipe, out, "<stream>", &warnings);
    writer.join();
    EXPECT_EQ(
        failure ? renderFailure(*failure) : out.str() + shown(warnings), expected(pipe, text));
  }
  // Standard input, from a pipe, in a child whose descriptor 0 it is.
  const std::string text = bigModule(false, false, 4);
  const std::string translation = strCafeOBJ(std::get<OBJProgram>(readModule("", text)));
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(ends[1]);
    ::dup2(ends[0], STDIN_FILENO);
    std::ostringstream out;
    const auto failure = translateFile(ModuleInput::standardInput(), out, "<stream>");
    ::_exit(!failure && out.str() == translation ? 0 : 1);
  }
  ::close(ends[0]);
  for (std::size_t at = 0; at < text.size();) {
    const ssize_t written = ::write(ends[1], text.data() + at, text.size() - at);
    ASSERT_GT(written, 0);
    at += static_cast<std::size_t>(written);
  }
  ::close(ends[1]);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(TranslateFile, ReportsTheFailureTheModelReports) {
  const SmallBlocks blocks;
  std::string broken = bigModule(false, true, 3, kDeepForModel);
  broken.insert(broken.size() - 5, "  eq x = y.\n");
  expectSameAsModel(broken);
  for (const std::string& text : std::vector<std::string>{
           "", "obj A is", "obj a is endo", "obj A is ex", "  \n\tmod! A { [ Nat ] x",
           "obj A is eq f(\n" + std::string(16 * kSmallBlock, ' ') + "\t, x) = y . endo"}) {
    expectSameAsModel(text);
  }
}

TEST_F(TranslateFile, WritesNothingWhenTheInputChangesDuringTheRun) {
  const std::string in = path("m.obj");
  const std::string out = path("m.cafeobj");
  const std::string text = bigModule(false, true, 4);
  for (bool sameTimes : {false, true}) {
    write(in, text);
    write(out, "old translation");
    struct stat before {};
    ASSERT_EQ(::stat(in.c_str(), &before), 0);
    // Rewritten in place with a valid module of the same size, even with its time of
    // modification set back: only the time of the last change tells.
    auto rewrite = [&] {
      std::string changed = text;
      changed.replace(changed.find("op f : S -> S"), 13, "op h : S -> S");
      std::fstream file(in, std::ios::in | std::ios::out | std::ios::binary);
      file << changed;
      file.close();
      if (sameTimes) {
        const timespec times[2] = {before.st_atim, before.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, in.c_str(), times, 0), 0);
      }
    };
    try {
      translation::translateFile(in, out, nullptr, rewrite);
      ADD_FAILURE() << "no failure";
    } catch (const IoError& error) {
      EXPECT_EQ(renderIoFailure(error),
                "\nFail: input changed while it was read\nAction: readFile\nReason: another "
                "program wrote to the file during the run\nFile: "
                    + in + "\n");
    }
    EXPECT_EQ(read(out), "old translation");
  }
}

// The parts set aside are written while the module is read: one that cannot be written is
// the run's failure, even where the module would have failed to parse further on, and an
// old translation stays. Written to a device, whose size has no limit, only the parts fail.
TEST_F(TranslateFile, FailsWhenAPartCannotBeWritten) {
  const std::string in = path("m.obj");
  std::string broken = bigModule(false, true, 5);
  broken.insert(broken.size() - 5, "  eq x = y.\n");
  // A module that does not parse is reported as such, whatever became of its parts.
  for (const std::string& out : {path("m.cafeobj"), std::string("/dev/null")}) {
    for (const std::string& text : {bigModule(false, true, 5), broken}) {
      write(in, text);
      if (out != "/dev/null") write(out, "old translation");
      EXPECT_EQ(reportUnderSizeLimit(rlim_t{1} << 20, in, out),
                text == broken ? "parse error" : tooLarge(partsDirectory()));
      if (out != "/dev/null") {
        EXPECT_EQ(read(out), "old translation");
      }
    }
  }
}

// The output's place is looked at before the module is read: a missing directory is
// reported, not the parse error the module would have given after a long read.
TEST_F(TranslateFile, AnOutputThatCannotBeMadeIsReportedBeforeReading) {
  const std::string in = path("m.obj");
  write(in, "obj M is eq x = y. endo");
  const std::string out = path("missing/m.cafeobj");
  try {
    translateFile(in, out);
    ADD_FAILURE() << "no IoError";
  } catch (const IoError& error) {
    EXPECT_EQ(renderIoFailure(error),
              "\nFail: does not exist\nAction: openFile\nReason: No such file or directory\nFile: "
                  + out + "\n");
  }
}

// An output with a second link is written over in place, so nothing may reach it before
// every part is in its file: limits that the equation lines pass only with their last
// block, after the operator lines have reached the output, leave the old translation whole.
TEST_F(TranslateFile, KeepsAnOutputWrittenInPlaceWhenAPartCannotBeWritten) {
  const std::string in = path("m.obj");
  const std::string out = path("m.cafeobj");
  std::string text = "obj T is\n  sorts S .\n";
  for (int i = 0; i < 8000; ++i) text += "  op f" + std::to_string(i) + " : S S -> S .\n";
  for (int i = 0; i < 30000; ++i) {
    const std::string c = "c" + std::to_string(i);
    text += "  eq f1(" + c + "," + c + ") = " + c + " .\n";
  }
  write(in, text + "endo\n");
  ASSERT_FALSE(translateFile(in, out).has_value());
  const std::string translation = read(out);
  const std::size_t before = translation.find("   eq ");
  const std::size_t equations = translation.size() - before - 1;
  ASSERT_GT(before, std::size_t{300} << 10);
  ASSERT_GT(equations, before + (std::size_t{300} << 10));
  fs::create_hard_link(out, path("link.cafeobj"));
  for (std::size_t below = 1; below < (std::size_t{300} << 10); below += 20 << 10) {
    write(out, "old translation");
    EXPECT_EQ(reportUnderSizeLimit(equations - below, in, out), tooLarge(partsDirectory()))
        << below;
    EXPECT_TRUE(read(out) == "old translation") << "limit " << below << " bytes short";
  }
}

}  // namespace
}  // namespace objcafe
