// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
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

/// Text that goes nowhere: a writing done for what it tells, not for its text.
class DiscardedText : public BlockSink {
 public:
  void write(std::string_view /*block*/) override {}
};

/// What the files a script reads in («in FILE») define: read from disk as the translation
/// meets them, each file's catalogue made by reading it as a script, the files it reads in
/// included. A file that cannot be read or does not parse defines nothing known.
class IncludedFiles {
 public:
  /// `directory` is where the names of the script being translated are relative to.
  explicit IncludedFiles(std::string directory) : directory_(std::move(directory)) {}

  /// Adds to `catalogue` what the file `name` (as an «in» names it) defines, with the files it
  /// reads in, and makes the module it leaves for commands the catalogue's.
  void include(std::string_view name, model::ModuleCatalogue& catalogue) const;

 private:
  std::string directory_;
};

/// Hears each item of a script as it is read and writes its translation into `out`; the
/// notes of the CafeOBJ writing are kept as findings, their positions asked of `positions`
/// (when given) as they are made. OBJ is written back as it was read.
class ScriptTranslator {
 public:
  ScriptTranslator(OutputLanguage language, TextBuffer& out, IncludedFiles& files,
                   lint::KeptPositions* positions);

  void item(const ItemView& item);
  /// Once the script has parsed.
  void finish();

  std::vector<lint::Finding> takeFindings() { return std::move(findings_); }

 private:
  void keepNotes();

  OutputLanguage language_;
  TextBuffer& out_;
  lint::KeptPositions* positions_;
  std::vector<writers::ScriptNote> notes_;
  std::vector<lint::Finding> findings_;
  /// Where the CafeOBJ goes when OBJ is written, for its notes alone.
  DiscardedText discarded_;
  TextBuffer nowhere_;
  writers::ScriptCafeOBJWriter cafeobj_;
};

}  // namespace objcafe::translation
