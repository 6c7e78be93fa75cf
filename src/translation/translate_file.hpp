// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "objcafe/engine/failure.hpp"
#include "objcafe/warning.hpp"

namespace objcafe::translation {

/// translateFile, calling `afterReading` once the module is read, before the file is
/// checked for a change: where tests change the file during the run.
std::optional<engine::ParseFailure> translateFile(
    const std::string& inputName, const std::string& outputName, std::vector<Warning>* warnings,
    const std::function<void()>& afterReading, std::atomic<std::uint64_t>* bytesRead = nullptr);

}  // namespace objcafe::translation
