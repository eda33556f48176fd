# The moc step of a target depends on every header of its folder, so a header
# that arrives later (a new file from a merge) is scanned in an existing build
# folder too, not only in a fresh one.
function(orbek_moc_on_new_headers name sources)
  set(headers ${sources})
  list(FILTER headers INCLUDE REGEX "\\.h$")
  set_property(TARGET ${name} APPEND PROPERTY AUTOGEN_TARGET_DEPENDS ${headers})
endfunction()

# Precompiled headers: the Qt, standard and GoogleTest headers are parsed once
# and shared. Every library reuses the precompiled header of orbek_pch and
# every test program the one of orbek_test_pch; their compile flags match
# the reusing targets' (same Qt modules, standard and warnings), which GCC
# checks (-Winvalid-pch) before it uses one. ORBEK_PCH=OFF turns them off.
option(ORBEK_PCH "Use precompiled headers" ON)

# Test code is compiled without optimisation and with line tables only: it is
# the larger part of the compile time (GoogleTest macros), optimising it gains
# the tests nothing, and a failing test still shows its file and line; the
# libraries under test keep the build type's optimisation and debug
# information (a checked build's, below, less).
set(ORBEK_TEST_OPTIONS -O0 -g1 CACHE STRING "Extra compile options of the test programs")

# The device tables are aggregates whose members have defaults: an
# initializer that names only the members it sets is their usual form.
set(ORBEK_WARNINGS -Wall -Wextra -Wno-missing-field-initializers)

# Unity builds: each library and test program compiles its sources in
# batches, each batch one compiler run, so the Qt, standard and GoogleTest
# headers are parsed once a batch instead of once a file. The sources of one
# target then share a translation unit: names at file scope (anonymous
# namespaces, static functions, using-declarations) must not repeat across
# the files of one folder. ORBEK_UNITY=OFF compiles file by file.
option(ORBEK_UNITY "Compile each target's sources in batches" ON)
set(ORBEK_UNITY_BATCH 8 CACHE STRING "Sources in one unity batch")

function(orbek_unity name)
  if(ORBEK_UNITY)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE BATCH
                                             UNITY_BUILD_BATCH_SIZE ${ORBEK_UNITY_BATCH})
    # A source included into a batch is no longer the main file, so GCC takes
    # a test fixture in an anonymous namespace for one in a header.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()

# The moc output of a target is compiled without the precompiled header: it
# includes only its own headers and Qt's, and the header's binary form costs
# more to load than those take to parse.
function(orbek_moc_without_pch name)
  get_target_property(binary_dir ${name} BINARY_DIR)
  set_source_files_properties(${binary_dir}/${name}_autogen/mocs_compilation.cpp
                              TARGET_DIRECTORY ${name} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

function(orbek_pch_target name header options)
  add_library(${name} OBJECT ${CMAKE_SOURCE_DIR}/cmake/OrbekPch.cpp)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tools
                                             ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARGN})
  target_compile_options(${name} PRIVATE ${ORBEK_WARNINGS} ${options})
  target_precompile_headers(${name} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/${header})
endfunction()

# orbek_use_pch(target pch header "options" deps...): target reuses the
# precompiled header of pch, made first with the same options and deps.
function(orbek_use_pch target pch header options)
  if(NOT ORBEK_PCH)
    return()
  endif()
  if(NOT TARGET ${pch})
    orbek_pch_target(${pch} ${header} "${options}" ${ARGN})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${pch})
  orbek_moc_without_pch(${target})
endfunction()

