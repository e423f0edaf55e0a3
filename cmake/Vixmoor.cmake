# Helpers shared by every module's CMakeLists.txt.
#
#   vx_library(<name> SOURCES <files...> [DEPS <targets...>])
#     One static library per module. Its public include directory is the
#     directory above the module, so code includes "stdcxx/ptr.h",
#     "luacxx/luastate.h", "qembra142/qembraio.h" and so on.
#
#   vx_test(<name> SOURCES <files...> [DEPS <targets...>] [DISPLAY])
#     A GoogleTest executable registered with CTest. DISPLAY marks tests that
#     need an X server; the test command runs ctest under xvfb-run. Every
#     test links vxtest (testsupport/vxtest: scratch directories).

function(vx_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  get_filename_component(parent ${CMAKE_CURRENT_SOURCE_DIR} DIRECTORY)
  target_include_directories(${name} PUBLIC ${parent})
  if(A_DEPS)
    target_link_libraries(${name} PUBLIC ${A_DEPS})
  endif()
endfunction()

function(vx_test name)
  cmake_parse_arguments(A "DISPLAY" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_DEPS} vxtest GTest::gtest GTest::gmock GTest::gtest_main)
  set(labels unit)
  if(A_DISPLAY)
    set(labels display)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES LABELS ${labels} TIMEOUT 300
               ENVIRONMENT "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/scripts/lsan.supp")
endfunction()

# Copies Resources/ to <build>/Resources on every build, so that edits to the
# wrapper scripts reach the build tree without reconfiguring.
function(vx_copy_resources)
  add_custom_target(vx_resources ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/Resources
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${VX_SOURCE_RESOURCES} ${PROJECT_BINARY_DIR}/Resources
    COMMENT "Copying resources")
endfunction()
