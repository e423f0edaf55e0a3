# The GL window of the widget layer: maths, scenes, trackball and
# transformations, polygons, settings readers, the window and its drawing,
# images and textures.
find_package(OpenGL REQUIRED COMPONENTS OpenGL)
find_library(VX_FLTK_GL_LIBRARY fltk_gl REQUIRED)
# PNG images are decoded by the toolkit's image library.
find_library(VX_FLTK_IMAGES_LIBRARY fltk_images REQUIRED)
target_sources(wincxx PRIVATE
  wglmath.cpp wglmathlua.cpp wglscene.cpp wgltrackball.cpp wgltransform.cpp wglpolygon.cpp
  wgldisplaylist.cpp wglwindow.cpp wglwindowdraw.cpp wglwindowredraw.cpp wglwindowsettings.cpp
  wglprint.cpp wgltext.cpp wglcolor.cpp
  wglfb.cpp wgldumpnames.cpp wgldumpbase.cpp wgldumppix.cpp wgldumpeps.cpp wgldumpmpeg.cpp
  wpipeprocess.cpp wglinteract.cpp wglviews.cpp wglselect.cpp wglgrab.cpp
  wincximg.cpp wincximgtga.cpp wincximgload.cpp wgltexture.cpp wgltexturegl.cpp)
find_package(PNG REQUIRED)
target_link_libraries(wincxx PUBLIC skorvat ${VX_FLTK_GL_LIBRARY} ${VX_FLTK_IMAGES_LIBRARY}
  OpenGL::GL OpenGL::GLU PNG::PNG)

vx_test(wincxx_glmath_test
  SOURCES tests/glmath_test.cpp tests/glgeom_test.cpp tests/glsettings_test.cpp tests/glwinsettings_test.cpp tests/gltext_test.cpp
  DEPS wincxx)
vx_test(wincxx_glwindow_test SOURCES tests/glwindow_test.cpp DEPS wincxx DISPLAY)

add_executable(glwin_demo tests/glwin_demo.cpp)
target_link_libraries(glwin_demo PRIVATE wincxx PNG::PNG)
foreach(mode frames pixels dump interact)
  vx_display_command(command $<TARGET_FILE:glwin_demo> --${mode})
  add_test(NAME glwin_demo_${mode} COMMAND ${command}
           WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(glwin_demo_${mode} PROPERTIES LABELS display TIMEOUT 300
                       ENVIRONMENT "${VX_TEST_ENV}")
endforeach()
vx_test(wincxx_gldump_test SOURCES tests/gldump_names_test.cpp DEPS wincxx)
vx_test(wincxx_gldump_display_test SOURCES tests/gldump_test.cpp DEPS wincxx PNG::PNG DISPLAY)
vx_test(wincxx_glinteract_test SOURCES tests/glinteract_test.cpp DEPS wincxx DISPLAY)
vx_test(wincxx_glimg_test SOURCES tests/glimg_test.cpp tests/gltexture_test.cpp DEPS wincxx PNG::PNG)
vx_test(wincxx_gltexture_display_test SOURCES tests/gltexture_display_test.cpp
  DEPS wincxx PNG::PNG DISPLAY)
# The TGA fuzz target. Its seed variants run in wincxx_glimg_test
# (TgaFuzz), so it is not registered as a test of its own.
add_executable(wincxx_tga_fuzz tests/tga_fuzz.cpp)
target_link_libraries(wincxx_tga_fuzz PRIVATE wincxx vxtest PNG::PNG)
