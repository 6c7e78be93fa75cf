// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "objcafe/io_error.hpp"

namespace objcafe {
namespace {

// Compares the rendered report of an IoError with its exact text, for all parts present, for some
// left empty, and for an error about a file.
TEST(RenderIoFailure, PartsInOrderEachOnlyWhenPresent) {
  EXPECT_EQ(renderIoFailure(
                IoError("does not exist", "openFile", "h", "No such file or directory", "nat.obj")),
            "\nFail: does not exist\nAction: openFile\nHandle: h\nReason: No such file or "
            "directory\nFile: nat.obj\n");
  EXPECT_EQ(renderIoFailure(IoError("end of file", "", "<stdin>", "", "")),
            "\nFail: end of file\nHandle: <stdin>\n");
  // Unlike the constructor given an empty file name, aboutFile keeps the File line.
  EXPECT_EQ(renderIoFailure(IoError::aboutFile("does not exist", "openFile", "", "")),
            "\nFail: does not exist\nAction: openFile\nFile: \n");
}

}  // namespace
}  // namespace objcafe
