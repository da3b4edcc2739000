if(VARDA_SANITIZE)
  # "undefined" leaves out float-to-integer overflow (a double from a tag
  # converted to a short), so it is named as well.
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined,float-cast-overflow)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()

# The fuzz build instruments every library for coverage, so that a fuzz
# target sees the code it calls, not only its own file; the targets
# themselves link libFuzzer (varda_fuzz).
option(VARDA_FUZZ "Build the libFuzzer targets, with every library instrumented" OFF)
if(VARDA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "VARDA_FUZZ needs clang (CC=clang CXX=clang++)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
  add_link_options(-fsanitize=fuzzer-no-link)
endif()
