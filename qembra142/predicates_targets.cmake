# Targets of the robust predicates that need the qembra142 library: the
# oracle test against exact rational arithmetic and the benchmark.
find_library(QEMBRA142_GMP_LIB gmp)
find_library(QEMBRA142_GMPXX_LIB gmpxx)
find_path(QEMBRA142_GMPXX_INCLUDE gmpxx.h)

if(QEMBRA142_GMP_LIB AND QEMBRA142_GMPXX_LIB AND QEMBRA142_GMPXX_INCLUDE)
  add_executable(qembra142_predicates_oracle
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/predicates_oracle_test.cpp)
  target_include_directories(qembra142_predicates_oracle PRIVATE ${QEMBRA142_GMPXX_INCLUDE})
  target_link_libraries(qembra142_predicates_oracle PRIVATE qembra142
    ${QEMBRA142_GMPXX_LIB} ${QEMBRA142_GMP_LIB} GTest::gtest)
  # The sanitizer build runs fewer random cases; the generators are the same.
  if(VX_SANITIZE)
    set(oracle_cases 20000)
  else()
    set(oracle_cases 200000)
  endif()
  add_test(NAME qembra142_predicates_oracle
    COMMAND qembra142_predicates_oracle --n ${oracle_cases} --seed 1)
  set_tests_properties(qembra142_predicates_oracle PROPERTIES LABELS unit TIMEOUT 600)
else()
  message(WARNING "GMP (libgmp-dev) not found: the predicate oracle test is not built")
endif()

find_package(benchmark QUIET)
if(benchmark_FOUND)
  add_executable(qembra142_predicates_bench
    ${CMAKE_CURRENT_SOURCE_DIR}/bench/predicates_bench.cpp)
  target_link_libraries(qembra142_predicates_bench PRIVATE qembra142 benchmark::benchmark)
endif()
