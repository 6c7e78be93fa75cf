// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "objcafe/engine/failure.hpp"
#include "objcafe/input_mode.hpp"
#include "objcafe/warning.hpp"
#include "objcafe/writers.hpp"

namespace objcafe {

/// Where a module is read from: a file by name, or standard input.
class ModuleInput {
 public:
  /// The named file.
  ModuleInput(std::string fileName);  // NOLINT(google-explicit-constructor): a name is an input
  ModuleInput(const char* fileName);  // NOLINT(google-explicit-constructor): likewise
  /// Standard input, called `name` in reports.
  static ModuleInput standardInput(std::string name = "<stdin>");

  /// The file's name, or what standard input is called.
  const std::string& name() const { return name_; }
  bool isStandardInput() const { return standardInput_; }

  /// A descriptor open on what the last reading of this input read of it, when the input
  /// cannot be read again (a pipe, a device, standard input), for its reports to show their
  /// source lines; -1 otherwise. Copies of the input share it; the last one closes it.
  int keptCopy() const;
  /// Keeps a descriptor of its own on `fd`, as keptCopy() from now on.
  void keepCopy(int fd) const;

 private:
  struct Kept;

  std::string name_;
  bool standardInput_ = false;
  std::shared_ptr<Kept> kept_;
};

/// Translates the module `input` into CafeOBJ (or OBJ) text in the file
/// `outputName`, exactly as strCafeOBJ (strOBJ) renders the model readModule gives. Gives the parse
/// failure when the module does not parse; nothing is written then. Throws IoError when a file
/// cannot be read or written, when `outputName` designates the input file, and when the input
/// changes while it is read; an existing output file is left as it was in every such case,
/// but where it is written in place (see writeCafeOBJ).
///
/// The module is read once, over a window of the file, so memory follows its longest
/// declaration and its variables, not its size; its sort, operator and equation lines wait,
/// in memory while short and else in files that no name leads to in the system's directory
/// for temporary files (TMPDIR), until the module has parsed: the output's directory needs
/// room for the output alone. An output that cannot be made (its directory is missing, say)
/// is reported before the input is read. A pipe, a device or standard input is read the same
/// way, what was read of it kept in TMPDIR as the parts are.
/// Given `warnings`, fills it with what the CafeOBJ interpreter will refuse or misread in the
/// translation (objcafe/lint.hpp), found in the same reading. Given `bytesRead`, adds to it
/// the bytes read of the input as the reading goes on, for another thread to show progress;
/// a report that reads some again counts them again.
///
/// With `mode` InputMode::Full the file is read as OBJ is written (objcafe/script.hpp), and
/// its CafeOBJ follows it line by line; the files it reads in with «in» are read for what
/// they define. The warnings then also tell what the translation left as a comment.
std::optional<engine::ParseFailure> translateFile(
    const ModuleInput& input, const std::string& outputName,
    std::vector<Warning>* warnings = nullptr, OutputLanguage language = OutputLanguage::CafeOBJ,
    std::atomic<std::uint64_t>* bytesRead = nullptr, InputMode mode = InputMode::Strict);

/// As translateFile, with the text written to `output`, block by block, and flushed; throws
/// IoError naming `handle` when the stream fails. Nothing is written when the module does
/// not parse.
std::optional<engine::ParseFailure> translateFile(
    const ModuleInput& input, std::ostream& output, const std::string& handle,
    std::vector<Warning>* warnings = nullptr, OutputLanguage language = OutputLanguage::CafeOBJ,
    std::atomic<std::uint64_t>* bytesRead = nullptr, InputMode mode = InputMode::Strict);

/// Reads the module `input` and resolves its variables, writing nothing.
/// Gives the parse failure when the module does not parse, and the warnings in `warnings`
/// when it is given, and counts the bytes read in `bytesRead` as translateFile does. Throws
/// IoError.
std::optional<engine::ParseFailure> checkFile(
    const ModuleInput& input, std::vector<Warning>* warnings = nullptr,
    std::atomic<std::uint64_t>* bytesRead = nullptr, InputMode mode = InputMode::Strict);

/// How many translations one process can run at once: each holds a few descriptors at a
/// time, so the number follows the limit on open files (RLIMIT_NOFILE); it is 1 at least and
/// 128 at the most.
std::size_t mostTranslationsAtOnce();

}  // namespace objcafe
