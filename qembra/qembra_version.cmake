# One generator version from the one source in qembra/.
#
#   qembra_add_version(<version> <library> <tests> VERSION_TESTDATA <dir>)
#     Makes the library <library> and the test binary <tests> of generator
#     version <version> (142, 143) from the calling folder (qembra14N/): both
#     compile every stage folder of qembra/ with QEMBRA_VERSION=<version>,
#     which picks the namespace (qembra_<version>), and with the names of
#     that version's own headers (qembra_version_own): the shared source
#     names no version folder. The definitions are private: a consumer picks
#     a version by including its public header (qembra142/qembramesh.h,
#     qembra143/qembramesh.h).
#     The library's include root holds qembra/ and the calling folder, so
#     the version's own files are found beside the shared ones. Each stage
#     folder is added once per version, into a binary directory of its own,
#     and names the targets as ${QEMBRA_LIB} and ${QEMBRA_TESTS}; a stage
#     adds benchmarks only where QEMBRA_PRIMARY is set (1.4.2). <dir> holds
#     the version's own goldens (the help texts).
#
#   qembra_stage_tests([EVERY_VERSION] <files...>)
#     Adds a stage's test sources to ${QEMBRA_TESTS}. 1.4.2 (and 1.4.1,
#     for the stages it compiles from here) takes every file; 1.4.3 takes
#     only those marked EVERY_VERSION. The versions differ only in the
#     constants of version.h and the `#if QEMBRA_VERSION >= 143` blocks, so
#     compiling and running the whole stage suite a second time checks the
#     same code twice. Marked are the files whose expectations differ by
#     version (version::k..., QEMBRA_VERSION, the goldens of
#     VERSION_TESTDATA) and, chosen with a coverage build, enough others
#     that every line and both sides of every condition at a version
#     branch reached by the whole suite are still reached in 1.4.3. A new
#     test that reads a version constant or reaches a new version branch
#     is marked too; the side-by-side runs (qembra_versions) compare the
#     two versions' output besides.
# Set in the scope of every folder that includes this file; the function
# is defined once.
set(QEMBRA_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR})
set(QEMBRA_STAGES predicates io mesh geometry location intersection flips insertion surface
    checks output statistics pipeline regions recovery reconstruct delaunay cavity refine
    boundary optimise steiner)

# The whole runs of real surfaces and large point sets that take minutes
# under the sanitizers; the small rows of the same tables run there.
set(QEMBRA_SANITIZER_SKIP
    Outside/OutsideStall.* OutsideRefineEnds.ProtectedCornerDoesNotStall
    OutsideRefineEnds.VolumeBoundMetInside
    Outside/OutsideSurfaces.MeshFillsTheSurface/Anchor*
    Outside/OutsideRefine.MeshMeetsItsBounds/InnerSegmentSmallVolume
    Outside/OutsideRefine.MeshMeetsItsBounds/SmoothSurfaceFineVolume
    Outside/OutsideSlivers.*
    Outside/OutsideSound.Meshed/SegmentsInAGridQuality
    Outside/OutsideCascade.NeedleTetrahedronEndsNamed/RadiusEdgeVolume
    Sets/Digest.WrittenFilesKeepTheirBytes/random_100000)

include_guard(GLOBAL)

function(qembra_stage_tests)
  cmake_parse_arguments(A "EVERY_VERSION" "" "" ${ARGN})
  if(A_EVERY_VERSION OR NOT QEMBRA_BRANCH_TESTS_ONLY)
    target_sources(${QEMBRA_TESTS} PRIVATE ${A_UNPARSED_ARGUMENTS})
  endif()
endfunction()

# The version's own headers, for a target compiled as version <version>
# from the version's folder (QEMBRA_OWN_DIR, set by the stage loop, else the
# calling folder): its texts and constants (version.h) always, its mesh and
# exchange structure where the folder has them (1.4.1), else the shared ones.
function(qembra_version_own target version)
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  if(QEMBRA_OWN_DIR)
    set(dir ${QEMBRA_OWN_DIR})
  endif()
  get_filename_component(own ${dir} NAME)
  set(mesh qembra/qembramesh.h)
  set(io qembra/qembraio.h)
  if(EXISTS ${dir}/qembraio.h)
    set(mesh ${own}/qembramesh.h)
    set(io ${own}/qembraio.h)
  endif()
  target_compile_definitions(${target} PRIVATE QEMBRA_VERSION=${version}
    QEMBRA_VERSION_H="${own}/version.h" QEMBRA_MESH_H="${mesh}" QEMBRA_IO_H="${io}")
