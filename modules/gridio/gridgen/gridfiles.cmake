# The grid files: one source per format, the dispatch by extension, the
# sorting of one-dimensional grids and the generator input files (which
# take the record and the generator drivers of gridgen).
vx_library(gridfiles SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/gridfile_tokens.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gridfile_psg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gridfile_sg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gridfile_mesh.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gridfile_lua.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gridfile_eleb.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gridfile_ele.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gridfile_ele2d.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gridfile_dump.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gridfile_dispatch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gridsortcoord.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gridfile_genin.cpp
  DEPS gridgen mgrid mldf ldf sxgrid grid array luacxx stdsys stdcxx)

vx_test(gridfiles_tests SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/tests/gridfiles_env.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/gridfiles_roundtrip_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/gridfiles_golden_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/gridfiles_ele_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/gridfiles_reader_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/gridfiles_refusal_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/gridfiles_lua_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/gridfiles_sortcoord_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/gridfiles_meshio_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/gridfiles_genin_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/gridfiles_journal_test.cpp
  DEPS gridfiles gtens)
# The Medit files are checked against meshio, run by the system's python
# (the package python3-meshio), not by one a user environment puts first.
find_program(VX_SYSTEM_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH)
vx_test_paths(gridfiles_tests
  PYTHON3 ${VX_SYSTEM_PYTHON3}
  MESHIO_PEER ${CMAKE_CURRENT_LIST_DIR}/tests/gridfiles_meshio.py)

# The timing of the formats against meshio (not in CTest).
add_executable(gridfiles_bench ${CMAKE_CURRENT_LIST_DIR}/tests/gridfiles_bench.cpp)
target_link_libraries(gridfiles_bench PRIVATE gridfiles gtens vxtest)
target_compile_definitions(gridfiles_bench PRIVATE
  VX_MESHIO_PEER="${CMAKE_CURRENT_LIST_DIR}/tests/gridfiles_meshio.py")
