// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

#include "objcafe/diagnostic.hpp"
#include "objcafe/engine/failure.hpp"
#include "objcafe/translate.hpp"

namespace objcafe::app {

/// The bytes of a file that a diagnostic shows, read at their offset.
struct FileExcerpt {
  std::uint64_t offset = 0;
  std::string bytes;
  SourceExcerpt view() const { return {offset, bytes}; }
};

/// A module's input opened again to show the line of its parse failure (warnings carry
/// theirs from the reading): only the bytes around the position are read, so a report on a
/// line of any length costs a few hundred bytes.
/// A pipe, a device or standard input is read again from the copy the library kept of it;
/// an input that cannot be opened again gives no excerpts: its reports go without their
/// source lines.
class SourceLines {
 public:
  explicit SourceLines(const ModuleInput& input);
  SourceLines(const SourceLines&) = delete;
  SourceLines& operator=(const SourceLines&) = delete;
  ~SourceLines();

  /// The bytes of excerptRange(position); none when they cannot be read.
  std::optional<FileExcerpt> around(const engine::TextPosition& position) const;

 private:
  int fd_ = -1;
};

}  // namespace objcafe::app
