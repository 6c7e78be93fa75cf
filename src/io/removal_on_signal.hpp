// SPDX-License-Identifier: MIT
#pragma once

#include <signal.h>  // NOLINT(modernize-deprecated-headers): POSIX sigset_t, not in <csignal>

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
/// short: at most 15 bytes. Throws IoError when too many files are registered at once.
class RemovalOnSignal {
 public:
  RemovalOnSignal(int directory, std::string_view name, const std::string& fileName);
  RemovalOnSignal(const RemovalOnSignal&) = delete;
  RemovalOnSignal& operator=(const RemovalOnSignal&) = delete;
  ~RemovalOnSignal();

 private:
  int slot_ = -1;
};

}  // namespace objcafe::io
