// The toolkit's display connection in a forked test child.
#include "vxtest/child_display.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <chrono>
#include <thread>

namespace vxtest {

bool child_open_display() {
  for (int i = 0; i < 100; ++i) {
    if (Display* d = XOpenDisplay(nullptr)) {
      fl_open_display(d);
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

}  // namespace vxtest
