# Helpers shared by every module's CMakeLists.txt.
#
#   vx_library(<name> [SOURCES <files...>] [DEPS <targets...>])
#     One static library per module. Code includes a module's headers by the
#     module's directory name ("stdcxx/ptr.h", "qembra142/qembraio.h"), and a
#     module sees only its own headers and those of the modules it links:
#     each library gets an include root of its own that holds just one link to
#     its directory (vx_include_root). Including a module one does not link
#     fails to compile, which keeps the layering honest.
#
#   vx_test(<name> SOURCES <files...> [DEPS <targets...>] [DISPLAY] [SHARDS <n>]
#           [COST <seconds>] [SANITIZER_SKIP <gtest patterns...>])
#     A GoogleTest executable, registered with CTest as one test per binary
#     (or as <n> shards of it): a binary runs whole in one process, its cases
#     shuffled and, in the plain build, repeated (VX_GTEST_ARGS). DISPLAY marks
#     tests that need an X server: each such test runs under a virtual X
#     server of its own (scripts/with-xvfb.sh, vx_display_command), so
#     display tests run side by side and none sees another's windows.
#     Every test links vxtest (testsupport/vxtest: scratch directories).
#     COST is about how long the binary runs (split among its shards): CTest
#     starts the longest first, which a fresh clone has no timings to tell
#     it, so that two cores do not end with one of them idle beside the
#     last long test.
#     SANITIZER_SKIP names the slowest whole runs that the sanitizer build
#     leaves to the plain build: smaller cases of the same binary take the
#     same code under the sanitizers; the plain build runs every test.
#     No precompiled header: measured here it saved about 6% of a test's
#     compile, and its build-path-specific image kept the compiler cache
#     from serving the tests to another checkout.
#
#   vx_test_paths(<test> <NAME> <value> [<NAME> <value>...])
#     Paths the test looks up with vxtest::path("NAME") (fixture directories,
#     programs it runs; generator expressions allowed). They live in one
#     generated source per binary, so no test object holds a checkout's
#     absolute path and the compiler cache serves them to any clone.
include_guard(GLOBAL)

# Arguments every test binary runs with. The plain build proves that a binary
# passes repeated and shuffled in one process; the sanitizer build runs each
# binary once.
if(VX_SANITIZE)
  set(vx_default_gtest_args "--gtest_shuffle")
else()
  set(vx_default_gtest_args "--gtest_shuffle;--gtest_repeat=2")
endif()
set(VX_GTEST_ARGS "${vx_default_gtest_args}" CACHE STRING
    "Arguments given to every GoogleTest binary run by CTest")

# The low optimisation of the generated SWIG wrappers (cmake/VxSwig.cmake):
# -O1 in the plain build, -O0 under the sanitizers, where instrumented
# optimisation costs the most.
if(VX_SANITIZE)
  set(VX_LOW_OPT -O0)
else()
  set(VX_LOW_OPT -O1)
endif()
# The tests' own sources are compiled unoptimised in both builds: what they
# run at length (the generator, the mesh audit, the sample surfaces) lives
# in libraries built at the build's level, while the test bodies, the
# fixture builders and the child-process drivers around them run briefly
# and took a third more compile time at -O1.
set(VX_TEST_OPT -O0 CACHE STRING "Optimisation of the tests' own sources")

function(vx_include_root target)
  get_filename_component(dirname ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  file(MAKE_DIRECTORY ${root})
  if(NOT EXISTS ${root}/${dirname})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${dirname} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})
  # Reports print source paths from __FILE__: name a header reached through
  # the link by its place in the source tree. Later maps win, and these come
  # after the tree-wide one.
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_options(${target} PUBLIC -ffile-prefix-map=${root}/${dirname}=${rel})
endfunction()

