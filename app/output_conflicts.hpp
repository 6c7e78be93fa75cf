// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "app/command_line.hpp"

namespace objcafe::app {

/// The usage error of a command line under which one translation would overwrite another
/// (two FILEs with one output name, such as a.obj and a.mod) or a FILE that the run also
/// reads (x.cafeobj and x.obj with --to=obj); found before anything is read or written.
std::optional<UsageError> findSharedOutputs(const Options& options);

}  // namespace objcafe::app
