# Shared build rules. One source tree, three build trees:
#   native : portable libraries and their GoogleTest tests (ASan + UBSan)
#   win64  : every Windows deliverable and the Windows-side tests, run under Wine by ctest
#   win32  : the Pelmora5 library only (built, never run)
include_guard(GLOBAL)

set(PELMORA_NATIVE OFF)
set(PELMORA_WIN64 OFF)
set(PELMORA_WIN32 OFF)
if(NOT WIN32)
  set(PELMORA_NATIVE ON)
elseif(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(PELMORA_WIN64 ON)
else()
  set(PELMORA_WIN32 ON)
endif()

set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

# Includes are written by path from the source root ("activex/core/regex/reg_exp.h").
include_directories(${CMAKE_SOURCE_DIR})
# Generated headers (the type library's) are written by path from here: "activex/core/com_win/Pelmora5.h".
set(PELMORA_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
include_directories(${PELMORA_GENERATED_DIR})
# The product version is written once, in project(VERSION); everything else reads this header.
configure_file(${CMAKE_SOURCE_DIR}/cmake/pelmora_version.h.in ${PELMORA_GENERATED_DIR}/pelmora_version.h @ONLY)

if(PELMORA_NATIVE)
  option(PELMORA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" ON)
  if(PELMORA_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    # Instrumented code at -O2 with full debug information doubles the build for little: -O1 is
    # what the sanitizers are made for, and line tables are all their reports need.
    add_compile_options(-O1 -g1)
    add_link_options(-fsanitize=address,undefined)
  endif()
  add_compile_options(-Wall -Wextra)
  # Fuzz tree: clang with -DPELMORA_FUZZ=ON builds the libFuzzer targets (pelmora_fuzz_target)
  # and the libraries they need, instead of the GoogleTest programs. ctest runs each target for
  # PELMORA_FUZZ_SECONDS.
  option(PELMORA_FUZZ "Build only the libFuzzer targets (clang, native tree)" OFF)
  set(PELMORA_FUZZ_SECONDS 20 CACHE STRING "Run time of each fuzz target under ctest, in seconds")
  if(PELMORA_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
      message(FATAL_ERROR "PELMORA_FUZZ needs clang: -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link)
  endif()
else()
  # Windows 7 API level, Unicode everywhere, no compiler DLLs to ship.
  add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
  add_compile_options(-Wall)
  add_link_options(-static -static-libgcc -static-libstdc++)
  # Line tables are enough for a backtrace under Wine; full debug information makes every object
  # four times larger and the static links of the many test programs slow.
  add_compile_options($<$<CONFIG:RelWithDebInfo,Debug>:-g1>)
endif()

# Boost.Regex header-only. The cross build must not see /usr/include as a whole,
# so it gets a folder holding nothing but a link to boost/.
set(PELMORA_BOOST_INCLUDE ${CMAKE_BINARY_DIR}/boost-include)
file(MAKE_DIRECTORY ${PELMORA_BOOST_INCLUDE})
file(CREATE_LINK /usr/include/boost ${PELMORA_BOOST_INCLUDE}/boost SYMBOLIC)
add_library(pelmora_boost_regex INTERFACE)
target_include_directories(pelmora_boost_regex SYSTEM INTERFACE ${PELMORA_BOOST_INCLUDE})
target_compile_definitions(pelmora_boost_regex INTERFACE BOOST_REGEX_STANDALONE)

# GoogleTest: the system build natively, built from its sources for the cross trees.
if(PELMORA_NATIVE)
  find_package(GTest REQUIRED)
  set(PELMORA_GTEST GTest::gtest GTest::gmock)
  set(PELMORA_GTEST_MAIN GTest::gtest_main)
elseif(PELMORA_WIN64)
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  set(PELMORA_GTEST gtest gmock)
  set(PELMORA_GTEST_MAIN gtest_main)
endif()
include(GoogleTest)
enable_testing()

# The Windows test programs share one precompiled header of what nearly all of them include
# (GoogleTest, windows.h, WRL and the standard library): parsing those once instead of in every
# test file saves about a third of each test file's compile time. The header is built by a holder
# program with the test programs' own options; GCC falls back to the plain header for a file whose
# options do not fit. (The native tree's time goes into code generation, where this gains nothing.)
if(PELMORA_WIN64)
  add_executable(pelmora_wine_test_headers ${CMAKE_SOURCE_DIR}/tests/support/wine_test_headers_holder.cpp)
  target_link_libraries(pelmora_wine_test_headers PRIVATE ${PELMORA_GTEST})
  target_compile_definitions(pelmora_wine_test_headers PRIVATE PELMORA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  target_precompile_headers(pelmora_wine_test_headers PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/wine_test_headers.h)
endif()

# Where the Windows tests' local upload server keeps its port, uploads and static files.
set(PELMORA_TEST_SERVER_DIR ${CMAKE_BINARY_DIR}/test-server)

# pelmora_add_child_folders(): every child folder that has a CMakeLists.txt, in name order.
# A module is a folder; adding one needs no change to its parent.
function(pelmora_add_child_folders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# pelmora_portable_library(name SOURCES ... [LIBS ...])
# Code that never includes windows.h; built in every tree.
function(pelmora_portable_library name)
  cmake_parse_arguments(P "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${P_SOURCES})
  if(P_LIBS)
    target_link_libraries(${name} PUBLIC ${P_LIBS})
  endif()
endfunction()

# pelmora_native_test(name SOURCES ... [LIBS ...]): GoogleTest program of the native tree.
function(pelmora_native_test name)
  if(NOT PELMORA_NATIVE OR PELMORA_FUZZ)
    return()
  endif()
  cmake_parse_arguments(P "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${P_SOURCES})
  target_link_libraries(${name} PRIVATE ${P_LIBS} ${PELMORA_GTEST} ${PELMORA_GTEST_MAIN})
  target_compile_definitions(${name} PRIVATE PELMORA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# pelmora_wine_test(name SOURCES ... [LIBS ...] [LOCKS ...] [SERVER]): GoogleTest program of the
# win64 tree, each test run under Wine in the prefix that the test script prepared. ctest runs the
# tests side by side; each owns its registry keys, folders and server session (and has a temporary
# folder of its own, see tests/support/wine_test_main.cpp). What is one for the whole prefix or
# display is named in LOCKS, and no two tests holding the same lock run at once:
#   clipboard         the clipboard of the virtual display
#   desktop           windows found on the desktop by their title (the system's dialogs), and the display's size
#   printers          the prefix's printers and printer drivers
#   printer_settings  the converter's settings, HKLM\SOFTWARE\PelmoraPrinter
#   allowed_sites     the sites allowed to use the library, HKLM\SOFTWARE\Corvane\Pelmora5
# SERVER: the tests talk to the local upload server (tests/server), found through
# PELMORA_TEST_SERVER_DIR.
set(PELMORA_WINE_TEST_LOCKS clipboard desktop printers printer_settings allowed_sites)
function(pelmora_wine_test name)
  if(NOT PELMORA_WIN64)
    return()
  endif()
  cmake_parse_arguments(P "SERVER" "" "SOURCES;LIBS;LOCKS" ${ARGN})
  add_executable(${name} ${P_SOURCES})
  target_link_libraries(${name} PRIVATE ${P_LIBS} ${PELMORA_GTEST} pelmora_wine_test_main)
  target_compile_definitions(${name} PRIVATE PELMORA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  target_precompile_headers(${name} REUSE_FROM pelmora_wine_test_headers)
  set(props TIMEOUT 300)
  if(P_SERVER)
    list(APPEND props FIXTURES_REQUIRED pelmora_upload_server
      ENVIRONMENT "PELMORA_TEST_SERVER_DIR=${PELMORA_TEST_SERVER_DIR}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 PROPERTIES ${props})

  set(locks "")
  foreach(lock IN LISTS P_LOCKS)
    if(NOT lock IN_LIST PELMORA_WINE_TEST_LOCKS)
      message(FATAL_ERROR "${name}: unknown lock '${lock}' (known: ${PELMORA_WINE_TEST_LOCKS})")
    endif()
    list(APPEND locks pelmora_${lock})
  endforeach()
  if(locks)
    # Several locks are a list, which gtest_discover_tests' PROPERTIES loses in its argument
    # parsing: they are set when ctest has read the discovered tests, named in <name>_TESTS.
    set(lock_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_locks.cmake)
    file(WRITE ${lock_file}
      "if(${name}_TESTS)\n  set_tests_properties(\${${name}_TESTS} PROPERTIES RESOURCE_LOCK \"${locks}\")\nendif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${lock_file})
  endif()
endfunction()

# pelmora_fuzz_target(name SOURCES ... [LIBS ...] [SEEDS dir] [DICT file] [INPUT_SECONDS n]): libFuzzer
# program of the fuzz tree (PELMORA_FUZZ=ON), run by ctest for PELMORA_FUZZ_SECONDS with the seed
# folder read and new inputs kept in the build tree; one input may take INPUT_SECONDS (default 10),
# more for a target whose reference pattern needs long to give up. Does nothing in the other trees.
function(pelmora_fuzz_target name)
  if(NOT PELMORA_FUZZ)
    return()
  endif()
  cmake_parse_arguments(P "" "SEEDS;DICT;INPUT_SECONDS" "SOURCES;LIBS" ${ARGN})
  if(NOT P_INPUT_SECONDS)
    set(P_INPUT_SECONDS 10)
  endif()
  add_executable(${name} ${P_SOURCES})
  target_link_libraries(${name} PRIVATE ${P_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set(corpus ${CMAKE_CURRENT_BINARY_DIR}/${name}-corpus)
  file(MAKE_DIRECTORY ${corpus})
  set(args -max_total_time=${PELMORA_FUZZ_SECONDS} -timeout=${P_INPUT_SECONDS} -rss_limit_mb=2048 -print_final_stats=1)
  if(P_DICT)
    list(APPEND args -dict=${P_DICT})
  endif()
  add_test(NAME ${name} COMMAND ${name} ${args} ${corpus} ${P_SEEDS})
  math(EXPR limit "${PELMORA_FUZZ_SECONDS} + 120 + ${P_INPUT_SECONDS}")
  set_tests_properties(${name} PROPERTIES TIMEOUT ${limit} LABELS fuzz)
endfunction()
