// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>

#include "objcafe/io_error.hpp"
#include "objcafe/writers.hpp"
#include "writers/nat_example.hpp"

namespace objcafe {
namespace {

namespace fs = std::filesystem;

std::string contentsOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void store(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

mode_t modeOf(const fs::path& path) {
  struct stat status {};
  EXPECT_EQ(::stat(path.c_str(), &status), 0);
  return status.st_mode & 07777;
}

class ModuleFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "objcafe-writers-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    fs::permissions(dir_, fs::perms::owner_all);
    fs::remove_all(dir_);
  }

  std::set<std::string> entries() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  // The failure must name the file and the step, and leave the directory as it was.
  void expectFailure(const std::function<void()>& write, const std::string& kind,
                     const std::string& action, int error, const std::string& file) {
    const std::set<std::string> before = entries();
    try {
      write();
      ADD_FAILURE() << "no IoError";
    } catch (const IoError& failure) {
      EXPECT_EQ(failure.kind(), kind);
      EXPECT_EQ(failure.action(), action);
      EXPECT_EQ(failure.handle(), "");
      EXPECT_EQ(failure.reason(), std::strerror(error));
      EXPECT_EQ(failure.file(), file);
    }
    EXPECT_EQ(entries(), before);
  }

  fs::path dir_;
  const OBJProgram nat_ = testing::natExample();
};

TEST_F(ModuleFile, NewFileHoldsTheTextWithTheUsualMode) {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  const fs::path target = dir_ / "nat.cafeobj";
  writeCafeOBJ(target, nat_);
  EXPECT_EQ(contentsOf(target), strCafeOBJ(nat_));
  EXPECT_EQ(modeOf(target), 0666 & ~mask);
  EXPECT_EQ(entries(), std::set<std::string>{"nat.cafeobj"});
}

TEST_F(ModuleFile, ReplacesAnExistingFileCompletelyKeepingItsMode) {
  const fs::path target = dir_ / "nat.obj";
  store(target, std::string(100'000, 'x'));
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
  writeOBJ(target, nat_);
  EXPECT_EQ(contentsOf(target), strOBJ(nat_));
  EXPECT_EQ(modeOf(target), 0640);
  EXPECT_EQ(entries(), std::set<std::string>{"nat.obj"});
}

TEST_F(ModuleFile, WritingThroughALinkKeepsTheLink) {
  store(dir_ / "real.cafeobj", "old");
  fs::create_symlink("real.cafeobj", dir_ / "link.cafeobj");
  writeCafeOBJ(dir_ / "link.cafeobj", nat_);
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.cafeobj"));
  EXPECT_EQ(contentsOf(dir_ / "real.cafeobj"), strCafeOBJ(nat_));
}

TEST_F(ModuleFile, APipeIsWrittenToNotReplaced) {
  const fs::path pipe = dir_ / "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  std::string received;
  std::thread reader([&] { received = contentsOf(pipe); });
  writeCafeOBJ(pipe, nat_);
  reader.join();
  EXPECT_EQ(received, strCafeOBJ(nat_));
  EXPECT_TRUE(fs::is_fifo(pipe));
}

TEST_F(ModuleFile, FailuresLeaveNoTraceAndNameTheFile) {
  fs::create_directory(dir_ / "sub");
  const std::string directory = dir_ / "sub";
  expectFailure(
      [&] { writeCafeOBJ(directory, nat_); }, "is a directory", "openFile", EISDIR, directory);
  const std::string missing = dir_ / "none" / "x.cafeobj";
  expectFailure([&] { writeOBJ(missing, nat_); }, "does not exist", "openFile", ENOENT, missing);
  expectFailure([&] { writeCafeOBJ("", nat_); }, "does not exist", "openFile", ENOENT, "");
}

TEST_F(ModuleFile, AFileThatOutgrowsTheLimitIsReportedAndTheOldOneKept) {
  const fs::path target = dir_ / "big.cafeobj";
  store(target, "old");
  const OBJProgram big =
      Obj("BIG", std::vector<std::string>(10'000, "Nat"), {}, {}, EquationList());
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto savedSignal = ::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  expectFailure(
      [&] { writeCafeOBJ(target, big); }, "resource exhausted", "writeFile", EFBIG, target);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, savedSignal);
  EXPECT_EQ(contentsOf(target), "old");
}

TEST_F(ModuleFile, ARenderingErrorKeepsTheOldFile) {
  const fs::path target = dir_ / "m.cafeobj";
  store(target, "old");
  const OBJProgram broken = Obj("M", {}, {Op("f", false, {}, {})}, {}, EquationList());
  EXPECT_THROW(writeCafeOBJ(target, broken), std::invalid_argument);
  EXPECT_EQ(contentsOf(target), "old");
  EXPECT_EQ(entries(), std::set<std::string>{"m.cafeobj"});
}

// Runs `check` in a child process without privileges (root would be allowed anything);
// true when it returned true.
bool unprivileged(const std::function<bool()>& check) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
    ::_exit(check() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(ModuleFile, ADirectoryWithoutWritePermissionKeepsItsFile) {
  const fs::path target = dir_ / "nat.cafeobj";
  store(target, "old");
  ASSERT_EQ(::chmod(target.c_str(), 0666), 0);
  ASSERT_EQ(::chmod(dir_.c_str(), 0555), 0);
  EXPECT_TRUE(unprivileged([&] {
    try {
      writeCafeOBJ(target, nat_);
    } catch (const IoError& failure) {
      return failure.kind() == "permission denied" && failure.action() == "openFile"
             && failure.file() == target.string();
    }
    return false;
  }));
  EXPECT_EQ(contentsOf(target), "old");
  EXPECT_EQ(entries(), std::set<std::string>{"nat.cafeobj"});
}

}  // namespace
}  // namespace objcafe
