include(CTest)
find_package(GTest REQUIRED)
include(GoogleTest)

# varda_test(NAME SOURCES... LIBS ...): one GoogleTest program, its cases
# registered with ctest one by one.
function(varda_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} test_support GTest::gtest GTest::gtest_main
                                        GTest::gmock varda_warnings)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY
                                           ${CMAKE_BINARY_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    VARDA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    VARDA_BINARY_DIR="${CMAKE_BINARY_DIR}"
    VARDA_PLUGIN_DIR="${VARDA_PLUGIN_DIR}")
  # Every test gets the leak suppressions of the system libraries; a test's
  # own PROPERTIES come after and win.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT
                                  "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp"
                                  ${T_PROPERTIES})
endfunction()

if(VARDA_FUZZ)
  add_custom_target(fuzz_targets)
endif()

# Fuzz targets are built in the fuzz build only (VARDA_FUZZ, clang's libFuzzer).
function(varda_fuzz name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  if(VARDA_FUZZ)
    add_executable(${name} ${F_SOURCES})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${name} PRIVATE ${F_LIBS})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY
                                             ${CMAKE_BINARY_DIR}/fuzz)
    add_dependencies(fuzz_targets ${name})
  endif()
endfunction()

# varda_bench(NAME SOURCES... LIBS ...): a Google Benchmark program in build/bench.
function(varda_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark varda_warnings)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_compile_definitions(${name} PRIVATE VARDA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                             VARDA_PLUGIN_DIR="${VARDA_PLUGIN_DIR}")
endfunction()
