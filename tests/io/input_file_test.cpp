// SPDX-License-Identifier: MIT
#include "io/input_file.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>  // NOLINT(modernize-deprecated-headers): POSIX mkdtemp, not in <cstdlib>

#include <filesystem>
#include <fstream>
#include <string>

#include "objcafe/io_error.hpp"
#include "reader/element_reader.hpp"
#include "reader/module_sink.hpp"

namespace objcafe::io {
namespace {

namespace fs = std::filesystem;

class FileWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "objcafe-window-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    name_ = (dir_ / "m.obj").string();
  }
  void TearDown() override { fs::remove_all(dir_); }

  void write(const std::string& text) const { std::ofstream(name_, std::ios::binary) << text; }

  // Reads the module over a window of `lookahead`: the longest element and the digest.
  std::pair<std::size_t, std::uint64_t> read(std::size_t lookahead = 0) const {
    const InputFile file(name_);
    FileWindow window(file, lookahead);
    reader::ModuleSink nobody;
    EXPECT_FALSE(reader::readModuleElements(window, nobody).has_value());
    return {window.longestElement(), window.digest()};
  }

  fs::path dir_;
  std::string name_;
};

// Elements on both sides of every block boundary, one longer than a block.
std::string module(char constant) {
  std::string text = "obj M is\n";
  for (int i = 0; i < 60000; ++i)
    text += "  eq f(X:S, a) = g(" + std::string(1, constant) + ") .\n";
  text += "  eq f(" + std::string(3 << 20, ' ') + "a) = b .\n";
  for (int i = 0; i < 60000; ++i) text += "  op f : S -> S .\n";
  return text + "endo\nwhatever follows";
}

TEST_F(FileWindowTest, PassesOverTheSameTextAgreeWhateverTheirWindows) {
  write(module('c'));
  const auto [longest, digest] = read();
  EXPECT_EQ(longest, std::size_t{3 << 20} + 16);  // from the line end before "eq" to the "."
  EXPECT_EQ(read(longest).second, digest);
  EXPECT_EQ(read(5 * longest).second, digest);

  write(module('d'));
  EXPECT_NE(read(longest).second, digest);
}

TEST_F(FileWindowTest, TextAfterTheModuleIsNoPartOfTheDigest) {
  write(module('c'));
  const std::uint64_t digest = read().second;
  std::ofstream(name_, std::ios::binary | std::ios::app) << std::string(2 << 20, 'x');
  EXPECT_EQ(read().second, digest);
}

TEST_F(FileWindowTest, AFileThatBecameShorterIsAChangedInput) {
  write(module('c'));
  const InputFile file(name_);
  fs::resize_file(name_, 1000);
  FileWindow window(file);
  reader::ModuleSink nobody;
  EXPECT_THROW((void)reader::readModuleElements(window, nobody), IoError);
}

}  // namespace
}  // namespace objcafe::io
