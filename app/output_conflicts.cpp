// SPDX-License-Identifier: MIT
#include "app/output_conflicts.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <tuple>
#include <variant>

#include "app/file_job.hpp"

namespace objcafe::app {
namespace {

/// What tells two names of one file apart from names of two files: the file itself where it
/// exists, else the name made absolute and plain (a./b and b are one name).
using FileKey = std::variant<std::tuple<dev_t, ino_t>, std::string>;

FileKey keyOf(const std::string& name) {
  struct stat status {};
  if (::stat(name.c_str(), &status) == 0) return std::tuple{status.st_dev, status.st_ino};
  std::error_code error;
  const std::filesystem::path path = std::filesystem::weakly_canonical(name, error);
  return error ? std::filesystem::absolute(name, error).lexically_normal().string() : path.string();
}

}  // namespace

std::optional<UsageError> findSharedOutputs(const Options& options) {
  std::map<FileKey, std::size_t> inputs;
  for (std::size_t i = 0; i < options.inputs.size(); ++i) {
    if (options.inputs[i] != "-") inputs.emplace(keyOf(options.inputs[i]), i);
  }
  // A translation written to standard output goes into the file the shell sent it to.
  std::optional<FileKey> standardOutput;
  struct stat status {};
  for (const std::string& input : options.inputs) {
    if (writesToStandardOutput(options, input) && ::fstat(STDOUT_FILENO, &status) == 0
        && S_ISREG(status.st_mode)) {
      standardOutput = std::tuple{status.st_dev, status.st_ino};
    }
  }
  std::map<FileKey, std::size_t> outputs;
  for (std::size_t i = 0; i < options.inputs.size(); ++i) {
    const std::optional<std::string> output = outputFileFor(options, options.inputs[i]);
    if (!output) continue;
    const FileKey key = keyOf(*output);
    if (key == standardOutput) {
      return usageError(options.inputs[i] + " would be translated into " + *output
                        + ", where standard output goes too");
    }
    const auto [earlier, added] = outputs.emplace(key, i);
    if (!added) {
      return usageError(options.inputs[earlier->second] + " and " + options.inputs[i]
                        + " would both be translated into " + *output);
    }
    // A FILE translated into itself is refused by its own job, as the dialogue refuses it.
    const auto read = inputs.find(key);
    if (read != inputs.end() && read->second != i) {
      return usageError("the translation of " + options.inputs[i] + " would overwrite "
                        + options.inputs[read->second] + ", which is read too");
    }
  }
  return std::nullopt;
}

}  // namespace objcafe::app
