// SPDX-License-Identifier: MIT
#include "io/file_replacement.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <new>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>

#include "io/pause_point.hpp"
#include "objcafe/io_error.hpp"
#include "support/temporary_directory.hpp"

namespace objcafe::io {
namespace {

namespace fs = std::filesystem;

// Files are written through replaceFile in a scratch directory, and the result is judged from
// outside by content, mode, inode and directory listing. An unchanged inode shows a write in
// place, a new one a replacement. The process-wide testHooks force a named temporary file or run
// code at a pause point, and the fixture resets them after each test. Work that may die of a
// signal, drop root or rearrange descriptors runs in a forked child, whose wait status is the only
// answer the parent gets besides the files left behind.
std::string contentsOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream truncates an existing file and keeps its inode, mode and links, so tests can set
// those first and refill the file later. It is closed at the end of the statement, before the
// caller looks.
void store(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

struct stat statusOf(const fs::path& path) {
  struct stat status {};
  // stat follows symbolic links, so a link gives the status of the file it leads to. A failed call
  // is recorded and the zeroed structure returned.
  EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
  return status;
}

// Two blocks, so that a pause after the first finds the text half written.
const std::string kText = std::string(300'000, 'a') + std::string(300'000, 'b');

// The name is a std::string and not a C string, so that one holding a NUL byte reaches replaceFile
// whole.
void writeText(const std::string& fileName) {
  replaceFile(fileName, [](TextBuffer& out) {
    out.putRendered(std::string_view(kText).substr(0, 300'000));
    out.putRendered(std::string_view(kText).substr(300'000));
  });
}

/// Runs `work` in a child process, as the user nobody when `unprivileged` and the test runs
/// as root; gives the wait status. Core dumps are off, for SIGQUIT.
int inChild(const std::function<bool()>& work, bool unprivileged = false) {
  // The child works on a copy of memory: hooks it sets do not reach the parent, and neither do
  // failed expectations. It leaves through _exit, so the fixture is not destroyed a second time
  // from the child.
  const pid_t child = ::fork();
  if (child == 0) {
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    // The group is changed first, since after setuid the process may no longer change it. Exit
    // code 2 tells this failure from work that returned false, which gives 1.
    if (unprivileged && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
      ::_exit(2);
    }
    ::_exit(work() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // The raw status is returned because some callers ask which signal ended the child and others
  // whether it exited with zero.
  return status;
}

// The exit code means something only after a normal exit, so that is tested first.
bool succeeds(int waitStatus) {
  return WIFEXITED(waitStatus) && WEXITSTATUS(waitStatus) == 0;
}

class Replacement : public ::testing::Test {
 protected:
  // This runs even when a fatal assertion has left the test early. Hooks left set would act on the
  // next test, and a directory left at 0555 would not let its owner remove the files in it.
  void TearDown() override {
    testHooks = TestHooks{};
    fs::permissions(dir_, fs::perms::owner_all);
  }

  // Only direct children are listed, links by their own name even when they lead nowhere. A set
  // makes comparisons independent of the order in which the system lists them.
  std::set<std::string> entries() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  // The failure must name the file and the step, and leave the directory as it was.
  void expectFailure(const std::function<void()>& write, const std::string& expected) {
    // Taken before the write, so that a stray temporary file or a newly made target shows up as a
    // difference. Contents are not compared here; callers check the old text themselves.
    const std::set<std::string> before = entries();
    try {
      write();
      // This does not return, so the directory is still compared below.
      ADD_FAILURE() << "no IoError, expected " << expected;
    } catch (const IoError& failure) {
      EXPECT_EQ(renderIoFailure(failure), expected);
    }
    EXPECT_EQ(entries(), before);
  }

  // Declared before dir_, which is a reference to this object's path; members are initialized in
  // order of declaration.
  testing::TemporaryDirectory scratch_;
  const fs::path& dir_ = scratch_.path();
};

TEST_F(Replacement, NewFileHoldsTheTextWithTheUsualMode) {
  // Both ways of making the temporary file must give the same result.
  for (const bool named : {false, true}) {
    testHooks.namedTemporaryOnly = named;
    // The mask can be read only by setting it, so it is set to 0 and put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const fs::path target = dir_ / "nat.cafeobj";
    // Without this the second round would replace the first round's file instead of making a new
    // one.
    fs::remove(target);
    writeText(target);
    EXPECT_EQ(contentsOf(target), kText);
    // With a mask of 022, for example, this is 0644. The 07777 drops the file type bits from
    // st_mode.
    EXPECT_EQ(statusOf(target).st_mode & 07777, 0666 & ~mask);
    EXPECT_EQ(entries(), std::set<std::string>{"nat.cafeobj"});
  }
}

TEST_F(Replacement, ReplacesAnExistingFileCompletelyKeepingItsMode) {
  const fs::path target = dir_ / "nat.obj";
  // Longer than the 600,000 bytes of the new text, so a tail of old text would be noticed.
  store(target, std::string(1'000'000, 'x'));
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
  // Read before the write; a different number afterwards means that a new file took over the name.
  const ino_t oldInode = statusOf(target).st_ino;
  writeText(target);
  EXPECT_EQ(contentsOf(target), kText);
  EXPECT_EQ(statusOf(target).st_mode & 07777, 0640);
  EXPECT_NE(statusOf(target).st_ino, oldInode) << "replaced, not written over";
  EXPECT_EQ(entries(), std::set<std::string>{"nat.obj"});
}

TEST_F(Replacement, LinksAreWrittenThroughDanglingOnesIncluded) {
  store(dir_ / "real.cafeobj", "old");
  fs::create_symlink("real.cafeobj", dir_ / "live.cafeobj");
  writeText(dir_ / "live.cafeobj");
  EXPECT_TRUE(fs::is_symlink(dir_ / "live.cafeobj"));
  EXPECT_EQ(contentsOf(dir_ / "real.cafeobj"), kText);

  // A chain whose last link is relative to its own directory and names no file yet.
  fs::create_directory(dir_ / "sub");
  // The target is relative to "sub". If it were resolved against the directory of the outer link,
  // the file would appear beside outer.cafeobj and the last check would fail.
  fs::create_symlink("made.cafeobj", dir_ / "sub" / "inner");
  fs::create_symlink("sub/inner", dir_ / "outer.cafeobj");
  writeText(dir_ / "outer.cafeobj");
  EXPECT_TRUE(fs::is_symlink(dir_ / "outer.cafeobj"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "sub" / "inner"));
  EXPECT_EQ(contentsOf(dir_ / "sub" / "made.cafeobj"), kText);
}

// The file a dangling link leads to is new: a failure leaves it as unmade as any new file.
TEST_F(Replacement, AFailureLeavesNoFileWhereADanglingLinkLeads) {
  fs::create_symlink("made.cafeobj", dir_ / "link.cafeobj");
  // The callback's own exception must come out with its type unchanged, not turned into an
  // IoError. A block of text is put first, so that the failure comes after output has begun.
  EXPECT_THROW(replaceFile(dir_ / "link.cafeobj",
                           [](TextBuffer& out) {
                             out.putRendered(std::string(300'000, 'a'));
                             throw std::invalid_argument("x");
                           }),
               std::invalid_argument);
  EXPECT_EQ(entries(), std::set<std::string>{"link.cafeobj"});
}

TEST_F(Replacement, APipeIsWrittenToNotReplaced) {
  const fs::path pipe = dir_ / "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  std::string received;
  // Opening a FIFO for writing waits for a reader, and the text is larger than a pipe holds, so
  // the reading has to go on in another thread. The received text is looked at only after the
  // join.
  std::thread reader([&] { received = contentsOf(pipe); });
  writeText(pipe);
  reader.join();
  EXPECT_EQ(received, kText);
  EXPECT_TRUE(fs::is_fifo(pipe));
}

TEST_F(Replacement, AHardLinkedFileIsWrittenInPlaceForBothNames) {
  const fs::path target = dir_ / "a.cafeobj";
  // The old text is longer than the new one, so an in-place write must also shorten the file.
  store(target, std::string(1'000'000, 'x'));
  fs::create_hard_link(target, dir_ / "b.cafeobj");
  // Replacing the file would give the new text to one name and leave the other with the old. The
  // inode must therefore stay the same.
  const ino_t inode = statusOf(target).st_ino;
  writeText(target);
  EXPECT_EQ(contentsOf(target), kText);
  EXPECT_EQ(contentsOf(dir_ / "b.cafeobj"), kText);
  EXPECT_EQ(statusOf(target).st_ino, inode);

  // Written in place, a rendering error before the first block keeps the old text.
  store(target, "old");
  // The callback throws before putting anything, so the existing file must not have been emptied
  // by then.
  EXPECT_THROW(replaceFile(target, [](TextBuffer&) { throw std::invalid_argument("x"); }),
               std::invalid_argument);
  EXPECT_EQ(contentsOf(dir_ / "b.cafeobj"), "old");
}

TEST_F(Replacement, TheSuperuserKeepsTheOwnerAndGroupOfAnotherUsersFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a file to another user";
  const fs::path target = dir_ / "theirs.cafeobj";
  store(target, "old");
  ASSERT_EQ(::chown(target.c_str(), 65534, 65534), 0);
  // Group and others differ from what a usual mask would give, so a mode that was not copied is
  // noticed.
  ASSERT_EQ(::chmod(target.c_str(), 0604), 0);
  writeText(target);
  const struct stat status = statusOf(target);
  EXPECT_EQ(contentsOf(target), kText);
  EXPECT_EQ(status.st_uid, 65534u);
  EXPECT_EQ(status.st_gid, 65534u);
  EXPECT_EQ(status.st_mode & 07777, 0604);
}

// A user other than the owner may write the file but could not give a new file its owner,
// or may not create files in the directory: the file is written in place.
TEST_F(Replacement, AWritableFileThatCannotBeReplacedIsWrittenInPlace) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  // In 0777 the user can create a file but not give it to root. In 01777 the sticky bit also
  // forbids renaming over another user's file. In 0555 nothing can be created.
  for (const mode_t directoryMode : {0777, 01777, 0555}) {
    const fs::path target = dir_ / "root.cafeobj";
    ASSERT_EQ(::chmod(dir_.c_str(), 0700), 0);
    store(target, "old");
    // The mask usually takes write permission from others, and the child needs it to write the
    // file in place.
    ASSERT_EQ(::chmod(target.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(dir_.c_str(), directoryMode), 0);
    EXPECT_TRUE(succeeds(inChild(
        [&] {
          writeText(target);
          return true;
        },
        true)))
        << std::oct << directoryMode;
    EXPECT_EQ(contentsOf(target), kText) << std::oct << directoryMode;
    // A replacement made by the child would belong to the user nobody, so owner 0 shows that the
    // original file was kept.
    EXPECT_EQ(statusOf(target).st_uid, 0u);
    EXPECT_EQ(entries(), std::set<std::string>{"root.cafeobj"});
  }
}

TEST_F(Replacement, EveryNameTheSystemAllowsIsWritten) {
  // The longest last component, and paths of the longest length with short components.
  std::vector<fs::path> names = {dir_ / std::string(NAME_MAX, 'n')};
  for (const std::size_t componentLength : {1, 8, 20}) {
    std::string path = dir_.string();
    // PATH_MAX counts the final NUL, and a slash separates the last component. With 4096 and a
    // component of 8, the directory takes 4086 bytes and the whole path 4095.
    const std::size_t directoryLength = PATH_MAX - 1 - 1 - componentLength;
    while (path.size() < directoryLength) {
      const std::size_t rest = directoryLength - path.size();
      // A full step adds 201 bytes and is taken only if at least 2 remain, enough for a slash and
      // one letter. With 202 left, a full step would leave a single byte, so the last component
      // gets 201 letters and fills the length exactly.
      path += '/' + std::string(rest >= 203 ? 200 : rest - 1, 'd');
    }
    fs::create_directories(path);
    names.emplace_back(path + '/' + std::string(componentLength, 'c'));
    ASSERT_EQ(names.back().string().size(), std::size_t{PATH_MAX - 1});
  }
  for (const bool named : {false, true}) {
    testHooks.namedTemporaryOnly = named;
    for (const fs::path& name : names) {
      store(name, "old");
      writeText(name);
      EXPECT_EQ(contentsOf(name), kText) << name.string().size();
      // Leftovers would lie beside the target. Directories are let through because the scratch
      // directory also holds the top of the long paths.
      for (const auto& entry : fs::directory_iterator(name.parent_path())) {
        EXPECT_TRUE(entry.path() == name || entry.is_directory()) << entry.path();
      }
    }
  }
}

TEST_F(Replacement, FailuresLeaveNoTraceAndNameTheFile) {
  fs::create_directory(dir_ / "sub");
  // The link's target lies in a directory that does not exist, so the file cannot be made. The
  // report must name the link as given, not the path it leads to.
  fs::create_symlink("none/x.cafeobj", dir_ / "nowhere.cafeobj");
  const std::string d = dir_.string() + "/";
  // Each report is compared whole, line breaks included. The length given with "x\0y" keeps the
  // text after the NUL, which the report shows as a backslash and a zero.
  const struct {
    std::string name;
    std::string report;
  } cases[] = {
      {d + "sub",
       "\nFail: is a directory\nAction: openFile\nReason: Is a directory\nFile: " + d + "sub\n"},
      {d + "none/x.cafeobj",
       "\nFail: does not exist\nAction: openFile\nReason: No such file or directory\nFile: " + d
           + "none/x.cafeobj\n"},
      {d + "nowhere.cafeobj",
       "\nFail: does not exist\nAction: openFile\nReason: No such file or directory\nFile: " + d
           + "nowhere.cafeobj\n"},
      {"", "\nFail: does not exist\nAction: openFile\nReason: No such file or directory\nFile: \n"},
      {d + std::string("x\0y", 3),
       "\nFail: invalid argument\nAction: openFile\nReason: the file name holds a NUL byte\nFile: "
           + d + "x\\0y\n"},
  };
  for (const auto& c : cases) expectFailure([&] { writeText(c.name); }, c.report);
}

TEST_F(Replacement, RunningOutOfMemoryIsReportedAndTheOldFileKept) {
  const fs::path target = dir_ / "m.cafeobj";
  store(target, "old");
  expectFailure(
      [&] {
        // Unlike other exceptions from the callback, bad_alloc becomes an IoError. Its action is
        // writeFile, since the file had been opened by then.
        replaceFile(target, [](TextBuffer& out) {
          out.putRendered("partial");
          throw std::bad_alloc();
        });
      },
      "\nFail: resource exhausted\nAction: writeFile\nReason: out of memory\nFile: "
          + target.string() + "\n");
  EXPECT_EQ(contentsOf(target), "old");
}

TEST_F(Replacement, AFileThatOutgrowsTheLimitIsReportedAndTheOldOneKept) {
  const fs::path target = dir_ / "big.cafeobj";
  store(target, "old");
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default this signal ends the process. Ignored, it lets the write fail with an error that
  // can be reported.
  const auto savedSignal = ::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Only the soft limit is lowered; it can be raised again without privilege, which a lowered hard
  // limit could not. The text of 600,000 bytes passes 4096 early.
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  expectFailure([&] { writeText(target); },
                "\nFail: resource exhausted\nAction: writeFile\nReason: File too large\nFile: "
                    + target.string() + "\n");
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, savedSignal);
  EXPECT_EQ(contentsOf(target), "old");
}

// The signal arrives at a chosen point of the write; the child dies of it as it would
// have without the translator's handler, and the directory is as before.
int chosenSignal = 0;
// The hook lambda captures nothing, so it reads the signal and the point from these two globals,
// which the child receives in its copy of memory.
PausePoint chosenPoint{};

TEST_F(Replacement, NoTemporaryFileSurvivesACatchableSignal) {
  const fs::path target = dir_ / "nat.cafeobj";
  // The two pause points are crossed with the two kinds of temporary file, since each pairing may
  // leave something different on disk when the signal comes.
  const struct {
    PausePoint point;
    bool named;
  } moments[] = {
      {PausePoint::BlockWritten, true},
      {PausePoint::BlockWritten, false},
      {PausePoint::TemporaryNamed, true},
      {PausePoint::TemporaryNamed, false},
  };
  for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    for (const auto& moment : moments) {
      // Each round starts from the old text, so a file replaced in an earlier round cannot hide or
      // cause a failure in this one.
      store(target, "old");
      chosenSignal = signalNumber;
      chosenPoint = moment.point;
      const int status = inChild([&] {
        testHooks.pause = [](PausePoint point) {
          if (point == chosenPoint) ::raise(chosenSignal);
        };
        testHooks.namedTemporaryOnly = moment.named;
        writeText(target);
        // Reached only if the signal did not end the child. The exit is then a normal one, which
        // the check for death by signal rejects.
        return true;
      });
      const std::string where =
          std::string(strsignal(signalNumber)) + " at point "
          + std::to_string(static_cast<int>(moment.point))
          + (moment.named ? ", named" : ", unnamed");
      // The child must die of the signal itself; a handler that tidied up and then called exit
      // would not pass.
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signalNumber) << where;
      EXPECT_EQ(entries(), std::set<std::string>{"nat.cafeobj"}) << where;
      EXPECT_EQ(contentsOf(target), "old") << where;
    }
  }
}

TEST_F(Replacement, SignalsAreLeftAsTheyWereOnceTheFileIsReplaced) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction saved {};
  ASSERT_EQ(::sigaction(SIGHUP, &ignore, &saved), 0);
  // The named file exists for longer during the write, which is when handlers may be in place.
  testHooks.namedTemporaryOnly = true;
  testHooks.pause = [](PausePoint point) {
    // An ignored signal stays ignored while the temporary file exists.
    if (point == PausePoint::TemporaryNamed) ::raise(SIGHUP);
  };
  writeText(dir_ / "nat.cafeobj");
  EXPECT_EQ(contentsOf(dir_ / "nat.cafeobj"), kText);
  // SIGHUP was ignored before the write and must be so again, while the other three must be back
  // at their default action. A null action only asks for the current one.
  for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    struct sigaction now {};
    ASSERT_EQ(::sigaction(signalNumber, nullptr, &now), 0);
    EXPECT_EQ(now.sa_handler, signalNumber == SIGHUP ? SIG_IGN : SIG_DFL) << signalNumber;
  }
  ::sigaction(SIGHUP, &saved, nullptr);
}

// What the shell arranged for a descriptor is what the output gets: an append stays an
// append, and the file it points to is never replaced.
TEST_F(Replacement, AnOutputNamingAnOpenDescriptorIsWrittenThroughIt) {
  const fs::path log = dir_ / "log";
  fs::create_symlink("/dev/stdout", dir_ / "to-stdout");
  // The cases reach a descriptor by its usual name, through /proc, through a link of the test's
  // own, and by a number beyond the standard three.
  const struct {
    std::string name;
    int descriptor;
  } cases[] = {
      {"/dev/stdout", STDOUT_FILENO},
      {"/dev/stderr", STDERR_FILENO},
      {"/proc/self/fd/1", STDOUT_FILENO},
      {(dir_ / "to-stdout").string(), STDOUT_FILENO},
      {"/dev/fd/7", 7},
  };
  for (const auto& c : cases) {
    store(log, "KEEP\n");
    const ino_t inode = statusOf(log).st_ino;
    // Done in a child so that the test program's own output is not redirected.
    EXPECT_TRUE(succeeds(inChild([&] {
      // Duplicates made by dup2 share the append flag. Opening the log anew by its path, without
      // that flag, would write from offset 0 over "KEEP".
      const int fd = ::open(log.c_str(), O_WRONLY | O_APPEND);
      if (fd < 0 || ::dup2(fd, c.descriptor) < 0) return false;
      writeText(c.name);
      return true;
    }))) << c.name;
    EXPECT_EQ(contentsOf(log), "KEEP\n" + kText) << c.name;
    EXPECT_EQ(statusOf(log).st_ino, inode) << c.name;
  }

  // A pipe behind standard output is reached too.
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  std::string received;
  // The text exceeds what a pipe holds, so the child would block forever if nobody read while it
  // wrote.
  std::thread reader([&] {
    std::array<char, 65536> block{};
    // read gives 0 only when no write end is open any more. The parent therefore closes its own
    // write end before joining this thread, or the join would never return.
    for (ssize_t got; (got = ::read(ends[0], block.data(), block.size())) > 0;) {
      received.append(block.data(), static_cast<std::size_t>(got));
    }
  });
  EXPECT_TRUE(succeeds(inChild([&] {
    ::close(ends[0]);
    if (::dup2(ends[1], STDOUT_FILENO) < 0) return false;
    ::close(ends[1]);
    writeText("/dev/stdout");
    return true;
  })));
  ::close(ends[1]);
  reader.join();
  ::close(ends[0]);
  EXPECT_EQ(received, kText);
}

TEST_F(Replacement, ALinkPlantedByAnotherUserInASharedStickyDirectoryIsNotFollowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to plant another user's link";
  const fs::path shared = dir_ / "shared";
  fs::create_directory(shared);
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  const fs::path secret = dir_ / "secret.txt";
  // Root could write this file without trouble, so a refusal can come only from the way the link
  // is treated.
  store(secret, "secret");
  const fs::path link = shared / "spec.cafeobj";
  fs::create_symlink(secret, link);
  // lchown changes the link itself; chown would follow it and give away the secret file.
  ASSERT_EQ(::lchown(link.c_str(), 65534, 65534), 0);
  expectFailure([&] { writeText(link); },
                "\nFail: permission denied\nAction: openFile\nReason: Permission denied\nFile: "
                    + link.string() + "\n");
  EXPECT_EQ(contentsOf(secret), "secret");

  // The directory's owner may plant links there, and so may the user who follows them.
  ASSERT_EQ(::lchown(link.c_str(), 0, 0), 0);
  // The link now belongs to root, who is both the owner of the directory and the one writing, so
  // it is followed and the file behind it gets the text.
  writeText(link);
  EXPECT_EQ(contentsOf(secret), kText);
}

TEST_F(Replacement, AReplacementKeepsTheAccessControlListAndExtendedAttributes) {
  const fs::path target = dir_ / "acl.cafeobj";
  store(target, "old");
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
  // user::rw- user:65534:rw- group::r-- mask::rw- other::---, as the kernel stores it.
  struct Entry {
    // The structure is handed to the kernel byte for byte: two 16-bit fields and a 32-bit id make
    // 8 bytes, and five entries after the 4-byte version make 44. The assertion below guards
    // against padding.
    std::uint16_t tag, permissions;
    std::uint32_t id;
  };
  struct Acl {
    std::uint32_t version = 2;
    std::array<Entry, 5> entries{
        {{0x01, 6, ~0u}, {0x02, 6, 65534}, {0x04, 4, ~0u}, {0x10, 6, ~0u}, {0x20, 0, ~0u}}};
  } acl;
  static_assert(sizeof(Acl) == 4 + 5 * 8);
  ASSERT_EQ(::setxattr(target.c_str(), "system.posix_acl_access", &acl, sizeof acl, 0), 0);
  ASSERT_EQ(::setxattr(target.c_str(), "user.origin", "nat", 3, 0), 0);
  // Read after the list is set, because setting it changes the mode: the group bits now show the
  // mask, so 0640 has become 0660.
  const mode_t mode = statusOf(target).st_mode & 07777;
  writeText(target);
  EXPECT_EQ(contentsOf(target), kText);
  EXPECT_EQ(statusOf(target).st_mode & 07777, mode) << "the mask stays the group's bits";
  // A default Acl already equals the one stored, so the returned size is what shows that the
  // attribute was really read.
  Acl kept{};
  EXPECT_EQ(::getxattr(target.c_str(), "system.posix_acl_access", &kept, sizeof kept),
            static_cast<ssize_t>(sizeof kept));
  EXPECT_EQ(std::memcmp(&kept, &acl, sizeof acl), 0);
  // The stored value has three bytes and no final NUL. The zeroed array supplies it, so the text
  // can be read as a C string below.
  std::array<char, 8> origin{};
  EXPECT_EQ(::getxattr(target.c_str(), "user.origin", origin.data(), origin.size()), 3);
  EXPECT_EQ(std::string(origin.data()), "nat");
}

// Written in place (a second hard link), the file cut by a signal holds only new text.
TEST_F(Replacement, AnInPlaceWriteCutByASignalEndsWithWhatWasWritten) {
  const fs::path target = dir_ / "linked.cafeobj";
  // The old text differs from the new in every byte and is longer, so any remainder of it would
  // break the prefix check below.
  store(target, std::string(1'000'000, 'x'));
  fs::create_hard_link(target, dir_ / "other.cafeobj");
  const int status = inChild([&] {
    testHooks.pause = [](PausePoint point) {
      if (point == PausePoint::BlockWritten) ::raise(SIGTERM);
    };
    writeText(target);
    return true;
  });
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
  const std::string left = contentsOf(target);
  // An empty file would pass the prefix check without proving anything. The exact length is left
  // open, as it depends on how much had been written when the signal came.
  EXPECT_FALSE(left.empty());
  EXPECT_EQ(left, kText.substr(0, left.size()));
}

TEST_F(Replacement, OneCharacterNamesDoNotShareTheirTemporaryFiles) {
  // Set before the threads start, so they only read the hook.
  testHooks.namedTemporaryOnly = true;
  std::vector<std::thread> writers;
  for (const char name : std::string("abcdefgh")) {
    // The name is captured by value because the loop variable changes while the thread runs. Names
    // of one letter leave little to tell the temporary names apart, and the files are written at
    // the same time in one directory.
    writers.emplace_back([&, name] { writeText(dir_ / std::string(1, name)); });
  }
  for (std::thread& writer : writers) writer.join();
  // Exactly the eight targets: a shared temporary file could leave one target missing or, in the
  // check below, holding the wrong text.
  EXPECT_EQ(entries(), (std::set<std::string>{"a", "b", "c", "d", "e", "f", "g", "h"}));
  for (const char name : std::string("abcdefgh")) {
    EXPECT_EQ(contentsOf(dir_ / std::string(1, name)), kText);
  }
}

}  // namespace
}  // namespace objcafe::io
