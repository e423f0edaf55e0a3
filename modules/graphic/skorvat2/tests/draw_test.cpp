// Draw hooks in a shown viewer: what a hook draws reaches the pixels in
// both layouts, stages run as often as the display list allows, and hooks
// are connected once however often the draw lists initialise.
#include "skorvat2/tests/shown_viewer.h"

#include <gtest/gtest.h>

namespace {

testing::Environment* const config_home =
    testing::AddGlobalTestEnvironment(new ScratchConfigHome);

// A red square over the middle of the view, in the stage's unit square.
void red_quad(void*) {
  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);
  glColor3d(1, 0, 0);
  glBegin(GL_QUADS);
  glVertex2d(0.25, 0.25);
  glVertex2d(0.75, 0.25);
  glVertex2d(0.75, 0.75);
  glVertex2d(0.25, 0.75);
  glEnd();
}

void count(void* n) { ++*static_cast<int*>(n); }

const std::array<int, 3> red{255, 0, 0};

TEST(DrawHooks, OrthoStageDrawsInBothLayouts) {
  ShownViewer s;
  glv2DrawCallbackAppend(s.v, glv2_gl_post_ortho, nullptr, red_quad);
  s.init_and_show();
  EXPECT_EQ(s.centre(), red);
  s.v->toggle_view();  // a new drawing widget, a new GL context
  s.exposed();
  EXPECT_EQ(s.centre(), red);
  s.v->toggle_view();
  s.exposed();
  EXPECT_EQ(s.centre(), red);
}

// With display lists on, the main stage runs only when the list is rebuilt;
// the stage after it runs on every redraw.
TEST(DrawHooks, DisplayListStageRunsOnRebuildOnly) {
  ShownViewer s("v = { win_gl_status = { display_list = true } }");
  int main_stage = 0, every_frame = 0;
  glv2DrawCallbackAppend(s.v, glv2_gl_signal, &main_stage, count);
  glv2DrawCallbackAppend(s.v, glv2_gl_nodisp, &every_frame, count);
  s.init_and_show();
  ASSERT_TRUE(s.v->w_gl->display_list);
  main_stage = every_frame = 0;
  s.frame(true);
  s.frame(false);
  EXPECT_EQ(main_stage, 1);
  EXPECT_EQ(every_frame, 2);
}

// Two hooks appended before the queue was inserted make two draw lists;
// both run. Initialising the lists again connects each hook once.
TEST(DrawHooks, EveryQueuedListRunsEachHookOnce) {
  ShownViewer s;
  int a = 0, b = 0;
  glv2DrawCallbackAppend(s.v, glv2_gl_nodisp, &a, count);
  glv2DrawCallbackAppend(s.v, glv2_gl_nodisp, &b, count);
  s.init_and_show();
  for (auto const& e : s.v->toolboxes.entries) e->tb->called_in_init();
  a = b = 0;
  s.frame(false);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
}

}  // namespace
