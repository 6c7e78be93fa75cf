// SPDX-License-Identifier: MIT
#pragma once

#include <exception>
#include <string>

#include "objcafe/io_error.hpp"

namespace objcafe::app {

/// The report for a failure that ended a file's work: the IoError's "\nFail: " report, and
/// the same form for what else may be thrown (out of memory, a module too big to hold).
/// Call from a catch block; never throws.
std::string currentFailureReport() noexcept;

/// The command line's report for the same failures: one line, "objcafe: FILE: reason", as
/// other Unix programs write it; FILE is the file the failure names, else the standard stream,
/// else `subject`. Empty for standard output closed by its reader, which ends a pipeline's
/// writer quietly. Call from a catch block; never throws.
std::string currentFailureLine(const std::string& subject) noexcept;

/// Writes `report` to standard error after flushing standard output, so that the report
/// follows whatever was printed before it. Never throws.
void printFailureReport(const std::string& report) noexcept;

}  // namespace objcafe::app
