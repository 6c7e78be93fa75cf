// SPDX-License-Identifier: MIT
// What the fuzz targets of the full language share: how an outcome is shown, so that two
// are compared as text, and the scratch files a translation of a file needs.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "objcafe/engine/failure.hpp"
#include "objcafe/script.hpp"
#include "objcafe/warning.hpp"

namespace objcafe::fuzz {

/// Each warning's position with its byte offset, its message, and the bytes a report shows
/// around it: a report is made of these alone.
inline std::string shown(const std::vector<Warning>& warnings) {
  std::string out;
  for (const Warning& warning : warnings) {
    out += engine::renderPosition(warning.position) + " byte "
           + std::to_string(warning.position.offset) + ": " + warning.message + "\n  source at "
           + std::to_string(warning.sourceOffset) + ": " + warning.source + "\n";
  }
  return out;
}

/// The byte offset too: diagnostics find the source line by it.
inline std::string failed(const engine::ParseFailure& failure) {
  return engine::renderFailure(failure) + " byte " + std::to_string(failure.position.offset);
}

/// A scratch file of this process, `suffix` naming it apart.
inline std::string scratchName(std::string_view suffix) {
  return "/tmp/objcafe-fuzz-" + std::to_string(::getpid()) + std::string(suffix);
}

/// Whether an «in» of `script` names a file that exists relative to `directory` (as it is,
/// or with ".obj"): the file translation reads what it defines, which the model cannot know.
inline bool readsExistingFile(const Script& script, const std::string& directory) {
  for (std::size_t i = 0; i < script.size(); ++i) {
    const ItemView item = script.item(i);
    if (item.kind != ItemKind::Input) continue;
    for (const Mark& mark : item.marks) {
      if (mark.role != Role::FileName) continue;
      std::string path(item.textOf(mark));
      if (path.empty()) continue;
      if (path.front() != '/' && !directory.empty()) path = directory + "/" + path;
      for (const std::string& candidate : {path, path + ".obj"}) {
        struct stat status {};
        if (::stat(candidate.c_str(), &status) == 0) return true;
      }
    }
  }
  return false;
}

/// Stops the run with both texts on standard error.
[[noreturn]] inline void differ(const char* what, const std::string& got,
                                const std::string& expected) {
  const std::string report =
      std::string(what) + ":\n" + got + "\n--- expected:\n" + expected + "\n";
  std::fwrite(report.data(), 1, report.size(), stderr);
  std::abort();
}

}  // namespace objcafe::fuzz
