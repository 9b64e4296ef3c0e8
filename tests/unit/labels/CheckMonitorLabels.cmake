# SPDX-License-Identifier: MIT
# Fails when a test whose own body records a monitor (makes a MonitorCapture) is missing from
# TAVREL_MONITOR_TESTS, or when a name there is no test's. A test that records only through a
# helper of its fixture cannot be seen here: name it by hand (see tests/CMakeLists.txt).
# Run as: cmake -DTESTS_DIR=<tests> -DMONITOR_TESTS=<names, comma-separated> -P <this file>
cmake_minimum_required(VERSION 3.25)

string(REPLACE "," ";" monitor_tests "${MONITOR_TESTS}")
file(GLOB_RECURSE sources RELATIVE "${TESTS_DIR}" "${TESTS_DIR}/*.cpp")
set(tests "")
set(problems "")
foreach(source IN LISTS sources)
  file(READ "${TESTS_DIR}/${source}" text)
  # One list element per test: CMake splits lists at semicolons, so the code's own become commas,
  # and its brackets parentheses, which would otherwise hold semicolons together.
  string(REPLACE ";" "," text "${text}")
  string(REPLACE "[" "(" text "${text}")
  string(REPLACE "]" ")" text "${text}")
  string(REGEX REPLACE "\n(TEST(_F|_P)?\\()" "\n;\\1" text "${text}")
  foreach(block IN LISTS text)
    if(NOT block MATCHES "^TEST(_F|_P)?\\([ \n]*[A-Za-z0-9_]+,[ \n]*([A-Za-z0-9_]+)[ \n]*\\)")
      continue()
    endif()
    set(test "${CMAKE_MATCH_2}")
    list(APPEND tests "${test}")
    # The body ends at the first closing brace in the first column.
    string(FIND "${block}" "\n}" end)
    string(SUBSTRING "${block}" 0 ${end} body)
    if(body MATCHES "MonitorCapture" AND NOT test IN_LIST monitor_tests)
      string(APPEND problems "\n  ${source}: ${test} records a monitor but is not labelled monitor")
    endif()
  endforeach()
endforeach()
foreach(test IN LISTS monitor_tests)
  if(NOT test IN_LIST tests)
    string(APPEND problems "\n  ${test} is labelled monitor but is no test")
  endif()
endforeach()

if(problems)
  message(FATAL_ERROR "TAVREL_MONITOR_TESTS in tests/CMakeLists.txt does not match the tests:${problems}")
endif()
