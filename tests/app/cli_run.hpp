// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "support/temporary_directory.hpp"

namespace objcafe::testing {

/// What one run of the console program left behind.
struct CliRun {
  std::string out;
  std::string err;
  /// The exit status, or -1 when the process ended by a signal.
  int exitStatus = -1;
  /// The signal that ended the process, 0 when it exited.
  int signal = 0;
};

/// Runs the console program in `workDir` with `input` as its whole standard input.
/// `fileSizeLimit` caps the size of files the program may write.
CliRun runCli(const std::filesystem::path& workDir, const std::string& input,
              std::optional<rlim_t> fileSizeLimit = std::nullopt);

/// Runs the program with `arguments` after its name, otherwise as runCli.
CliRun runCliWith(const std::filesystem::path& workDir, const std::vector<std::string>& arguments,
                  const std::string& input = "");

/// Every entry below `root`, by relative path: a regular file maps to its content,
/// a directory to "<dir>", a symbolic link to "<link to TARGET>".
std::map<std::string, std::string> snapshot(const std::filesystem::path& root);

std::string readWholeFile(const std::filesystem::path& path);
void writeWholeFile(const std::filesystem::path& path, const std::string& content);

}  // namespace objcafe::testing
