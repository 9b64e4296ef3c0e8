# SPDX-License-Identifier: MIT
# Fails when a source file includes a header of a higher floor, or of another folder on its own
# floor, or names a project header without its layer, or when the waveform-audio interface
# (platform/waveout) is included above audio, whose business it is. Floors, top to bottom:
#   start-up (src/*.cpp)  >  ui, cli  >  frontend  >  playback  >  audio  >  tuning, synthesis, platform  >  text
# frontend is what the two front ends share. It belongs to them, but stands a step below them, so
# that each may include it while neither includes the other. text is the escaping of outside text
# for a message, which every floor words alike.
# Run as: cmake -DSOURCE_DIR=<src> -P CheckLayers.cmake

set(floor_start-up 6)
set(floor_ui 5)
set(floor_cli 5)
set(floor_frontend 4)
set(floor_playback 3)
set(floor_audio 2)
set(floor_tuning 1)
set(floor_synthesis 1)
set(floor_platform 1)
set(floor_text 0)
# Headers that the build generates, which have no layer.
set(generated_headers "^(ui_[A-Za-z0-9]+\\.h|VersionRecord\\.h)$")

function(layer_of path result)
  if(path MATCHES "^([^/]+)/")
    set(${result} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    set(${result} "start-up" PARENT_SCOPE)
  endif()
endfunction()

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
set(violations "")
foreach(source IN LISTS sources)
  layer_of("${source}" from)
  file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([^\"]+)\".*" "\\1" header "${line}")
    if(header MATCHES "${generated_headers}")
      continue()
    endif()
    if(NOT header MATCHES "/" AND NOT EXISTS "${SOURCE_DIR}/${header}")
      string(APPEND violations "\n  ${source}: \"${header}\" does not name its layer")
      continue()
    endif()
    layer_of("${header}" to)
    if(NOT DEFINED floor_${to})
      continue()  # res/, which sits beside the floors and includes none of them
    endif()
    if(floor_${to} GREATER floor_${from} OR (floor_${to} EQUAL floor_${from} AND NOT to STREQUAL from))
      string(APPEND violations "\n  ${source} (${from}) includes ${header} (${to})")
    elseif(header MATCHES "^platform/waveout/" AND floor_${from} GREATER floor_audio)
      string(APPEND violations "\n  ${source} (${from}) includes ${header}, which only audio may")
    endif()
  endforeach()
endforeach()

if(violations)
  message(FATAL_ERROR "Includes that do not point down a floor:${violations}")
endif()
