# SPDX-License-Identifier: MIT
# cmake -DPROGRAM=<executable> -P CheckVersionSection.cmake
# Fails unless `readelf -p .tavrel_version` lists exactly the version record below.

set(expected
  "FileVersion=1.1.0.0"
  "ProductVersion=1.0.0.0"
  "FileVersionNumber=1.1.0.0"
  "ProductVersionNumber=1.1.0.0"
  "FileDescription=pulse generator"
  "ProductName=Tavrel"
  "InternalName=Tavrel"
  "OriginalFilename=Tavrel"
  "CompanyName=Tavrel developers"
  "LegalCopyright=Tavrel developers"
  "LegalTrademarks="
  "Comments="
  "Translation=0x0411,932")

execute_process(COMMAND readelf -p .tavrel_version "${PROGRAM}"
                OUTPUT_VARIABLE dump RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "readelf failed on ${PROGRAM}")
endif()

# Each string comes as "  [offset]  text".
string(REGEX MATCHALL "\\[ *[0-9a-f]+\\]  [^\n]*" lines "${dump}")
set(entries)
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^\\[ *[0-9a-f]+\\]  " "" entry "${line}")
  list(APPEND entries "${entry}")
endforeach()

if(NOT entries STREQUAL expected)
  list(JOIN entries "\n  " found)
  message(FATAL_ERROR "The version section holds\n  ${found}\n${dump}")
endif()
