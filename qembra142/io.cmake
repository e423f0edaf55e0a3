# Exchange structure, file readers and writers, and switches.
list(APPEND QEMBRA142_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/qembraio.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/io_util.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/io_node.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/io_mesh.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/io_side.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/io_surface.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/io_medit.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/io_poly.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/io_save.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/behavior.cpp
)
list(APPEND QEMBRA142_TEST_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/tests/io_struct_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tests/io_scan_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tests/io_roundtrip_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tests/io_plc_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tests/io_malformed_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tests/io_behavior_test.cpp
)
list(APPEND QEMBRA142_AFTER ${CMAKE_CURRENT_SOURCE_DIR}/io_after.cmake)
