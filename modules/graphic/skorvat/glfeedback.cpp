// Feedback-mode rendering with a buffer that grows by doubling.
#include "skorvat/glfeedback.h"

#include <FL/gl.h>

#include <climits>
#include <cstdio>
#include <cstdlib>

int glFeedbackRender(float** buffer, int* capacity, std::function<void()> const& draw,
                     std::function<void()> const& on_overflow, FeedbackGrowthNote note) {
  int cap = *capacity;
  for (;;) {
    std::free(*buffer);
    *buffer = static_cast<float*>(std::calloc(size_t(cap), sizeof(float)));
    if (!*buffer) {
      std::fprintf(stderr, "Not enough memory for feedback buffer");
      return -1;
    }
    glFeedbackBuffer(cap, GL_3D_COLOR, *buffer);
    glRenderMode(GL_FEEDBACK);
    draw();
    int used = glRenderMode(GL_RENDER);
    if (used >= 0) {
      *capacity = cap;
      return used;
    }
    on_overflow();
    std::free(*buffer);
    *buffer = nullptr;
    // A capacity that cannot double any more ends the growth: no frame of
    // that size is ever taken.
    if (cap > INT_MAX / 2) {
      std::fprintf(stderr, "Not enough memory for feedback buffer");
      return -1;
    }
    double size = note == feedback_note_new_megabytes ? 2.0 * cap * 4 / 1048576.0
                                                      : cap / 1048576.0;
    std::fprintf(stderr, "resizig feedback buffer to %.3g MB\n", size);
    cap *= 2;
  }
}
