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
  # Test binaries find the shipped data as the game does (platform/files/DataRoot.h); their own
  # fixtures are read from the source tree.
  target_compile_definitions(${name} PRIVATE CW_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
  cw_set_warnings(${name})
  # No test reaches the desktop's session bus or the user's systemd: a test that wants a bus
  # starts its own.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "DBUS_SESSION_BUS_ADDRESS=;CROSSWISE_SYSTEMD_RUN=;CROSSWISE_SYSTEMCTL=")
endfunction()

# cw_link_closure(target out_var)
# Every library `target` links, directly or through the libraries it links, as CMake names them
# (targets such as PkgConfig::HTTPLIB or CLI11::CLI11, and plain files). Call it once every target
# is declared.
function(cw_link_closure target out_var)
  set(seen "")
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue item)
    if(item IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${item})
    if(NOT TARGET ${item})
      continue()
    endif()
    get_target_property(type ${item} TYPE)
    set(deps "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${item} LINK_LIBRARIES)
      if(direct)
        list(APPEND deps ${direct})
      endif()
    endif()
    get_target_property(interface ${item} INTERFACE_LINK_LIBRARIES)
    if(interface)
      list(APPEND deps ${interface})
    endif()
    foreach(dep IN LISTS deps)
      # $<LINK_ONLY:x> and similar wrappers name a library all the same.
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" dep "${dep}")
      list(APPEND queue ${dep})
    endforeach()
  endwhile()
  list(REMOVE_ITEM seen ${target})
  set(${out_var} "${seen}" PARENT_SCOPE)
endfunction()
