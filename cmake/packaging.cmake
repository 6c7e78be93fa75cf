# SPDX-License-Identifier: MIT
# `cpack` in a configured build makes one Debian package holding everything that
# `cmake --install` installs: the program, its man page, the library and its headers, the
# changelog and the copyright file; lintian finds nothing to warn about in it.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME objcafe)
set(CPACK_PACKAGE_VENDOR "objcafe developers")
set(CPACK_PACKAGE_CONTACT "${OBJCAFE_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "translator of OBJ specification modules to CafeOBJ")
# Lines of the long description, each under 80 columns as Debian asks.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "objcafe reads one algebraic-specification module written in a strict subset"
  "of OBJ or of CafeOBJ, resolves the variables of its equations and writes the"
  "module as CafeOBJ text into a new file beside the input."
  "The package also holds the C++ library that does the work, its headers and"
  "a CMake package (find_package(objcafe), target objcafe::objcafe).")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${OBJCAFE_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The program needs the C and C++ runtimes only; dpkg-shlibdeps states their versions.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS cafeobj)

# `cpack --config CPackSourceConfig.cmake` makes objcafe-<version>.tar.gz: the source tree
# without build trees, packages made in it, version control and editors' scratch files. It
# builds and tests without git (scripts/list-files.sh). The Debian package goes to /usr by
# the generator's default; a prefix set here would put the archive's files under it too.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION})
string(REGEX REPLACE "([][+.*()^$?|\\])" "\\\\\\1" objcafe_source_dir_pattern "${PROJECT_SOURCE_DIR}")
set(CPACK_SOURCE_IGNORE_FILES
  "^${objcafe_source_dir_pattern}/build[^/]*(/|$)"
  "^${objcafe_source_dir_pattern}/Testing(/|$)"
  "^${objcafe_source_dir_pattern}/\\.cache(/|$)"
  "^${objcafe_source_dir_pattern}/_CPack_Packages(/|$)"
  "^${objcafe_source_dir_pattern}/[^/]*\\.(deb|tar\\.gz)$"
  "/\\.git(/|$)"
  "/compile_commands\\.json$"
  "~$" "\\.sw[op]$" "/\\.#" "/#[^/]*#$" "\\.orig$" "\\.rej$")

include(CPack)
