// Text of the first-generation GL windows while they record a feedback
// buffer: the table keeps the texts and the stream marks their positions.
#include "skorvat/glprintf.h"
#include "skorvat/glwindow.h"

#include <FL/Fl.H>
#include <FL/gl.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Draws three texts in feedback mode and keeps the feedback stream.
class Recorder : public glWindow {
public:
  Recorder() : glWindow(0, 0, 100, 100) {}
  std::vector<float> stream;
  int texts = 3;
  void draw() override {
    std::vector<float> buf(1 << 16);
    glFeedbackBuffer(GLsizei(buf.size()), GL_3D_COLOR, buf.data());
    glRenderMode(GL_FEEDBACK);
    fb_recording = true;
    glRasterPos2f(0, 0);
    for (int k = 0; k < texts; ++k) glPrintf(const_cast<char*>("t%d"), k);
    fb_recording = false;
    int n = glRenderMode(GL_RENDER);
    stream.assign(buf.begin(), buf.begin() + (n > 0 ? n : 0));
  }
};

std::vector<int> pass_throughs(std::vector<float> const& s) {
  std::vector<int> out;
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i] == GL_PASS_THROUGH_TOKEN && i + 1 < s.size())
      out.push_back(int(s[++i]));
  return out;
}

TEST(GlPrintf, RecordingKeepsTextsAndMarksThem) {
  Recorder w;
  w.show();
  w.wait_for_expose();
  w.redraw();
  Fl::flush();
  ASSERT_EQ(w.fb_ntext, 3);
  EXPECT_STREQ(w.fb_text[0], "t0");
  EXPECT_STREQ(w.fb_text[2], "t2");
  EXPECT_EQ(pass_throughs(w.stream), (std::vector<int>{0, 1, 2}));
  w.reset_texts();
  EXPECT_EQ(w.fb_ntext, 0);
  w.hide();
}

TEST(GlPrintf, TextsBeyondTheTableAreTakenButNotKept) {
  Recorder w;
  w.texts = glWindow::max_texts + 2;
  w.show();
  w.wait_for_expose();
  w.redraw();
  Fl::flush();
  EXPECT_EQ(w.fb_ntext, glWindow::max_texts + 2);
  EXPECT_EQ(pass_throughs(w.stream).size(), size_t(glWindow::max_texts));
  w.hide();
}

TEST(GlPrintf, NotRecordingMeansTheCallerDraws) {
  glWindow w(0, 0, 10, 10);
  EXPECT_EQ(glwPrintFB(&w, const_cast<char*>("x")), 0);
  EXPECT_EQ(w.fb_ntext, 0);
  glFont(5, 20);
  EXPECT_EQ(glGetFontId(), 5);
  EXPECT_EQ(glGetFontSize(), 20);
  glFont(1, 14);
}

}  // namespace
