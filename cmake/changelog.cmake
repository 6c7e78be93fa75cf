# SPDX-License-Identifier: MIT
# CHANGELOG.md is the project's one changelog. This turns its releases into the Debian
# changelog that the package carries as usr/share/doc/objcafe/changelog.gz, and gives the
# date of the newest release as OBJCAFE_RELEASE_DATE (the man page's date). A CHANGELOG.md
# whose newest release is not the project version stops the configure step: a release
# without its entry would otherwise go out unnoticed.
set(OBJCAFE_CHANGELOG ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${OBJCAFE_CHANGELOG})

# "Sun, 13 Dec 2026 12:00:00 +0000" for 2026-12-13: Debian's tools check the weekday.
function(objcafe_changelog_date year month_digits day_digits out_var)
  string(REGEX REPLACE "^0" "" month "${month_digits}")
  string(REGEX REPLACE "^0" "" day "${day_digits}")
  math(EXPR month_index "${month} - 1")
  # Sakamoto's method: weekday 0 is Sunday.
  set(month_offsets 0 3 2 5 0 3 5 1 4 6 2 4)
  list(GET month_offsets ${month_index} offset)
  set(y ${year})
  if(month LESS 3)
    math(EXPR y "${y} - 1")
  endif()
  math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${day}) % 7")
  set(weekdays Sun Mon Tue Wed Thu Fri Sat)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(GET weekdays ${weekday} weekday_name)
  list(GET months ${month_index} month_name)
  set(${out_var} "${weekday_name}, ${day_digits} ${month_name} ${year} 12:00:00 +0000" PARENT_SCOPE)
endfunction()

function(objcafe_changelog_fail line_number message)
  message(FATAL_ERROR "${OBJCAFE_CHANGELOG}:${line_number}: ${message}")
endfunction()

# Lines are split by hand: a ';' or a '[' in the text would confuse a CMake list.
file(READ ${OBJCAFE_CHANGELOG} changelog_text)
string(REPLACE ";" "<semicolon>" changelog_text "${changelog_text}")
string(REPLACE "[" "<open-bracket>" changelog_text "${changelog_text}")
string(REPLACE "]" "<close-bracket>" changelog_text "${changelog_text}")
string(REPLACE "\n" ";" changelog_lines "${changelog_text}")

set(debian_changelog "")
set(entry "")
set(release_version "")

# Closes the release read so far as one Debian changelog entry.
macro(objcafe_changelog_close_release)
  if(NOT release_version STREQUAL "")
    if(entry STREQUAL "")
      objcafe_changelog_fail(${line_number} "release ${release_version} lists no item")
    endif()
    string(APPEND debian_changelog
      "objcafe (${release_version}) unstable; urgency=medium\n\n${entry}\n"
      " -- ${OBJCAFE_PACKAGE_MAINTAINER}  ${release_date}\n")
    set(entry "")
  endif()
endmacro()

set(line_number 0)
foreach(line IN LISTS changelog_lines)
  math(EXPR line_number "${line_number} + 1")
  string(REGEX REPLACE "<(semicolon|open-bracket|close-bracket)>" "." plain_line "${line}")
  string(LENGTH "${plain_line}" length)
  if(line MATCHES "^## ")
    objcafe_changelog_close_release()
    if(NOT debian_changelog STREQUAL "")
      string(APPEND debian_changelog "\n")
    endif()
    if(NOT line MATCHES "^## ([0-9]+\\.[0-9]+\\.[0-9]+) \\(([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])\\)$")
      objcafe_changelog_fail(${line_number} "a release heading reads \"## <version> (<year>-<month>-<day>)\"")
    endif()
    set(release_version ${CMAKE_MATCH_1})
    set(iso_date "${CMAKE_MATCH_2}-${CMAKE_MATCH_3}-${CMAKE_MATCH_4}")
    if(CMAKE_MATCH_3 LESS 1 OR CMAKE_MATCH_3 GREATER 12 OR CMAKE_MATCH_4 LESS 1
       OR CMAKE_MATCH_4 GREATER 31)
      objcafe_changelog_fail(${line_number} "no such date: ${iso_date}")
    endif()
    objcafe_changelog_date(${CMAKE_MATCH_2} ${CMAKE_MATCH_3} ${CMAKE_MATCH_4} release_date)
    if(NOT DEFINED OBJCAFE_RELEASE_DATE)
      if(NOT release_version VERSION_EQUAL PROJECT_VERSION)
        objcafe_changelog_fail(${line_number}
          "the newest release is ${release_version}, the project version is ${PROJECT_VERSION}")
      endif()
      set(OBJCAFE_RELEASE_DATE ${iso_date})
    endif()
  elseif(release_version STREQUAL "")
    # The introduction before the first release is not part of the Debian changelog.
  elseif(length GREATER 78)
    objcafe_changelog_fail(${line_number} "wider than 78 columns")
  elseif(line MATCHES "^- (.+)$")
    string(APPEND entry "  * ${CMAKE_MATCH_1}\n")
  elseif(line MATCHES "^  ([^ ].*)$" AND NOT entry STREQUAL "")
    string(APPEND entry "    ${CMAKE_MATCH_1}\n")
  elseif(NOT line STREQUAL "")
    objcafe_changelog_fail(${line_number}
      "a release lists items \"- text\", each continued by lines indented by two blanks")
  endif()
endforeach()
objcafe_changelog_close_release()
if(NOT DEFINED OBJCAFE_RELEASE_DATE)
  message(FATAL_ERROR "${OBJCAFE_CHANGELOG}: no release")
endif()

string(REPLACE "<semicolon>" ";" debian_changelog "${debian_changelog}")
string(REPLACE "<open-bracket>" "[" debian_changelog "${debian_changelog}")
string(REPLACE "<close-bracket>" "]" debian_changelog "${debian_changelog}")
# Replaced only when it changes, so that a configure step alone does not recompress it.
file(WRITE ${PROJECT_BINARY_DIR}/doc/changelog.new "${debian_changelog}")
file(COPY_FILE ${PROJECT_BINARY_DIR}/doc/changelog.new ${PROJECT_BINARY_DIR}/doc/changelog
     ONLY_IF_DIFFERENT)
file(REMOVE ${PROJECT_BINARY_DIR}/doc/changelog.new)
set(OBJCAFE_DEBIAN_CHANGELOG ${PROJECT_BINARY_DIR}/doc/changelog)
