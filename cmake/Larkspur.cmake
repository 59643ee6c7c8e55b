# Helpers shared by every CMakeLists of the project.

# larkspur_layer(NAME DEPS...): a static library from every source in src/NAME and its
# subfolders. Sources are globbed so that adding a file or a folder needs no edit here.
function(larkspur_layer name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    # A layer of headers alone (or one still empty) is an interface library.
    add_library(larkspur_${name} INTERFACE)
    target_include_directories(larkspur_${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(larkspur_${name} INTERFACE ${ARGN})
    return()
  endif()
  add_library(larkspur_${name} STATIC ${sources})
  target_include_directories(larkspur_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(larkspur_${name} PUBLIC ${ARGN})
  target_compile_options(larkspur_${name} PRIVATE -Werror=implicit-fallthrough)
endfunction()

# larkspur_unit_test(NAME SOURCES... LIBS libs...): one GoogleTest executable registered with CTest.
# With LARKSPUR_UNITY_TESTS (on by default) a target's test sources compile as one unit: each
# test file parses the GoogleTest and engine headers again, which is most of what compiling
# tests costs, so one unit per target takes a fraction of the time. Test files therefore keep
# the names in their anonymous namespaces distinct within a target; a file that cannot is
# left out with the source property SKIP_UNITY_BUILD_INCLUSION.
find_package(GTest QUIET)
option(LARKSPUR_UNITY_TESTS "Compile each unit-test target's sources as one unit" ON)
function(larkspur_unit_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/test_main.cpp)
  if(LARKSPUR_UNITY_TESTS)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
    # gcc takes the test files included into the unit for headers, and warns that a fixture
    # of an anonymous namespace is the base of a test class: true of every test file.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE LARKSPUR_TEST_TMP_DIR="${CMAKE_BINARY_DIR}/test-tmp")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()
