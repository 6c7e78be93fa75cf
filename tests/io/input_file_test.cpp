// SPDX-License-Identifier: MIT
#include "io/input_file.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "objcafe/io_error.hpp"
#include "reader/element_reader.hpp"
#include "reader/module_sink.hpp"
#include "support/temporary_directory.hpp"

namespace objcafe::io {
namespace {

namespace fs = std::filesystem;

// Opens a module file of a little over 3 MiB, cuts it to 1000 bytes on disk, then reads it through
// a window. The read must end in an IoError, not in a parse result for the 1000 bytes that are
// left.
class FileWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { name_ = (dir_ / "m.obj").string(); }

  // The temporary stream is destroyed at the end of the statement, which flushes the bytes before
  // write returns.
  void write(const std::string& text) const { std::ofstream(name_, std::ios::binary) << text; }

  testing::TemporaryDirectory scratch_;
  const fs::path& dir_ = scratch_.path();
  std::string name_;
};

TEST_F(FileWindowTest, AFileThatBecameShorterIsAChangedInput) {
  write("obj M is\n" + std::string(3 << 20, ' ') + "endo\n");
  const InputFile file(name_);
  fs::resize_file(name_, 1000);
  FileWindow window(file);
  reader::ModuleSink nobody;
  EXPECT_THROW((void)reader::readModuleElements(window, nobody), IoError);
}

}  // namespace
}  // namespace objcafe::io
