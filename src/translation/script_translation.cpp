// SPDX-License-Identifier: MIT
#include "translation/script_translation.hpp"

#include <sys/stat.h>

#include <utility>

#include "io/input_file.hpp"
#include "reader/script_reader.hpp"

namespace objcafe::translation {
namespace {

/// How deep files read in may read in others: a bound, so that a chain of files (or one
/// that reads itself in under other names) cannot exhaust the stack.
constexpr std::size_t kDeepestInclusion = 32;

bool isRegularFile(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

/// Learns what a file read in defines, following the files it reads in itself.
class CatalogueReader {
 public:
  CatalogueReader(model::ModuleCatalogue& catalogue, IncludedFiles& files)
      : catalogue_(catalogue), files_(files) {}

  void item(const ItemView& item) {
    if (item.kind == ItemKind::Input) {
      files_.include(model::firstOf(item, Role::FileName), catalogue_);
    }
    catalogue_.learn(item);
  }

 private:
  model::ModuleCatalogue& catalogue_;
  IncludedFiles& files_;
};

}  // namespace

std::optional<std::string> IncludedFiles::resolve(std::string_view name) const {
  if (name.empty()) return std::nullopt;
  std::string path(name);
  if (path.front() != '/' && !directory_.empty()) path = directory_ + "/" + path;
  for (const std::string& candidate : {path, path + ".obj"}) {
    if (isRegularFile(candidate)) return candidate;
  }
  return std::nullopt;
}

void IncludedFiles::include(std::string_view name, model::ModuleCatalogue& catalogue) {
  const std::optional<std::string> path = resolve(name);
  if (!path || reading_.size() >= kDeepestInclusion || reading_.contains(*path)) return;
  reading_.insert(*path);
  try {
    // The file's own names are relative to its own directory.
    const std::size_t slash = path->rfind('/');
    IncludedFiles inner(slash == std::string::npos ? std::string() : path->substr(0, slash));
    inner.reading_ = reading_;
    model::ModuleCatalogue learnt;
    CatalogueReader reader(learnt, inner);
    io::InputFile file(*path);
    io::FileWindow window(file);
    if (!reader::script::readScriptItems(window, reader)) catalogue.include(learnt);
  } catch (const std::exception&) {
    // A file that cannot be read defines nothing the translation knows of; the interpreter
    // will say so when it reads the translation.
  }
  reading_.erase(*path);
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
