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

  /// The parts of the report, as given to the constructor.
  const std::string& kind() const { return kind_; }
  const std::string& action() const { return action_; }
  const std::string& handle() const { return handle_; }
  const std::string& reason() const { return reason_; }
  const std::string& file() const { return file_; }

 private:
  std::string kind_;
  std::string action_;
  std::string handle_;
  std::string reason_;
  std::string file_;
};

/// The report for standard error: "\nFail: " kind, then "\nAction: ", "\nHandle: ",
/// "\nReason: " and "\nFile: " lines for the parts that are not empty, then "\n".
std::string renderIoFailure(const IoError& error);

}  // namespace objcafe
