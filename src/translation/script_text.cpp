// SPDX-License-Identifier: MIT
#include <utility>
#include <vector>

#include "lint/place_findings.hpp"
#include "objcafe/script_writers.hpp"
#include "support/text_buffer.hpp"
#include "writers/script_cafeobj.hpp"

namespace objcafe {

std::string strCafeOBJ(const Script& script, std::vector<Warning>* warnings) {
  TextBuffer out;
  std::vector<writers::ScriptNote> notes;
  writers::ScriptCafeOBJWriter writer(out, notes);
  for (std::size_t i = 0; i < script.size(); ++i) writer.item(script.item(i));
  // Must come before the notes are read and the text is taken, so that whatever finishing adds is
  // in both.
  writer.finish();
  // The caller's list is replaced, not added to; given null, the notes are dropped.
  if (warnings != nullptr) {
    std::vector<lint::Finding> findings;
    findings.reserve(notes.size());
    for (writers::ScriptNote& note : notes)
      findings.push_back({note.offset, std::move(note.message)});
    *warnings = lint::placeFindings(script.sourceName(), script.text(), std::move(findings));
  }
  // take can only be called on an rvalue, hence the move.
  return std::move(out).take();
}

// A copy of the source text as it stands; no writer runs, so no notes arise.
std::string strOBJ(const Script& script) {
  return std::string(script.text());
}

}  // namespace objcafe
