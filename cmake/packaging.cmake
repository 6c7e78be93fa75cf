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

# `cpack --config CPackSourceConfig.cmake` makes objcafe-<version>.tar.gz: the project's
# files (scripts/list-files.sh) and nothing else, the same byte for byte from run to run
# (cmake/source_archive.cmake). It builds and tests without git. The Debian package goes to
# /usr by the generator's default.
set(CPACK_SOURCE_GENERATOR External)
set(CPACK_SOURCE_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION})
set(CPACK_EXTERNAL_PACKAGE_SCRIPT ${PROJECT_SOURCE_DIR}/cmake/source_archive.cmake)
set(CPACK_OBJCAFE_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_OBJCAFE_RELEASE_DATE ${OBJCAFE_RELEASE_DATE})

include(CPack)
