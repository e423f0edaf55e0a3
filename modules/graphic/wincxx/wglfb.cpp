// Rendering a GL window in feedback mode, with the texts it prints recorded
// as a one-pixel marker and a pass-through of their table index.
#include "wincxx/wglfb.h"

#include <FL/gl.h>

#include <cstdlib>
#include <cstring>

#include "skorvat/glfeedback.h"
#include "wincxx/wglwindow.h"

wGlFB* wGlFB::recording = nullptr;

wGlFB::wGlFB(wGlWindow* w)
    : ntext(0), texts(), buffer(nullptr), capacity(initial_capacity), used(0), window(w) {}

wGlFB::~wGlFB() { reset(); }

void wGlFB::reset() {
  for (int k = 0; k < ntext; ++k) {
    std::free(texts[k]);
    texts[k] = nullptr;
  }
  ntext = 0;
  used = 0;
  std::free(buffer);
  buffer = nullptr;
}

bool wGlFB::render() {
  used = 0;
  wGlFB* outer = recording;
  recording = this;
  auto drop_texts = [this] {
    for (int k = 0; k < ntext; ++k) {
      std::free(texts[k]);
      texts[k] = nullptr;
    }
    ntext = 0;
  };
  int n = glFeedbackRender(
      &buffer, &capacity,
      // The model stage runs live in this pass (see draw_model_stage), so
      // that its texts come back as markers and not as list bitmaps.
      [this] { window->hgl()->draw(); },
      drop_texts);
  recording = outer;
  used = n > 0 ? n : 0;
  return n >= 0;
}

void wGlFB::print(char* text) {
  if (ntext >= max_texts)
    return;
  static const GLint zero = 0;
  glDrawPixels(1, 1, GL_COLOR_INDEX, GL_INT, &zero);
  glPassThrough(GLfloat(ntext));
  texts[ntext++] = strdup(text);
}

void wGlWindow::enable_fb() {
  fb = Ptr<wGlFB>();
  fb = Ptr<wGlFB>(new wGlFB(this));
}

void wGlWindow::disable_fb() { fb = Ptr<wGlFB>(); }
