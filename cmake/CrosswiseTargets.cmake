# Warning policy and the helpers that declare the project's targets, in one place.

function(cw_set_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wshadow -Wconversion -Wno-sign-conversion -Wno-missing-field-initializers -Wnon-virtual-dtor
    -Wold-style-cast -Woverloaded-virtual)
  # Assertions stay on in release builds: they guard broken preconditions only.
  target_compile_options(${target} PRIVATE -UNDEBUG)
endfunction()

# cw_add_library(name DIR dir [DEPS targets...])
# One static library per subsystem; its sources are every .cpp below DIR.
function(cw_add_library name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${ARG_DIR}/*.cpp")
  if(NOT sources)
    # A subsystem that is headers only so far.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  cw_set_warnings(${name})
endfunction()

# cw_add_test(name DIR dir DEPS targets...)
# One test binary per subsystem, built from every .cpp below DIR.
function(cw_add_test name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${ARG_DIR}/*.cpp")
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} cw_test_support GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE CW_ASSETS_DIR="${CW_ASSETS_DIR}"
    CW_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
  cw_set_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()
