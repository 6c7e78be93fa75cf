// SPDX-License-Identifier: MIT
// The writers to a stream: the same text as the renderers, in blocks, and failures reported.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "objcafe/io_error.hpp"
#include "objcafe/writers.hpp"
#include "writers/nat_example.hpp"

namespace objcafe {
namespace {

/// A module whose text spans several blocks of the writers' buffer.
OBJProgram bigModule() {
  std::vector<std::string> sorts;
  for (int i = 0; i < 200000; ++i) sorts.push_back("Sort" + std::to_string(i));
  return Obj("BIG", sorts, {}, {}, std::vector<EqD>{});
}

TEST(ModuleStream, SameTextAsTheRenderers) {
  for (const OBJProgram& program : {testing::natExample(), bigModule()}) {
    std::ostringstream cafe;
    writeCafeOBJ(cafe, "<stdout>", program);
    EXPECT_EQ(cafe.str(), strCafeOBJ(program));
    std::ostringstream obj;
    writeOBJ(obj, "<stdout>", program);
    EXPECT_EQ(obj.str(), strOBJ(program));
  }
}

/// Takes `room` bytes, then refuses everything.
class ShortBuffer : public std::streambuf {
 public:
  explicit ShortBuffer(std::streamsize room) : room_(room) {}

 protected:
  std::streamsize xsputn(const char*, std::streamsize count) override {
    const std::streamsize taken = std::min(count, room_);
    room_ -= taken;
    return taken;
  }
  int_type overflow(int_type) override { return traits_type::eof(); }

 private:
  std::streamsize room_;
};

TEST(ModuleStream, AFailingStreamIsReportedWithItsHandle) {
  for (std::streamsize room : {0, 1 << 20}) {
    ShortBuffer buffer(room);
    std::ostream stream(&buffer);
    try {
      writeCafeOBJ(stream, "<stdout>", bigModule());
      ADD_FAILURE() << "no failure reported";
    } catch (const IoError& error) {
      EXPECT_EQ(error.action(), "flush");
      EXPECT_EQ(error.handle(), "<stdout>");
    }
  }
}

}  // namespace
}  // namespace objcafe
