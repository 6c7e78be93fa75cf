// SPDX-License-Identifier: MIT
#include "objcafe/file_io.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

#include "app/cli_run.hpp"
#include "objcafe/io_error.hpp"

namespace objcafe {
namespace {
namespace fs = std::filesystem;
using testing::TemporaryDirectory;
using testing::writeWholeFile;

/// All five parts of the IoError that `action` throws, or "no error".
std::string thrownBy(const std::function<void()>& action) {
  try {
    action();
  } catch (const IoError& error) {
    // Empty parts still leave their separators, so an expected text shows which parts are unset: a
    // readLine error has no file and ends in " | ".
    return error.kind() + " | " + error.action() + " | " + error.handle() + " | " + error.reason()
           + " | " + error.file();
  }
  return "no error";
}

class ReadFile : public ::testing::Test {
 protected:
  TemporaryDirectory dir;
  std::string path(std::string_view name) const { return (dir.path() / name).string(); }
};

TEST_F(ReadFile, KeepsEveryByteOfARegularFile) {
  std::string content = "obj A is\r\n\0\xa0\xff endo";
  content.resize(content.size() + 3, '\0');
  // Large enough to need several reads and a buffer larger than one chunk.
  for (int i = 0; i < 20000; ++i) content += "line " + std::to_string(i) + "\n";
  // The loop alone adds 208,890 bytes; the NUL bytes before it make a reader that treats the
  // content as a C string fail the comparison.
  writeWholeFile(path("big.obj"), content);
  EXPECT_EQ(std::string(readFile(path("big.obj")).bytes), content);

  writeWholeFile(path("empty.obj"), "");
  EXPECT_EQ(std::string(readFile(path("empty.obj")).bytes), "");
}

TEST_F(ReadFile, ReadsAPipeToItsEnd) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  std::string content(300000, 'x');
  // The writer needs its own thread: a Linux pipe holds 64 KiB by default, so the first write of
  // 150,000 bytes blocks until readFile drains it. Closing the write end in the thread is what
  // lets the reader see the end.
  std::thread writer([&] {
    ::ssize_t written = ::write(ends[1], content.data(), content.size() / 2);
    ::ssize_t rest = ::write(ends[1], content.data() + written, content.size() - written);
    (void)rest;
    ::close(ends[1]);
  });
  // Linux exposes the open descriptor under this name, so readFile can open the pipe by path.
  std::string text = std::string(readFile("/proc/self/fd/" + std::to_string(ends[0])).bytes);
  // A std::thread destroyed while still joinable ends the program.
  writer.join();
  ::close(ends[0]);
  EXPECT_EQ(text, content);
}

TEST_F(ReadFile, ReportsWhyTheFileCannotBeRead) {
  fs::create_directory(path("d.obj"));
  EXPECT_EQ(thrownBy([&] { readFile(path("missing.obj")); }),
            "does not exist | openFile |  | No such file or directory | " + path("missing.obj"));
  EXPECT_EQ(thrownBy([] { readFile(""); }),
            "does not exist | openFile |  | No such file or directory | ");
  // Linux lets a directory be opened for reading and fails only the read, yet the error has to
  // name openFile.
  EXPECT_EQ(thrownBy([&] { readFile(path("d.obj")); }),
            "is a directory | openFile |  | Is a directory | " + path("d.obj"));
  EXPECT_EQ(thrownBy([&] { readFile(path("d.obj/x.obj")); }),
            "does not exist | openFile |  | No such file or directory | " + path("d.obj/x.obj"));
}

/// A stream over `content`, closed at the end of the test.
class LineSource {
 public:
  explicit LineSource(const std::string& content) : stream_(std::tmpfile()) {
    std::fwrite(content.data(), 1, content.size(), stream_);
    // Between writing and reading the same stream C requires a repositioning call; this one also
    // makes reading start at the first byte.
    std::rewind(stream_);
  }
  // A copy would close the same stream a second time.
  LineSource(const LineSource&) = delete;
  LineSource& operator=(const LineSource&) = delete;
  ~LineSource() { std::fclose(stream_); }
  std::FILE* get() const { return stream_; }
  // Drains the stream from where the last read stopped, so it tells what readLine left behind; a
  // second call returns nothing.
  std::string rest() const {
    std::string text;
    // The character stays an int so that the byte 0xFF is not taken for EOF.
    for (int c = std::getc(stream_); c != EOF; c = std::getc(stream_)) text.push_back(char(c));
    return text;
  }

 private:
  std::FILE* stream_;
};

TEST(ReadLine, TakesOneLineAndDropsOnlyItsLineFeed) {
  struct Case {
    std::string_view content;
    std::string_view line;
    std::string_view rest;
  };
  const Case cases[] = {
      {"nat.obj\n", "nat.obj", ""},
      {"nat.obj\nsecond\n", "nat.obj", "second\n"},
      {" nat.obj \r\n", " nat.obj \r", ""},
      {"\n\n", "", "\n"},
      {"last", "last", ""},
      {std::string_view("a\0b\n", 4), std::string_view("a\0b", 3), ""},
  };
  for (const Case& c : cases) {
    LineSource source{std::string(c.content)};
    EXPECT_EQ(readLine(source.get(), "<stdin>"), c.line);
    EXPECT_EQ(source.rest(), c.rest);
  }
}

TEST(ReadLine, ReportsTheEndBeforeAnyCharacterAndReadErrors) {
  LineSource empty("");
  EXPECT_EQ(thrownBy([&] { readLine(empty.get(), "<stdin>"); }),
            "end of file | readLine | <stdin> |  | ");

  TemporaryDirectory dir;
  // Under Linux, fopen in read mode succeeds on a directory and the first read fails, which gives
  // a read error that is not the end of the file.
  std::FILE* directory = std::fopen(dir.path().c_str(), "r");
  ASSERT_NE(directory, nullptr);
  EXPECT_EQ(thrownBy([&] { readLine(directory, "<stdin>"); }),
            "is a directory | readLine | <stdin> | Is a directory | ");
  std::fclose(directory);
}

TEST(RefuseOverwritingInput, RefusesEveryWayOfNamingTheInputAgain) {
  TemporaryDirectory dir;
  const fs::path input = dir.path() / "a.obj";
  writeWholeFile(input, "obj A is endo");
  writeWholeFile(dir.path() / "other.cafeobj", "");
  fs::create_symlink("a.obj", dir.path() / "soft.cafeobj");
  // A hard link is a second name for the same file, which comparing resolved paths would not
  // reveal.
  fs::create_hard_link(input, dir.path() / "hard.cafeobj");

  const std::string refusal =
      "refused | openFile |  | the output file is the input file and would overwrite it | ";
  struct Case {
    std::string inputName;
    std::string outputName;
    std::string outcome;
  };
  const std::string in = input.string();
  const std::string d = dir.path().string() + "/";
  // Equal names are refused although same.cafeobj is not created here; an unrelated existing file
  // and a name not yet in use are accepted.
  const Case cases[] = {
      {"same.cafeobj", "same.cafeobj", refusal + "same.cafeobj"},
      {in, d + "soft.cafeobj", refusal + d + "soft.cafeobj"},
      {in, d + "hard.cafeobj", refusal + d + "hard.cafeobj"},
      {in, d + "./a.obj", refusal + d + "./a.obj"},
      {in, d + "other.cafeobj", "no error"},
      {in, d + "new.cafeobj", "no error"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(thrownBy([&] { refuseOverwritingInput(c.inputName, c.outputName); }), c.outcome)
        << c.outputName;
  }
}

}  // namespace
}  // namespace objcafe
