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
