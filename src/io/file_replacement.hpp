// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>

#include "support/text_buffer.hpp"

namespace objcafe::io {

/// Gives the named file the text `render` puts into the buffer, block by block as it comes.
///
/// Symbolic links are followed by the kernel, a dangling one included (its target is made),
/// except a link in a sticky directory that anyone may write to, planted there by somebody
/// other than the directory's owner and this process's user. A new or replaced regular file
/// is written whole or not at all: the text goes to a new file in the same directory
/// (unnamed while it is written, where the file system allows), which then takes the name.
/// The replacement keeps the old file's permission bits, owner, group and extended
/// attributes (access control lists among them). A new file gets 0666 less the umask.
///
/// The existing file is written in place instead, when taking its name would change what
/// the user set up: it has a second hard link, its owner, group or attributes cannot be
/// given to a new file, or the directory refuses new files while the file itself is
/// writable. A failure or a handled signal then leaves the file holding the part of the new
/// text written so far (the old text when nothing was). A device or a pipe is simply written
/// to; a file this process has open for writing (what /dev/stdout or /dev/fd/N lead to) is
/// written through that descriptor, appending where it appends.
///
/// No temporary file survives a failure, an exception from `render`, or SIGINT, SIGTERM,
/// SIGHUP or SIGQUIT; SIGKILL can leave one, named as temporaryName() names them. Throws
/// IoError naming `fileName`; running out of memory is reported as "resource exhausted" for
/// "writeFile"; any other exception from `render` passes through.
void replaceFile(const std::string& fileName, const std::function<void(TextBuffer&)>& render);

/// Throws the IoError that replaceFile would throw before it writes anything about the
/// name itself: it holds a NUL byte or is empty, is a directory, leads through a foreign
/// link, or names a new file in a directory that does not exist or takes no new files.
void checkReplaceable(const std::string& fileName);

}  // namespace objcafe::io
