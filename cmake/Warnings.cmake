# Warnings for every target of ours; third-party headers come in as SYSTEM.
add_library(varda_warnings INTERFACE)
target_compile_options(varda_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wcast-align -Wnull-dereference -Wformat=2
  -Wimplicit-fallthrough
  $<$<COMPILE_LANGUAGE:CXX>:-Wnon-virtual-dtor -Woverloaded-virtual -Wold-style-cast>)
if(VARDA_WERROR)
  target_compile_options(varda_warnings INTERFACE -Werror)
endif()