function(vx_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  vx_include_root(${name})
  vx_unity(${name} ${VX_LIBRARY_UNITY_BATCH})
  if(A_DEPS)
    target_link_libraries(${name} PUBLIC ${A_DEPS})
  endif()
endfunction()

# The screen every display test's server gives it.
set(VX_XVFB_SCREEN "-screen 0 1280x1024x24")

# The environment every test runs in. Leak checks read the suppressions of
# the X and GL libraries. The software renderer runs without worker threads:
# the leak checker stops every thread at exit, and it crashed now and then
# on the renderer's idle ones. The renderer keeps its shader cache in the
# build tree: every forked test child would otherwise compile the same
# shaders again, most of a display case's time (under the sanitizers, half
# of the viewer tests'). The cache has a thread of its own, which the driver
# stops at exit: the leak check therefore runs before the exit
# (vxtest/leak_check.h), and scripts/sanitizer-retry.sh still runs again a
# test that met a crash of the checker's tracer.
# A test that sets no settings folder of its own, and the toolkit's own
# preferences, write into a home in the build tree, never the user's.
set(VX_TEST_HOME "${PROJECT_BINARY_DIR}/test-home")
file(MAKE_DIRECTORY "${VX_TEST_HOME}/.config")
set(VX_TEST_ENV
  "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/scripts/lsan.supp"
  "LP_NUM_THREADS=0"
  "MESA_SHADER_CACHE_DIR=${PROJECT_BINARY_DIR}/mesa-shader-cache"
  "HOME=${VX_TEST_HOME}"
  "XDG_CONFIG_HOME=${VX_TEST_HOME}/.config")

function(vx_test_paths name)
  list(LENGTH ARGN count)
  math(EXPR odd "${count} % 2")
  if(odd)
    message(FATAL_ERROR "vx_test_paths(${name}): every NAME needs a value")
  endif()
  set(lines "")
  while(ARGN)
    list(POP_FRONT ARGN key value)
    list(APPEND lines "${key}=${value}")
  endwhile()
  set_property(TARGET ${name} APPEND PROPERTY VX_TEST_PATHS ${lines})
endfunction()

# The generated source of a test binary's paths, filled from its
# VX_TEST_PATHS property when the build system is generated.
function(vx_test_paths_source name out)
  set(file ${CMAKE_CURRENT_BINARY_DIR}/${name}_paths.cpp)
  set(lines "$<GENEX_EVAL:$<JOIN:$<TARGET_PROPERTY:${name},VX_TEST_PATHS>,\\n>>")
  file(GENERATE OUTPUT ${file} CONTENT
       "// Generated: the paths this test binary looks up.\nextern \"C\" const char vxtest_paths[] = \"${lines}\";\n")
  set(${out} ${file} PARENT_SCOPE)
endfunction()

# Sources are compiled a few at a time in one unit: most of a file's
# compile is parsing the headers it includes (the test framework, the
# mesh structure, FLTK), which a batch parses once. Each target takes its
# batch size from VX_LIBRARY_UNITY_BATCH or VX_TEST_UNITY_BATCH (0 or 1:
# every file alone); vx_unity_build writes the batches once every target
# has its sources. Files named in cmake/unity-alone.txt are compiled alone:
# their file-local names clash with a neighbour's, or their object is read
# on its own (the predicates). A new clash shows as a compile error of the
# batch ("redefinition of ..."): list the file there, or rename the helper.
set(VX_LIBRARY_UNITY_BATCH 8 CACHE STRING "Library sources compiled together in one unit (0: off)")
set(VX_TEST_UNITY_BATCH 8 CACHE STRING "Test sources compiled together in one unit (0: off)")
function(vx_unity target batch)
  if(batch GREATER 1)
    set_property(TARGET ${target} PROPERTY VX_UNITY_BATCH ${batch})
  else()
    set_property(TARGET ${target} PROPERTY VX_UNITY_BATCH 0)
  endif()
endfunction()
function(vx_test_unity name)
  vx_unity(${name} ${VX_TEST_UNITY_BATCH})
endfunction()

# The batches of every target marked by vx_unity; run once all targets have
# their sources (stage folders add sources to a target defined elsewhere).
# A batch is a generated file that includes its sources by paths relative
# to itself: it reads the same in every clone, so the compiler cache serves
# it to a checkout at another place. Sources outside the source tree
# (generated ones), sources with flags of their own and the files of
# cmake/unity-alone.txt keep their own unit.
function(vx_unity_build)
  file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/unity-alone.txt alone REGEX "^[^#]")
  list(TRANSFORM alone PREPEND ${PROJECT_SOURCE_DIR}/)
  vx_targets_below(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(batch ${target} VX_UNITY_BATCH)
    if(NOT batch GREATER 1)
      continue()
    endif()
    vx_unity_split(${target} kept batched)
    list(LENGTH batched count)
    if(count LESS 2)
      continue()
    endif()
    vx_unity_write(${target} ${batch} "${batched}" units)
    # The batches link first, as in CMake's own unity build: a test's
    # tables read constants of its fixtures during static initialisation.
    set_property(TARGET ${target} PROPERTY SOURCES ${units} ${kept})
  endforeach()
endfunction()

# Splits the sources of <target> into those kept as they are and the C++
# sources to batch (absolute paths, in the target's order). Reads `alone`
# from the caller.
function(vx_unity_split target kept_out batched_out)
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  set(kept "")
  set(batched "")
  foreach(source IN LISTS sources)
    if(source MATCHES "\\$<" OR NOT source MATCHES "\\.(cpp|cc|cxx)$")
      list(APPEND kept ${source})
      continue()
    endif()
    get_filename_component(path ${source} ABSOLUTE BASE_DIR ${dir})
    set(own "")
    foreach(property COMPILE_OPTIONS COMPILE_DEFINITIONS COMPILE_FLAGS INCLUDE_DIRECTORIES)
      get_source_file_property(value ${path} TARGET_DIRECTORY ${target} ${property})
      if(value)
        set(own ON)
      endif()
    endforeach()
    string(FIND "${path}" "${PROJECT_SOURCE_DIR}/" in_tree)
    string(FIND "${path}" "${PROJECT_BINARY_DIR}/" in_build)
    if(own OR path IN_LIST alone OR NOT in_tree EQUAL 0 OR in_build EQUAL 0)
      list(APPEND kept ${path})
    else()
      list(APPEND batched ${path})
    endif()
  endforeach()
  set(${kept_out} "${kept}" PARENT_SCOPE)
  set(${batched_out} "${batched}" PARENT_SCOPE)
endfunction()

# Writes the batches of <target> (<batch> sources each) and returns their
# paths. A file is rewritten only when its text changes, so reconfiguring
# rebuilds nothing. Paths the compiler prints (__FILE__, debug information)
# name a batched source by its place in the source tree, as when it is
# compiled alone.
function(vx_unity_write target batch sources out)
  get_target_property(bindir ${target} BINARY_DIR)
  set(dir ${bindir}/${target}_unity)
  file(RELATIVE_PATH up ${dir} ${PROJECT_SOURCE_DIR})
  string(REGEX REPLACE "/$" "" up "${up}")
  set(units "")
  set(text "")
  set(n 0)
  set(index 0)
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${source})
    string(APPEND text "#include \"${up}/${rel}\"\n")
    math(EXPR n "${n} + 1")
    if(n EQUAL batch)
      vx_unity_file(${dir}/unity_${index}.cpp "${text}")
      list(APPEND units ${dir}/unity_${index}.cpp)
      math(EXPR index "${index} + 1")
      set(text "")
      set(n 0)
    endif()
  endforeach()
  if(n GREATER 0)
    vx_unity_file(${dir}/unity_${index}.cpp "${text}")
    list(APPEND units ${dir}/unity_${index}.cpp)
  endif()
  # A type of the anonymous namespace is fine in a source: in a batch
  # every source is an included file, which the warning takes for a header.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set_source_files_properties(${units} TARGET_DIRECTORY ${target}
                                PROPERTIES COMPILE_OPTIONS -Wno-subobject-linkage)
  endif()
  set_property(TARGET ${target} APPEND PROPERTY COMPILE_OPTIONS -ffile-prefix-map=${dir}/${up}/=)
  set(${out} "${units}" PARENT_SCOPE)
