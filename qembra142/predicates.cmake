# Robust predicates: exact arithmetic on expansions and the adaptive
# orientation, in-circle and in-sphere tests.
list(APPEND QEMBRA142_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/predicates.cpp)
list(APPEND QEMBRA142_TEST_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/predicates_test.cpp)

# The exact signs depend on plain IEEE double rounding: no contraction into
# fused multiply-adds and no fast-math, whatever the global flags say (these
# come after CMAKE_CXX_FLAGS on the command line, so they win over -O3
# -march=native or -ffast-math).
set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/predicates.cpp
  PROPERTIES COMPILE_OPTIONS "-ffp-contract=off;-fno-fast-math")

list(APPEND QEMBRA142_AFTER ${CMAKE_CURRENT_SOURCE_DIR}/predicates_targets.cmake)
