# Mesh data structure: containers, records, pools, creation and navigation.
list(APPEND QEMBRA142_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/mesh_assert.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/mesh_containers.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/mesh_link.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/qembramesh_records.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/qembramesh_compare.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/qembramesh_elements.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/qembramesh_maps.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/qembramesh_random.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/qembramesh_navigation.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/qembramesh_star.cpp
)
list(APPEND QEMBRA142_TEST_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/tests/meshbuilder.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tests/mesh_containers_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tests/mesh_records_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tests/mesh_elements_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tests/mesh_navigation_test.cpp
)
