// SPDX-License-Identifier: MIT
#include "io/stream_output.hpp"

#include <cerrno>
#include <string_view>

#include "io/errno_kind.hpp"
#include "objcafe/file_io.hpp"
#include "objcafe/io_error.hpp"

namespace objcafe::io {
namespace {

// Hands each block on as it is rendered, so a big module never sits in memory whole.
class StreamSink final : public BlockSink {
 public:
  StreamSink(std::ostream& stream, const std::string& handle) : stream_(stream), handle_(handle) {}
  void write(std::string_view block) override {
    errno = 0;
    stream_.write(block.data(), static_cast<std::streamsize>(block.size()));
    // A stream that failed takes nothing more: report it now rather than render the rest,
    // with the reason the failed write left, which a flush of the failed stream would not.
    if (!stream_) {
      const int errorNumber = errno;
      if (errorNumber == 0) flushOutput(stream_, handle_);
      throw IoError(errnoKind(errorNumber), "write", handle_, errnoReason(errorNumber), "");
    }
  }

 private:
  std::ostream& stream_;
  const std::string& handle_;
};

}  // namespace

void writeToStream(std::ostream& stream, const std::string& handle,
                   const std::function<void(TextBuffer&)>& render) {
  StreamSink sink(stream, handle);
  TextBuffer out(sink);
  render(out);
  out.finish();
  flushOutput(stream, handle);
}

}  // namespace objcafe::io
