// SPDX-License-Identifier: MIT
#include "io/temporary_name.hpp"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string_view>

namespace objcafe::io {

// Steps a counter shared by all threads, seeded from the clock and the process id, mixes the
// result and spells it in letters and digits after the prefix.
std::string temporaryName() {
  static std::atomic<std::uint64_t> state{
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())
      ^ (static_cast<std::uint64_t>(::getpid()) << 32)};
  // splitmix64: a fresh, well-mixed value per call
  std::uint64_t z = state.fetch_add(0x9E3779B97F4A7C15u) + 0x9E3779B97F4A7C15u;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  z ^= z >> 31;
  static constexpr std::string_view kAlphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  constexpr std::size_t kRandomLetters = 12;
  std::string name(kTemporaryPrefix);
  // Writes z in base 62, lowest digit first; 62^12 exceeds 2^64, so different values give
  // different names.
  for (std::size_t i = 0; i < kRandomLetters; ++i) {
    name.push_back(kAlphabet[z % kAlphabet.size()]);
    z /= kAlphabet.size();
  }
  return name;
}

}  // namespace objcafe::io
