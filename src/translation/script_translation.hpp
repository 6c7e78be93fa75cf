// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "lint/kept_positions.hpp"
#include "lint/lint_sink.hpp"
#include "model/module_catalogue.hpp"
#include "objcafe/script.hpp"
#include "objcafe/writers.hpp"
#include "support/text_buffer.hpp"
#include "writers/script_cafeobj.hpp"

namespace objcafe::translation {

/// What the files a script reads in («in FILE») define: read from disk as the translation
/// meets them, each file's catalogue made by reading it as a script, the files it reads in
/// included. A file that cannot be read or does not parse defines nothing known.
class IncludedFiles {
 public:
  /// `directory` is where the names of the script being translated are relative to.
  explicit IncludedFiles(std::string directory) : directory_(std::move(directory)) {}

  /// Adds to `catalogue` what the file `name` (as an «in» names it) defines.
  void include(std::string_view name, model::ModuleCatalogue& catalogue);

 private:
  /// The file an «in» means: the name as it is, or with ".obj" after it.
  std::optional<std::string> resolve(std::string_view name) const;

  std::string directory_;
  std::set<std::string> reading_;  // the files being read in, against cycles
};

/// Hears each item of a script as it is read and writes its translation into `out`,
/// learning what it defines; notes are kept as findings, their positions asked of
/// `positions` (when given) as they are made.
class ScriptTranslator {
 public:
  ScriptTranslator(OutputLanguage language, TextBuffer& out, IncludedFiles& files,
                   lint::KeptPositions* positions)
      : language_(language), out_(out), files_(files), positions_(positions) {}

  void item(const ItemView& item);

  std::vector<lint::Finding> takeFindings() { return std::move(findings_); }

 private:
  OutputLanguage language_;
  TextBuffer& out_;
  IncludedFiles& files_;
  lint::KeptPositions* positions_;
  model::ModuleCatalogue catalogue_;
  std::vector<writers::ScriptNote> notes_;
  std::vector<lint::Finding> findings_;
  TextBuffer scratch_;
};

}  // namespace objcafe::translation
