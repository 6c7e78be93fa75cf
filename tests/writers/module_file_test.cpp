// SPDX-License-Identifier: MIT
// The file writers put the writers' texts into files; how a file is replaced is the
// business of the io tests.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "objcafe/writers.hpp"
#include "support/temporary_directory.hpp"
#include "writers/nat_example.hpp"

namespace objcafe {
namespace {

namespace fs = std::filesystem;

// Writes modules to files in a temporary directory and reads them back as raw bytes to compare
// with the string renderers. The last test makes rendering fail and checks that the target and its
// directory are left as they were.
std::string contentsOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ModuleFile : public ::testing::Test {
 protected:
  testing::TemporaryDirectory scratch_;
  // scratch_ must stay declared above, as members are initialised in that order.
  const fs::path& dir_ = scratch_.path();
  const OBJProgram nat_ = testing::natExample();
};

TEST_F(ModuleFile, EachWriterWritesItsText) {
  writeCafeOBJ(dir_ / "nat.cafeobj", nat_);
  EXPECT_EQ(contentsOf(dir_ / "nat.cafeobj"), strCafeOBJ(nat_));
  // Much longer than the new text, so any leftover tail would show.
  std::ofstream(dir_ / "nat.obj") << std::string(100'000, 'x');
  writeOBJ(dir_ / "nat.obj", nat_);
  EXPECT_EQ(contentsOf(dir_ / "nat.obj"), strOBJ(nat_));
}

TEST_F(ModuleFile, ARenderingErrorKeepsTheOldFile) {
  const fs::path target = dir_ / "m.cafeobj";
  std::ofstream(target) << "old";
  const OBJProgram broken = Obj("M", {}, {Op("f", false, {}, {})}, {}, EquationList());
  EXPECT_THROW(writeCafeOBJ(target, broken), std::invalid_argument);
  EXPECT_EQ(contentsOf(target), "old");
  // One entry, the target itself: no temporary file stays behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace objcafe
