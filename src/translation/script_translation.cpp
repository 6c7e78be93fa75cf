// SPDX-License-Identifier: MIT
#include "translation/script_translation.hpp"

#include <sys/stat.h>

#include <map>
#include <utility>

#include "io/input_file.hpp"
#include "reader/script_reader.hpp"

namespace objcafe::translation {
namespace {

/// How many files one «in» may bring in, the files they read in counted: a bound on the work
/// a chain of files (or a file that reads itself in under other names) can ask for.
constexpr std::size_t kMostFilesReadIn = 256;

bool isRegularFile(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

std::string directoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

/// The file an «in» in `directory` means: the name as it is, or with ".obj" after it.
std::optional<std::string> resolve(const std::string& directory, std::string_view name) {
  if (name.empty()) return std::nullopt;
  std::string path(name);
  if (path.front() != '/' && !directory.empty()) path = directory + "/" + path;
  for (const std::string& candidate : {path, path + ".obj"}) {
    if (isRegularFile(candidate)) return candidate;
  }
  return std::nullopt;
}

/// Learns what a file read in defines, and notes the files it reads in itself.
class CatalogueReader {
 public:
  CatalogueReader(model::ModuleCatalogue& catalogue, std::vector<std::string>& readIn)
      : catalogue_(catalogue), readIn_(readIn) {}

  void item(const ItemView& item) {
    if (item.kind == ItemKind::Input) readIn_.emplace_back(model::firstOf(item, Role::FileName));
    catalogue_.learn(item);
  }

 private:
  model::ModuleCatalogue& catalogue_;
  std::vector<std::string>& readIn_;
};

/// A file read in: what it defines, and the files it reads in, by their place in the list.
struct FileReadIn {
  std::string path;
  model::ModuleCatalogue catalogue;
  std::vector<std::size_t> readIn;
};

/// Reads `file` for what it defines; the names of the files it reads in go to `names`. A
/// file that cannot be read or does not parse defines nothing the translation knows of: the
/// interpreter will say so when it reads the translation.
void learnFrom(FileReadIn& file, std::vector<std::string>& names) {
  try {
    io::InputFile input(file.path);
    io::FileWindow window(input);
    CatalogueReader reader(file.catalogue, names);
    if (reader::script::readScriptItems(window, reader)) file.catalogue = {};
  } catch (const std::exception&) {
    file.catalogue = {};
  }
}

}  // namespace

void IncludedFiles::include(std::string_view name, model::ModuleCatalogue& catalogue) const {
  const std::optional<std::string> root = resolve(directory_, name);
  if (!root) return;
  // The files are read one after another, each once, in the order the «in»s name them: what
  // a file defines does not hang on what the files it reads in define.
  std::vector<FileReadIn> files;
  std::map<std::string, std::size_t, std::less<>> placeOf;
  files.push_back({*root, {}, {}});
  placeOf.emplace(*root, 0);
  for (std::size_t next = 0; next < files.size(); ++next) {
    std::vector<std::string> names;
    learnFrom(files[next], names);
    const std::string directory = directoryOf(files[next].path);
    for (const std::string& readIn : names) {
      const std::optional<std::string> path = resolve(directory, readIn);
      if (!path) continue;
      auto [place, added] = placeOf.emplace(*path, files.size());
      if (added) {
        if (files.size() == kMostFilesReadIn) break;
        files.push_back({*path, {}, {}});
      }
      files[next].readIn.push_back(place->second);
    }
  }
  // The files read in deepest first, so that what a file defines stands over what the files
  // it read in defined before.
  for (std::size_t i = files.size(); i-- > 0;) catalogue.include(files[i].catalogue);
  // The module commands act on after the «in»: the last one the file chose, or else the one
  // the last file it read in left.
  std::size_t file = 0;
  for (std::size_t steps = 0; steps < files.size(); ++steps) {
    if (files[file].catalogue.currentChanged() || files[file].readIn.empty()) break;
    file = files[file].readIn.back();
  }
  catalogue.takeCurrentFrom(files[file].catalogue);
}

ScriptTranslator::ScriptTranslator(OutputLanguage language, TextBuffer& out, IncludedFiles& files,
                                   lint::KeptPositions* positions)
    : language_(language),
      out_(out),
      positions_(positions),
      nowhere_(discarded_),
      cafeobj_(language == OutputLanguage::CafeOBJ ? out : nowhere_, notes_,
               [&files](std::string_view file, model::ModuleCatalogue& catalogue) {
                 files.include(file, catalogue);
               }) {}

void ScriptTranslator::item(const ItemView& item) {
  if (language_ == OutputLanguage::OBJ) out_.put(item.text);
  cafeobj_.item(item);
  out_.checkpoint();
  nowhere_.checkpoint();
  keepNotes();
}

void ScriptTranslator::finish() {
  if (language_ == OutputLanguage::CafeOBJ) cafeobj_.finish();
  keepNotes();
}

void ScriptTranslator::keepNotes() {
  for (writers::ScriptNote& note : notes_) {
    if (positions_ != nullptr) positions_->keep(note.offset);
    findings_.push_back({note.offset, std::move(note.message)});
  }
  notes_.clear();
}

}  // namespace objcafe::translation
