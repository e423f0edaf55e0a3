// Texts and the feedback buffer of the first-generation GL windows: a pass
// keeps the texts it prints and marks their positions, the buffer doubles
// until the drawing fits and keeps its size.
#include "skorvat/glprintf.h"
#include "skorvat/glw.h"

#include <FL/Fl.H>
#include <FL/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Scene {
  int texts = 0;
  int points = 0;  // each point gives 8 values (token and 7 coordinates)
  int passes = 0;
};

void draw_scene(glWindow*, void* data) {
  Scene* s = static_cast<Scene*>(data);
  ++s->passes;
  glClear(GL_COLOR_BUFFER_BIT);
  glRasterPos2f(0, 0);
  for (int k = 0; k < s->texts; ++k) glPrintf(const_cast<char*>("t%d"), k);
  glBegin(GL_POINTS);
  for (int k = 0; k < s->points; ++k) glVertex2f(0, 0);
  glEnd();
}

class Feedback : public testing::Test {
protected:
  Scene scene;
  Ptr<glWindow> w = glwCreate(10, 10, 100, 100, "fb");
  void SetUp() override {
    glwData(w, draw_scene, &scene);
    Fl::flush();
  }
};

std::vector<int> pass_throughs(Ptr<glWindow> const& w) {
  std::vector<int> out;
  float* b = glwGetFB(w);
  for (int i = 0; i + 1 < glwGetFBSize(w); ++i)
    if (b[i] == GL_PASS_THROUGH_TOKEN)
      out.push_back(int(b[++i]));
  return out;
}

TEST_F(Feedback, PassKeepsTextsAndMarksThem) {
  scene.texts = 3;
  glwRenderFB(w);
  ASSERT_EQ(w->fb_nstrings, 3);
  EXPECT_STREQ(glwGetFBString(w, 0), "t0");
  EXPECT_STREQ(glwGetFBString(w, 2), "t2");
  EXPECT_EQ(glwGetFBStringSize(w, 1), 14);
  EXPECT_EQ(pass_throughs(w), (std::vector<int>{0, 1, 2}));
  glwResetFB(w);
  EXPECT_EQ(w->fb_nstrings, 0);
  EXPECT_EQ(glwGetFB(w), nullptr);
  EXPECT_EQ(glwGetFBSize(w), 0);
  glwResetFB(w);
  EXPECT_EQ(glwGetFB(w), nullptr);
}

TEST_F(Feedback, TextsBeyondTheTableAreTakenButNotKept) {
  scene.texts = glWindow::max_texts + 1;
  glwRenderFB(w);
  EXPECT_EQ(w->fb_nstrings, glWindow::max_texts);
  EXPECT_EQ(pass_throughs(w).size(), size_t(glWindow::max_texts));
  EXPECT_STREQ(glwGetFBString(w, 999), "t999");
  glwResetFB(w);
}

TEST_F(Feedback, OutsideAPassTheCallerDraws) {
  EXPECT_EQ(glwPrintFB(w.p, const_cast<char*>("x")), 0);
  EXPECT_EQ(glwPrintFB(nullptr, const_cast<char*>("x")), 0);
  EXPECT_EQ(w->fb_nstrings, 0);
}

TEST_F(Feedback, EmptyDrawingGivesNoValuesInOnePass) {
  int before = scene.passes;
  glwRenderFB(w);
  EXPECT_EQ(glwGetFBSize(w), 0);
  EXPECT_EQ(scene.passes, before + 1);
  glwResetFB(w);
}

// 3 million values need 2^22: two overflows, noted with the size that
// overflowed; the capacity stays for the next pass.
TEST_F(Feedback, BufferDoublesUntilTheDrawingFits) {
  scene.points = 3000000 / 8;
  int before = scene.passes;
  testing::internal::CaptureStderr();
  glwRenderFB(w);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "resizig feedback buffer to 1 MB\nresizig feedback buffer to 2 MB\n");
  EXPECT_EQ(scene.passes, before + 3);
  EXPECT_EQ(w->fb_capacity, 1 << 22);
  EXPECT_EQ(glwGetFBSize(w), 3000000);
  glwResetFB(w);
  glwRenderFB(w);
  EXPECT_EQ(scene.passes, before + 4);
  glwResetFB(w);
}

TEST(GlFont, ChoiceIsKept) {
  glFont(5, 20);
  EXPECT_EQ(glGetFontId(), 5);
  EXPECT_EQ(glGetFontSize(), 20);
  glFont(1, 14);
}

}  // namespace