endfunction()

function(vx_unity_file path text)
  set(VX_UNITY_TEXT "// Generated by vx_unity_build: sources compiled as one unit.\n${text}")
  file(CONFIGURE OUTPUT ${path} CONTENT "@VX_UNITY_TEXT@" @ONLY)
endfunction()

# <out>: the command given, run under a virtual X server of its own. A
# server per test, rather than one for the whole run taken in turns: display
# tests run side by side, a busy neighbour never shows a frame late on a
# test's screen, and a test run by hand needs no server started for it.
function(vx_display_command out)
  set(${out} ${PROJECT_SOURCE_DIR}/scripts/with-xvfb.sh -s "${VX_XVFB_SCREEN}" ${ARGN} PARENT_SCOPE)
endfunction()

# The test framework's headers are parsed once for all tests: they are
# most of what a small test source costs to compile. One empty program
# precompiles them with the tests' own flags and every test target reads
# that header (VX_TEST_PCH off: each source parses them itself). They come
# before a test's first line, so a test cannot define a macro they read.
set(VX_TEST_PCH ON CACHE BOOL "Test sources read the test framework precompiled")
function(vx_test_pch name)
  if(NOT VX_TEST_PCH)
    return()
  endif()
  if(NOT TARGET vx_test_pch)
    set(main ${PROJECT_BINARY_DIR}/vx_test_pch_main.cpp)
    file(CONFIGURE OUTPUT ${main} CONTENT "// Generated: the program that precompiles the tests' headers.\nint main() { return 0; }\n")
    add_executable(vx_test_pch ${main})
    target_link_libraries(vx_test_pch PRIVATE GTest::gtest GTest::gmock)
    target_compile_options(vx_test_pch PRIVATE ${VX_TEST_OPT})
    target_precompile_headers(vx_test_pch PRIVATE <gtest/gtest.h> <gmock/gmock.h>
      <algorithm> <array> <cmath> <cstdio> <cstring> <fstream> <functional>
      <map> <memory> <set> <sstream> <string> <vector>)
  endif()
  target_precompile_headers(${name} REUSE_FROM vx_test_pch)
