// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>
#include <string>

namespace objcafe {

/// An input/output failure: a file that cannot be read or written, or standard input that
/// ended. The console driver ends the run with its report and exit status 1.
class IoError : public std::runtime_error {
 public:
  /// `kind` names the error ("does not exist", "permission denied", "end of file", ...);
  /// the other parts are empty when they do not apply.
  IoError(std::string kind, std::string action, std::string handle, std::string reason,
          std::string file);

  /// A failure about the file named `file`: its report has a "File: " line even when the
  /// name is empty, so that an empty name shows as such.
  static IoError aboutFile(std::string kind, std::string action, std::string reason,
                           std::string file);

  /// The parts of the report, as given to the constructor.
  const std::string& kind() const { return kind_; }
  const std::string& action() const { return action_; }
  const std::string& handle() const { return handle_; }
  const std::string& reason() const { return reason_; }
  const std::string& file() const { return file_; }
  /// Whether the report names a file: always for aboutFile, else when `file` is not empty.
  bool namesFile() const { return namesFile_; }

 private:
  std::string kind_;
  std::string action_;
  std::string handle_;
  std::string reason_;
  std::string file_;
  bool namesFile_;
};

/// The report for standard error: "\nFail: " kind, then "\nAction: ", "\nHandle: ",
/// "\nReason: " and "\nFile: " lines for the parts that are not empty (the file line also
/// when namesFile()), then "\n".
std::string renderIoFailure(const IoError& error);

}  // namespace objcafe
