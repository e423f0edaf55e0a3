// The X connection of the display tests, opened before any test runs.
//
// An X server under parallel test load refuses a new connection now and
// then (EAGAIN, or a reset); the toolkit would end the process on the first
// refusal, failing whichever test happened to open the display first. The
// connection is therefore made here, with a few retries, and handed to the
// toolkit, so that no test depends on when it first talks to the server.
#include "x_display.h"

#include <gtest/gtest.h>  // before the X headers, whose macros clash with it

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

class XDisplay : public testing::Environment {
public:
  void SetUp() override {
    for (int i = 0; i < 100; ++i) {
      if (Display* d = XOpenDisplay(nullptr)) {
        fl_open_display(d);
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::fprintf(stderr, "no X server at DISPLAY=%s\n",
                 std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "");
    std::exit(1);
  }
};

const testing::Environment* const x_display =
    testing::AddGlobalTestEnvironment(new XDisplay);

}  // namespace

WmSizeRange wm_size_range(Fl_Window& w) {
  WmSizeRange r;
  Fl::flush();
  XSync(fl_display, False);
  XSizeHints h;
  long supplied = 0;
  if (!fl_xid(&w) || !XGetWMNormalHints(fl_display, fl_xid(&w), &h, &supplied))
    return r;
  if (supplied & PMinSize) {
    r.min_w = h.min_width;
    r.min_h = h.min_height;
  }
  if (supplied & PMaxSize) {
    r.max_w = h.max_width;
    r.max_h = h.max_height;
  }
  return r;
}
