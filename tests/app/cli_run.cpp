// SPDX-License-Identifier: MIT
#include "app/cli_run.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace objcafe::testing {
namespace fs = std::filesystem;

// Runs the console program as a child process and captures what it prints and how it ends. runCli
// and runCliWith both go through runProgram, which puts the input in a file, forks, redirects the
// three standard streams and executes the program, then drains both output pipes before it waits
// for the child. The file helpers set up a test's directory and, with snapshot, record its
// contents for comparison before and after a run.
std::string readWholeFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream content;
  // An empty file makes this insertion set failbit on content, but str() still returns the empty
  // string.
  content << in.rdbuf();
  return content.str();
}

void writeWholeFile(const fs::path& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
  // Flushing before the check brings out write errors that the destructor would swallow.
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

std::map<std::string, std::string> snapshot(const fs::path& root) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    std::string name = fs::relative(entry.path(), root).generic_string();
    // Links are tested first because is_directory follows them: a link to a directory would
    // otherwise be recorded as one.
    if (entry.is_symlink()) {
      entries[name] = "<link to " + fs::read_symlink(entry.path()).string() + ">";
    } else if (entry.is_directory()) {
      entries[name] = "<dir>";
    } else {
      entries[name] = readWholeFile(entry.path());
    }
  }
  return entries;
}

namespace {

/// Reads both pipes to their ends, whichever the child fills first, so neither can block it.
void drain(int outPipe, int errPipe, std::string& out, std::string& err) {
  pollfd fds[2] = {{outPipe, POLLIN, 0}, {errPipe, POLLIN, 0}};
  std::string* sinks[2] = {&out, &err};
  int open = 2;
  char buffer[4096];
  while (open > 0) {
    // The timeout of -1 waits until a pipe has data or is closed.
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      throw std::system_error(errno, std::generic_category(), "poll");
    }
    for (int i = 0; i < 2; ++i) {
      // Any event leads to a read, not just POLLIN: a closed pipe may report only POLLHUP, and the
      // read then returns 0.
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
      if (got > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        ::close(fds[i].fd);
        // poll ignores negative descriptors, so a finished pipe no longer wakes the loop.
        fds[i].fd = -1;
        --open;
      }
    }
  }
}

}  // namespace

namespace {

CliRun runProgram(const fs::path& workDir, const std::vector<std::string>& arguments,
                  const std::string& input, std::optional<rlim_t> fileSizeLimit) {
  // Standard input comes from a file outside the working directory, so the snapshot of that
  // directory shows only what the program itself created. The outputs go through pipes,
  // which a file-size limit does not touch.
  TemporaryDirectory streams;
  const fs::path inPath = streams.path() / "stdin";
  writeWholeFile(inPath, input);
  int outPipe[2];
  int errPipe[2];
  // O_CLOEXEC closes the child's original pipe ends at exec, while the copies dup2 makes on 1 and
  // 2 stay open.
  if (::pipe2(outPipe, O_CLOEXEC) != 0 || ::pipe2(errPipe, O_CLOEXEC) != 0) {
    throw std::system_error(errno, std::generic_category(), "pipe");
  }

  // Built before the fork: the child only calls what is safe there.
  std::vector<char*> argv{const_cast<char*>("objcafe")};
  // The pointers refer to the caller's strings, which must stay unchanged until the exec.
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  pid_t child = ::fork();
  if (child < 0) throw std::system_error(errno, std::generic_category(), "fork");
  if (child == 0) {
    int in = ::open(inPath.c_str(), O_RDONLY);
    // The directory is changed last, after the input file has been opened. A failed step leaves
    // through _exit, which skips the exit handlers and buffered output inherited from the test
    // process.
    if (in < 0 || ::dup2(in, 0) < 0 || ::dup2(outPipe[1], 1) < 0 || ::dup2(errPipe[1], 2) < 0
        || ::chdir(workDir.c_str()) != 0) {
      ::_exit(126);
    }
    // Set in the child after the fork, so the test process keeps its own limit.
    if (fileSizeLimit) {
      rlimit limit{*fileSizeLimit, *fileSizeLimit};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
    }
    ::execv(OBJCAFE_CLI_PATH, argv.data());
    ::_exit(127);
  }

  ::close(outPipe[1]);
  ::close(errPipe[1]);
  CliRun run;
  // Draining comes before waitpid, since a child blocked on a full pipe would not end. It finishes
  // only because the parent has closed its write ends above.
  drain(outPipe[0], errPipe[0], run.out, run.err);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) throw std::system_error(errno, std::generic_category(), "waitpid");
  }
  // Only one of these two applies; the other member keeps its default of -1 or 0. Status 126 means
  // the set-up failed, 127 that the program could not be executed.
  if (WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
  return run;
}

}  // namespace

CliRun runCli(const fs::path& workDir, const std::string& input,
              std::optional<rlim_t> fileSizeLimit) {
  // No arguments at all starts the dialogue, which reads the file name from standard input.
  return runProgram(workDir, {}, input, fileSizeLimit);
}

CliRun runCliWith(const fs::path& workDir, const std::vector<std::string>& arguments,
                  const std::string& input) {
  return runProgram(workDir, arguments, input, std::nullopt);
}

}  // namespace objcafe::testing
