// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/module_catalogue.hpp"
#include "objcafe/script.hpp"
#include "support/text_buffer.hpp"

namespace objcafe::writers {

/// Something a CafeOBJ writing of a script had to leave to the user: where its cause lies in
/// the input, and why.
struct ScriptNote {
  std::uint64_t offset = 0;
  std::string message;
  friend bool operator==(const ScriptNote&, const ScriptNote&) = default;
};

/// Writes the items of an OBJ script as CafeOBJ, in text order, into `out`: each item where
/// it stands in the script, its layout, comments and line breaks kept, what CafeOBJ says
/// otherwise written anew from what the script defined before it. What has no CafeOBJ
/// counterpart stays as a comment, with a note.
///
/// A module's header waits, with what follows it, until the module's first sort is known:
/// CafeOBJ names the principal sort, which views and instantiations take by default, in the
/// header. Once the script ends, finish() selects the module its last commands acted on, as
/// OBJ leaves it for what a session reads next.
class ScriptCafeOBJWriter {
 public:
  /// Adds to a catalogue what the file an «in» names defines.
  using Include = std::function<void(std::string_view file, model::ModuleCatalogue&)>;

  ScriptCafeOBJWriter(TextBuffer& out, std::vector<ScriptNote>& notes, Include include = {});

  void item(const ItemView& item);
  void finish();

 private:
  /// Where the item goes: the header's followers while it waits, else the output.
  TextBuffer& target() { return waiting_ ? held_ : out_; }
  /// Writes the waiting header, with `principalSort` when not empty, and what followed it.
  void releaseHeader(std::string_view principalSort);
  /// What must come before `item` in CafeOBJ: a module it names that CafeOBJ lacks, the
  /// module a command acts on.
  void putPrerequisites(const ItemView& item);
  void putOnOwnLine(std::string_view line);
  /// What OBJ keeps that CafeOBJ does not: a let's constant, the declarations after openr.
  void noteWhatStays(const ItemView& item);

  TextBuffer& out_;
  std::vector<ScriptNote>& notes_;
  Include include_;
  model::ModuleCatalogue known_;

  bool waiting_ = false;
  TextBuffer header_;
  /// The principal sort the last header released names: a psort after it that names the
  /// same sort changes nothing.
  std::string principal_;
  TextBuffer held_;
  /// Lines that must come before the waiting header (require identical, a helper module).
  std::string beforeHeader_;

  /// After a select: CafeOBJ takes the rest of its line for the module.
  bool selectLine_ = false;
  /// What the output last selected, so that a command that needs a current module gets one.
  std::string selected_;
  /// Inside openr ... close, until a declaration there is told of.
  bool openKeeps_ = false;
  bool qidlWritten_ = false;
  bool identicalRequired_ = false;
  char last_ = '\n';  // the last character written, for lines added at the end
};

}  // namespace objcafe::writers
