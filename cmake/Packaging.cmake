# SPDX-License-Identifier: MIT
# The Debian package, built with `cpack -G DEB` (scripts/package): both programs with their icons,
# desktop entry, metainfo, manual pages and completion. Its library dependencies come from
# dpkg-shlibdeps; the window's Japanese font is the one it cannot find by itself.

set(TAVREL_PACKAGE_DOCDIR "${CMAKE_INSTALL_DATADIR}/doc/tavrel")

# Debian's copyright file, in the machine-readable format, with the licence text of LICENSE.
file(READ "${PROJECT_SOURCE_DIR}/LICENSE" licence)
string(REGEX REPLACE "^.*\n\n(Permission is hereby granted)" "\\1" licence "${licence}")
string(REGEX REPLACE "\n+$" "" licence "${licence}")
string(REGEX REPLACE "\n\n" "\n.\n" licence "${licence}")
string(REGEX REPLACE "\n" "\n " licence " ${licence}")
set(TAVREL_LICENCE_TEXT "${licence}")
configure_file("${PROJECT_SOURCE_DIR}/res/debian/copyright.in" copyright @ONLY)
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/copyright" DESTINATION "${TAVREL_PACKAGE_DOCDIR}")

# A native package keeps its changelog as changelog.gz, compressed without a time stamp.
find_program(GZIP gzip REQUIRED)
add_custom_command(
  OUTPUT changelog.gz
  COMMAND "${GZIP}" -9 --no-name --stdout "${PROJECT_SOURCE_DIR}/res/debian/changelog" > changelog.gz
  DEPENDS "${PROJECT_SOURCE_DIR}/res/debian/changelog"
  VERBATIM)
add_custom_target(package_changelog ALL DEPENDS changelog.gz)
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/changelog.gz" DESTINATION "${TAVREL_PACKAGE_DOCDIR}")
install(FILES "${PROJECT_SOURCE_DIR}/res/debian/lintian-overrides"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/lintian/overrides" RENAME tavrel)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavrel)
set(CPACK_PACKAGE_VENDOR "The Tavrel developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "reference tone generator for tuning")
# CPack puts the summary first and indents the rest, marking the empty line as Debian wants.
set(CPACK_PACKAGE_DESCRIPTION
    "PCMTavrel sounds a pure sine tone at the exact pitch of a note in twelve-tone
equal temperament: set the reference A (410 to 450 Hz), a note and an octave,
read the frequency to twelve decimals and play it for a chosen number of
seconds through a PulseAudio or PipeWire sound server.

The package also holds tavrel-render, which writes the same tone to WAV,
FLAC, AIFF, AU or CAF files, prints its frequency, or plays it without a
window.")
set(TAVREL_PACKAGE_MAINTAINER "The Tavrel developers <developers@tavrel.org>"
    CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TAVREL_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-ipafont-gothic)
# Qt draws the window on X11 by itself; a native Wayland window needs Qt's Wayland platform.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
set(CPACK_STRIP_FILES ON)
# A stripped install strips symbols only; Debian's tools also drop the compiler's .comment and
# .note sections from what they package, and lintian asks for that.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(program tavrel tavrel-render)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                              \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\"
                      COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()")
include(CPack)