endfunction()

# The library <lib> of generator version <version>, empty: its include root
# holds qembra/ and the calling folder, and its sources compile as that
# version (qembra_version_own). 1.4.1 (qembra141/) adds the shared files it
# builds on by hand; qembra_add_version adds every stage. Like every library
# its sources compile in unity batches (vx_library); a stage file whose
# file-local names clash with a neighbour's fails to compile there and is
# listed in cmake/unity-alone.txt.
function(qembra_version_library version lib)
  # Lines of text come from the toolbox's one line reader (stdsys).
  vx_library(${lib} DEPS stdsys)
  set(root ${PROJECT_BINARY_DIR}/include/${lib})
  if(NOT EXISTS ${root}/qembra)
    file(CREATE_LINK ${QEMBRA_SOURCE_DIR} ${root}/qembra SYMBOLIC)
  endif()
  target_compile_options(${lib} PUBLIC -ffile-prefix-map=${root}/qembra=qembra)
  qembra_version_own(${lib} ${version})
  # Exact arithmetic depends on plain IEEE double rounding.
  target_compile_options(${lib} PRIVATE -ffp-contract=off -fno-fast-math)
endfunction()

function(qembra_add_version version lib tests)
  cmake_parse_arguments(A "" "VERSION_TESTDATA" "" ${ARGN})
  qembra_version_library(${version} ${lib})

  set(QEMBRA_VERSION ${version})
  set(QEMBRA_OWN_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  set(QEMBRA_LIB ${lib})
  set(QEMBRA_TESTS ${tests})
  if(version EQUAL 142)
    set(QEMBRA_PRIMARY ON)
    set(QEMBRA_BRANCH_TESTS_ONLY OFF)
  else()
    set(QEMBRA_PRIMARY OFF)
    set(QEMBRA_BRANCH_TESTS_ONLY ON)
  endif()

  set(support meshbuilder.cpp meshbuilder_bonds.cpp meshbuilder_data.cpp tracedumps.cpp plcsamples_fill.cpp)
  list(TRANSFORM support PREPEND ${QEMBRA_SOURCE_DIR}/tests/)
  vx_test(${tests} SHARDS 2 COST 170 SOURCES ${support} DEPS ${lib} qembra_testsamples
          SANITIZER_SKIP ${QEMBRA_SANITIZER_SKIP})
  qembra_version_own(${tests} ${version})
  # The whole runs on received files: one table file a stage's faults. They
  # reach no version branch the marked stage tests miss; the refusals of
  # crossing facets, the meshing of solids that touch along an edge and the
  # construction's runs that once aborted run in every version all the
  # same, since each version is a program a user hands such files to.
  file(GLOB outside_tests CONFIGURE_DEPENDS ${QEMBRA_SOURCE_DIR}/tests/outside_*_test.cpp)
  set(crossing ${QEMBRA_SOURCE_DIR}/tests/outside_crossing_test.cpp
      ${QEMBRA_SOURCE_DIR}/tests/outside_touching_test.cpp
      ${QEMBRA_SOURCE_DIR}/tests/outside_beds_test.cpp
      ${QEMBRA_SOURCE_DIR}/tests/outside_fans_test.cpp
      ${QEMBRA_SOURCE_DIR}/tests/outside_cavity_test.cpp
      ${QEMBRA_SOURCE_DIR}/tests/outside_sound_test.cpp
      ${QEMBRA_SOURCE_DIR}/tests/outside_polygons_test.cpp)
  list(REMOVE_ITEM outside_tests ${crossing})
  qembra_stage_tests(EVERY_VERSION ${QEMBRA_SOURCE_DIR}/tests/outside.cpp
                     ${QEMBRA_SOURCE_DIR}/tests/needlefan.cpp ${crossing})
  qembra_stage_tests(${outside_tests})
  vx_test_paths(${tests} QEMBRA_OUTSIDE ${QEMBRA_SOURCE_DIR}/tests/outside
                QEMBRA_VERSION_TESTDATA ${A_VERSION_TESTDATA})
  foreach(stage IN LISTS QEMBRA_STAGES)
    if(NOT EXISTS ${QEMBRA_SOURCE_DIR}/${stage}/CMakeLists.txt)
      message(FATAL_ERROR "${lib}: stage ${stage}/CMakeLists.txt is missing")
    endif()
    add_subdirectory(${QEMBRA_SOURCE_DIR}/${stage} ${CMAKE_CURRENT_BINARY_DIR}/${stage})
  endforeach()
endfunction()