# One static library per source folder. Sources are globbed so a new file
# needs no CMake change; a folder without sources yields an interface library.
function(orbek_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.h)
  list(FILTER sources EXCLUDE REGEX "/app/")
  set(cpp ${sources})
  list(FILTER cpp INCLUDE REGEX "\\.cpp$")
  if(cpp)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tools)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    target_compile_options(${name} PRIVATE ${ORBEK_WARNINGS})
    orbek_moc_on_new_headers(${name} "${sources}")
    orbek_unity(${name})
    # The simulator is plain C++ that may use names Qt defines as macros
    # (slots, signals, emit): it does not get the Qt headers forced on it.
    if(NOT dir MATCHES "^tools/")
      orbek_use_pch(${name} orbek_pch OrbekPch.h "" Qt6::Widgets Qt6::Network)
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tools)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# One GoogleTest executable per test folder, registered with CTest.
function(orbek_test name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  orbek_moc_on_new_headers(${name} "${sources}")
  target_link_libraries(${name} PRIVATE orbek_testsupport ${ARG_DEPS})
  target_compile_options(${name} PRIVATE ${ORBEK_WARNINGS} ${ORBEK_TEST_OPTIONS})
  orbek_unity(${name})
  orbek_use_pch(${name} orbek_test_pch OrbekTestPch.h "${ORBEK_TEST_OPTIONS}" Qt6::Widgets
                Qt6::Network Qt6::Test GTest::gtest)
  gtest_discover_tests(${name}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120
    DISCOVERY_TIMEOUT 60
    DISCOVERY_MODE PRE_TEST)
endfunction()

# Compiler cache when installed. Paths are hashed relative to the source tree
# and without the build folder, so clones and work trees share their objects.
find_program(ORBEK_CCACHE ccache)
if(ORBEK_CCACHE)
  # The sloppiness lets ccache cache sources compiled with a precompiled
  # header (it cannot see inside the header's binary form).
  set(CMAKE_CXX_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${ORBEK_CCACHE})
endif()

# Checked builds. ORBEK_UBSAN builds everything with UndefinedBehaviorSanitizer
# (float-cast-overflow included) and no recovery: undefined behaviour stops
# the program with a report, so it fails its test. scripts/test builds so, in
# build-test/; the program scripts/run starts (build/) is not instrumented.
# ORBEK_SANITIZE adds AddressSanitizer (scripts/sanitize, build-sanitize/).
# ORBEK_FUZZ also adds libFuzzer coverage and the fuzz targets of tests/fuzz;
# it needs clang. The flags apply to every target alike, so the precompiled
# headers match the targets that reuse them.
option(ORBEK_UBSAN "Build with UndefinedBehaviorSanitizer, stopping at the first finding" OFF)
option(ORBEK_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(ORBEK_FUZZ "Build the libFuzzer targets of tests/fuzz (clang)" OFF)
set(ORBEK_UB_CHECKS undefined,float-cast-overflow)
if(ORBEK_SANITIZE OR ORBEK_FUZZ)
  set(ORBEK_SANITIZERS address,${ORBEK_UB_CHECKS})
elseif(ORBEK_UBSAN)
  set(ORBEK_SANITIZERS ${ORBEK_UB_CHECKS})
endif()
# The checks go into the code before it is optimised, so less optimisation
# hides no fault: the libraries of a checked build are optimised less (-O1,
# line tables only), which keeps its compile time near that of the program's
# own build. The test programs keep their ORBEK_TEST_OPTIONS.
set(ORBEK_CHECKED_OPTIONS -O1 -g1 CACHE STRING "Extra compile options of the checked builds")
if(ORBEK_SANITIZERS)
  add_compile_options(-fsanitize=${ORBEK_SANITIZERS} -fno-sanitize-recover=${ORBEK_UB_CHECKS}
                      -fno-omit-frame-pointer ${ORBEK_CHECKED_OPTIONS})
  add_link_options(-fsanitize=${ORBEK_SANITIZERS})
  # GCC's bounds warnings follow the paths the sanitizers' checks add and
  # report reads those checks rule out (a record read past a buffer the code
  # has just grown); the program's own build keeps the warning.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-array-bounds)
  endif()
endif()
if(ORBEK_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "ORBEK_FUZZ needs clang: -DCMAKE_CXX_COMPILER=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
