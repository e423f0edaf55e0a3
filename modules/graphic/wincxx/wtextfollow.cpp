// Following the end of a text display.
#include "wincxx/wtextfollow.h"

namespace {
// Reads the display's view, protected in the toolkit class, through member
// pointers formed in a derived scope (no object of this type is made).
struct View : Fl_Text_Display {
  static int top(Fl_Text_Display& d) { return d.*(&View::mTopLineNum); }
  static int visible(Fl_Text_Display& d) { return d.*(&View::mNVisibleLines); }
};
}  // namespace

int wTextTopLine(Fl_Text_Display& d) { return View::top(d); }

int wTextVisibleLines(Fl_Text_Display& d) { return View::visible(d); }

void wTextFollowEnd(Fl_Text_Display& d, Fl_Text_Buffer& b, int extra) {
  int n = b.length();
  int lines = n > 0 ? b.count_lines(0, n - 1) : 0;
  if (lines <= extra + wTextTopLine(d) + wTextVisibleLines(d) - 2)
    d.scroll(lines, 0);
}
