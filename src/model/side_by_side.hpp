// SPDX-License-Identifier: MIT
#pragma once

#include <future>
#include <new>
#include <system_error>
#include <thread>

namespace objcafe {

/// Runs `lower()` on this thread and `upper()` on a second one, or both here, lower first,
/// when there is no second thread to be had; returns once both have run. An exception from
/// `lower` passes through before one from `upper`.
template <class Lower, class Upper>
void runSideBySide(Lower&& lower, Upper&& upper) {
  std::future<void> aside;
  if (std::thread::hardware_concurrency() >= 2) {
    try {
      aside = std::async(std::launch::async, upper);
    } catch (const std::system_error&) {
    } catch (const std::bad_alloc&) {
    }
  }
  lower();
  if (aside.valid()) {
    aside.get();
  } else {
    upper();
  }
}

}  // namespace objcafe
