# SPDX-License-Identifier: MIT
# TAVREL_SANITIZE takes a -fsanitize= list ("address,undefined", "thread") and applies it to every
# target, so that the sanitizer presets build the whole program the same way.
set(TAVREL_SANITIZE "" CACHE STRING "Sanitizers to build with, as passed to -fsanitize=")

if(TAVREL_SANITIZE)
  add_compile_options(-fsanitize=${TAVREL_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${TAVREL_SANITIZE})
  # A test that must know the runtime's own limits (gcc names no sanitizer in a macro).
  if(TAVREL_SANITIZE MATCHES "undefined")
    add_compile_definitions(TAVREL_SANITIZE_UNDEFINED)
  endif()
endif()
