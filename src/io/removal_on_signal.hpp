// SPDX-License-Identifier: MIT
#pragma once

#include <signal.h>  // NOLINT(modernize-deprecated-headers): POSIX sigset_t, not in <csignal>

#include <string>
#include <string_view>

namespace objcafe::io {

/// Blocks SIGINT, SIGTERM, SIGHUP and SIGQUIT in this thread while it lives, so that a file
/// can be created and registered for removal with no signal in between; then the thread's
/// mask is as it was.
class SignalsHeld {
 public:
  SignalsHeld();
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;
  ~SignalsHeld();

 private:
  sigset_t previous_{};
};

/// While it lives, SIGINT, SIGTERM, SIGHUP or SIGQUIT first removes the file `name` in the
/// directory open as `directory`, and the signal then takes the course it would have taken
/// without (by default, ending the process with it). The handler is installed only while at
/// least one file is registered; a signal the process ignores stays ignored. Names are
/// short: at most 31 bytes. Throws IoError when too many files are registered at once.
class RemovalOnSignal {
 public:
  RemovalOnSignal(int directory, std::string_view name, const std::string& fileName);
  RemovalOnSignal(const RemovalOnSignal&) = delete;
  RemovalOnSignal& operator=(const RemovalOnSignal&) = delete;
  ~RemovalOnSignal();

 private:
  int slot_ = -1;
};

/// While it lives, the same signals first cut the file open as `fd` to the length last
/// given to `reach` (when that is not 0), so that a file being written over in place ends
/// with the new text written so far rather than with the old file's tail after it.
class TruncationOnSignal {
 public:
  TruncationOnSignal(int fd, const std::string& fileName);
  TruncationOnSignal(const TruncationOnSignal&) = delete;
  TruncationOnSignal& operator=(const TruncationOnSignal&) = delete;
  ~TruncationOnSignal();

  /// The new text now reaches `length` bytes.
  void reach(long long length);  // NOLINT(readability-make-member-function-const)

 private:
  int slot_ = -1;
};

}  // namespace objcafe::io
