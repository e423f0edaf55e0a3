# The grid files: one source per format, the dispatch by extension and the
# sorting of one-dimensional grids.
vx_library(gridfiles SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/gridfile_common.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gridfile_tokens.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gridfile_psg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gridfile_sg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gridfile_mesh.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gridfile_lua.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gridfile_eleb.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gridfile_dump.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gridfile_dispatch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gridsortcoord.cpp
  DEPS mgrid mldf ldf sxgrid grid array luacxx stdsys stdcxx)

vx_test(gridfiles_tests SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/tests/gridfiles_env.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/gridfiles_roundtrip_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/gridfiles_golden_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/gridfiles_refusal_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/gridfiles_lua_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/gridfiles_sortcoord_test.cpp
  DEPS gridfiles)
