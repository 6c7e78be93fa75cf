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
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${OBJCAFE_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The program needs the C and C++ runtimes only; dpkg-shlibdeps states their versions.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS cafeobj)

include(CPack)
