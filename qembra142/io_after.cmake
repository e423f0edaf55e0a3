# Runs after the library and test targets of qembra142 exist.
if(TARGET qembra142_tests)
  target_compile_definitions(qembra142_tests PRIVATE
    QEMBRA_IO_TESTDATA="${CMAKE_CURRENT_SOURCE_DIR}/testdata/io")
endif()
