# Helpers shared by every folder's CMakeLists.txt.

# tf_library(NAME SOURCES... [DEPS libs...]): a static library for one source folder (an interface
# library while the folder holds only headers).
function(tf_library name)
  cmake_parse_arguments(TF "" "" "SOURCES;DEPS" ${ARGN})
  if(TF_SOURCES)
    add_library(${name} STATIC ${TF_SOURCES})
    target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
    target_link_libraries(${name} PUBLIC ${TF_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}/src")
    target_link_libraries(${name} INTERFACE ${TF_DEPS})
  endif()
endfunction()

# tf_test(NAME SOURCES... [DEPS libs...]): a GoogleTest program whose tests ctest lists one by one.
function(tf_test name)
  cmake_parse_arguments(TF "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${TF_SOURCES})
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests" "${CMAKE_SOURCE_DIR}/src")
  target_link_libraries(${name} PRIVATE ${TF_DEPS} tf_testsupport GTest::gtest gmock)
  target_precompile_headers(${name} REUSE_FROM tf_test_pch)
  # tests/support/test_main.cpp sets the headless drivers and the data folders for every test.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST)
endfunction()

# tf_bench(NAME SOURCES... [DEPS libs...]): a Google Benchmark program.
function(tf_bench name)
  cmake_parse_arguments(TF "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${TF_SOURCES})
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/src")
  target_link_libraries(${name} PRIVATE ${TF_DEPS} benchmark::benchmark)
endfunction()