endfunction()

function(vx_test name)
  cmake_parse_arguments(A "DISPLAY" "SHARDS;COST" "SOURCES;DEPS;SANITIZER_SKIP" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  vx_test_paths_source(${name} paths_source)
  target_sources(${name} PRIVATE ${paths_source})
  # One line of data: loading the precompiled header would cost it seconds
  # where it compiles in a tenth of one.
  set_source_files_properties(${paths_source} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  target_link_libraries(${name} PRIVATE ${A_DEPS} vxtest vxtest_leakcheck GTest::gtest GTest::gmock
                        GTest::gtest_main)
  target_compile_options(${name} PRIVATE ${VX_TEST_OPT})
  vx_test_pch(${name})
  vx_test_unity(${name})
  set(labels unit)
  if(A_DISPLAY)
    set(labels display)
  endif()
  if(NOT A_SHARDS)
    set(A_SHARDS 1)
  endif()
  set(cost 0)
  if(A_COST)
    math(EXPR cost "${A_COST} / ${A_SHARDS}")
  endif()
  set(env "${VX_TEST_ENV}")
  # The file, not the target's name: CTest resolves a target's name only
  # where it stands first in the command.
  set(command $<TARGET_FILE:${name}>)
  if(VX_SANITIZE AND A_SANITIZER_SKIP)
    # A filter of the environment: a rerun of the retry script names its
    # tests on the command line, which takes precedence.
    list(JOIN A_SANITIZER_SKIP ":" skip)
    list(APPEND env "GTEST_FILTER=-${skip}")
  endif()
  if(VX_SANITIZE)
    # The leak checker's tracer crashes now and then on its own; the script
    # repeats only such a run.
    set(command ${PROJECT_SOURCE_DIR}/scripts/sanitizer-retry.sh $<TARGET_FILE:${name}>)
  endif()
  if(A_DISPLAY)
    vx_display_command(command ${command})
  endif()
  if(A_SHARDS EQUAL 1)
    add_test(NAME ${name} COMMAND ${command} ${VX_GTEST_ARGS}
             WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${name} PROPERTIES LABELS ${labels} TIMEOUT 900 COST ${cost}
                         ENVIRONMENT "${env}")
    return()
  endif()
  math(EXPR last "${A_SHARDS} - 1")
  foreach(i RANGE ${last})
    add_test(NAME ${name}.shard${i} COMMAND ${command} ${VX_GTEST_ARGS}
             WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${name}.shard${i} PROPERTIES LABELS ${labels} TIMEOUT 900 COST ${cost}
      ENVIRONMENT "${env};GTEST_TOTAL_SHARDS=${A_SHARDS};GTEST_SHARD_INDEX=${i}")
  endforeach()
endfunction()

# Copies Resources/ to <build>/Resources on every build, so that edits to the
# wrapper scripts reach the build tree without reconfiguring. The old copy is
# removed first: a resource deleted from the source must not live on in the
# build tree and keep a test green.
function(vx_copy_resources)
  add_custom_target(vx_resources ALL
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${PROJECT_BINARY_DIR}/Resources
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${VX_SOURCE_RESOURCES} ${PROJECT_BINARY_DIR}/Resources
    COMMENT "Copying resources")
endfunction()

# Adds the module directories in the order given; each must have its
# CMakeLists.txt (a missing one is a broken checkout, not an optional part).
function(vx_add_modules)
  foreach(dir IN LISTS ARGN)
    if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      message(FATAL_ERROR "module ${dir}: ${dir}/CMakeLists.txt is missing")
    endif()
    add_subdirectory(${PROJECT_SOURCE_DIR}/${dir} ${PROJECT_BINARY_DIR}/${dir})
  endforeach()
endfunction()

# The targets defined in directory <dir> and in the directories below it.
function(vx_targets_below dir out)
  get_property(found DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    vx_targets_below(${sub} below)
    list(APPEND found ${below})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# The sanitizer build makes what its tests run: the benchmarks (targets
# named *_bench, the CGAL-heavy ones among them) are left out of its default
# build. The plain build still compiles every one of them.
function(vx_sanitizer_scope)
  if(NOT VX_SANITIZE)
    return()
  endif()
  vx_targets_below(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    if(target MATCHES "_bench$")
      set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL ON)
    endif()
  endforeach()
endfunction()
