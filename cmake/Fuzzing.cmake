# SPDX-License-Identifier: MIT
# TAVREL_FUZZ builds the fuzz targets for libFuzzer: clang only, and every target instrumented
# for coverage so that the fuzzer sees into the libraries it calls. The fuzz preset adds the
# address and undefined-behaviour sanitizers.
option(TAVREL_FUZZ "Build the fuzz targets for libFuzzer (clang)" OFF)

if(TAVREL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "TAVREL_FUZZ needs clang's libFuzzer; configure with the fuzz preset")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
