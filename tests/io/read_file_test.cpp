// SPDX-License-Identifier: MIT
// What reading a module file gives when the file changes under the reader, or memory runs
// short: the pause point stops readFile after its bytes are read, where the test steps in.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <string>

#include "io/pause_point.hpp"
#include "objcafe/file_io.hpp"
#include "objcafe/io_error.hpp"
#include "objcafe/reader.hpp"
#include "support/temporary_directory.hpp"

namespace objcafe::io {
namespace {

namespace fs = std::filesystem;

/// The report of the IoError that `action` throws, or "no error".
std::string reportOf(const std::function<void()>& action) {
  // Only an IoError becomes text. Any other exception passes through and fails the test, so a
  // bad_alloc that readFile did not convert would show.
  try {
    action();
  } catch (const IoError& error) {
    return renderIoFailure(error);
  }
  return "no error";
}

// The pause hook captures nothing and reaches the running test's step through this variable. A
// fixture test must set it before it reads: calling an empty std::function throws
// std::bad_function_call.
std::function<void()> interference;

class ReadFileHook : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = (dir_ / "nat.obj").string();
    std::ofstream(path_, std::ios::binary) << kModule;
    testHooks.pause = [](PausePoint point) {
      if (point == PausePoint::InputRead) interference();
    };
  }
  // The hooks are global and the stored step may refer to locals of the finished test, so the hook
  // must not stay installed for a later one.
  void TearDown() override { testHooks = TestHooks{}; }

  static constexpr const char* kModule = "obj NAT is sorts Nat . op 0 : -> Nat . endo";
  testing::TemporaryDirectory scratch_;
  const fs::path& dir_ = scratch_.path();
  std::string path_;
};

// Opens without O_CREAT, so the file must exist. Without `truncate` the bytes are laid over the
// old ones from offset 0, and text of equal length leaves the size as it was. Returns void because
// the ASSERT macros need that.
void rewrite(const std::string& path, const std::string& text, bool truncate) {
  const int fd = ::open(path.c_str(), O_WRONLY | (truncate ? O_TRUNC : 0));
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  ::close(fd);
}

TEST_F(ReadFileHook, AChangeWhileReadingIsReportedNotRead) {
  const struct {
    const char* title;
    std::function<void(const std::string&)> change;
  } changes[] = {
      {"grown", [](const std::string& p) { std::ofstream(p, std::ios::app) << " extra"; }},
      {"shortened", [](const std::string& p) { rewrite(p, "obj A is endo", true); }},
      {"same size, new bytes and modification time",
       [](const std::string& p) {
         // BAD takes the place of NAT, so the file stays at 43 bytes and its size cannot give the
         // change away.
         rewrite(p, "obj BAD is sorts Nat . op 0 : -> Nat . endo", false);
         // Leaves the access time alone and sets the modification time to 1,000,000 seconds after
         // the epoch, so it differs from the first write's even when both writes fall within one
         // clock tick.
         const timespec times[2] = {{0, UTIME_OMIT}, {1'000'000, 0}};
         ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), times, 0), 0);
       }},
  };
  // One report serves both calls: parseOBJ too is expected to name readFile as the action.
  const std::string report =
      "\nFail: input changed while it was read\nAction: readFile\n"
      "Reason: another program wrote to the file during the run\nFile: "
      + path_ + "\n";
  for (const auto& c : changes) {
    interference = [&] { c.change(path_); };
    // The step of the previous read has altered the file, so the module is put back before each of
    // the two calls.
    std::ofstream(path_, std::ios::binary | std::ios::trunc) << kModule;
    EXPECT_EQ(reportOf([&] { readFile(path_); }), report) << c.title;
    std::ofstream(path_, std::ios::binary | std::ios::trunc) << kModule;
    EXPECT_EQ(reportOf([&] { parseOBJ(path_); }), report) << c.title;
  }
}

TEST_F(ReadFileHook, TheBytesReadAreACopyThatLaterChangesDoNotReach) {
  // A step that does nothing, since the hook still runs; the file changes only after readFile has
  // returned.
  interference = [] {};
  const SourceText text = readFile(path_);
  // Same length, in place: bytes still tied to the file would now read as 43 times x.
  rewrite(path_, std::string(std::string(kModule).size(), 'x'), false);
  EXPECT_EQ(text.bytes, kModule);
}

TEST_F(ReadFileHook, RunningOutOfMemoryNamesTheActionAndTheFile) {
  // Thrown from the hook, this surfaces inside readFile as a failed allocation there would.
  interference = [] { throw std::bad_alloc(); };
  EXPECT_EQ(
      reportOf([&] { readFile(path_); }),
      "\nFail: resource exhausted\nAction: readFile\nReason: out of memory\nFile: " + path_ + "\n");
}

TEST(ReadFileName, ANulInTheNameIsAnInvalidArgumentShownWithoutTheByte) {
  // The length is given because a plain C string would end at the NUL: 7 bytes of nat.obj, the NUL
  // and 3 of zzz make 11.
  EXPECT_EQ(reportOf([] { readFile(std::string("nat.obj\0zzz", 11)); }),
            "\nFail: invalid argument\nAction: openFile\nReason: the file name holds a NUL byte\n"
            "File: nat.obj\\0zzz\n");
}

}  // namespace
}  // namespace objcafe::io
