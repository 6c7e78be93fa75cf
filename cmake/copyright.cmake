# SPDX-License-Identifier: MIT
# The package's usr/share/doc/objcafe/copyright in Debian's machine-readable format, made
# from LICENSE so that the licence text is kept in one place.
set(OBJCAFE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${OBJCAFE_LICENSE})

file(READ ${OBJCAFE_LICENSE} licence_text)
if(NOT licence_text MATCHES "\nCopyright \\(c\\) ([^\n]+)\n(.+)$")
  message(FATAL_ERROR "${OBJCAFE_LICENSE}: no line \"Copyright (c) <year> <holder>\" before the licence text")
endif()
set(licence_holder "${CMAKE_MATCH_1}")
# Continuation lines of a field start with a blank; an empty one is a lone ".".
string(STRIP "${CMAKE_MATCH_2}" licence_body)
string(REGEX REPLACE "\n\n+" "\n.\n" licence_body "${licence_body}")
string(REPLACE "\n" "\n " licence_body "${licence_body}")

file(WRITE ${PROJECT_BINARY_DIR}/doc/copyright.new
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
  "Upstream-Name: ${PROJECT_NAME}\n"
  "Upstream-Contact: ${OBJCAFE_PACKAGE_MAINTAINER}\n"
  "\n"
  "Files: *\n"
  "Copyright: ${licence_holder}\n"
  "License: Expat\n"
  "Comment: The MIT licence of the file LICENSE; Debian calls this text Expat.\n"
  "\n"
  "License: Expat\n"
  " ${licence_body}\n")
# Replaced only when it changes, so that a configure step alone does not touch it.
file(COPY_FILE ${PROJECT_BINARY_DIR}/doc/copyright.new ${PROJECT_BINARY_DIR}/doc/copyright
     ONLY_IF_DIFFERENT)
file(REMOVE ${PROJECT_BINARY_DIR}/doc/copyright.new)
set(OBJCAFE_COPYRIGHT ${PROJECT_BINARY_DIR}/doc/copyright)
