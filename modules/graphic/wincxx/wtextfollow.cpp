// Following the end of a text display.
#include "wincxx/wtextfollow.h"

namespace {
// Reads the display's view, protected in the toolkit class, through member
// pointers formed in a derived scope (no object of this type is made).
struct View : Fl_Text_Display {
  static int top(Fl_Text_Display& d) { return d.*(&View::mTopLineNum); }
  static int visible(Fl_Text_Display& d) { return d.*(&View::mNVisibleLines); }
  static int lines(Fl_Text_Display& d) { return d.*(&View::mNBufferLines); }
};
}  // namespace

int wTextTopLine(Fl_Text_Display& d) { return View::top(d); }

int wTextVisibleLines(Fl_Text_Display& d) { return View::visible(d); }

// The display keeps its count of lines up to date as text arrives, at the
// cost of what arrives; counting the buffer here would cost its whole length
// on every read, the square of a long session's output. A last newline opens
// no line of text to follow. The `extra` lines of text may each take several
// display lines when wrapped: those are counted over the new text alone.
void wTextFollowEnd(Fl_Text_Display& d, Fl_Text_Buffer& b, int extra) {
  int n = b.length();
  if (n == 0)
    return;
  int lines = View::lines(d);
  if (b.byte_at(n - 1) == '\n')
    --lines;
  int added = extra > 0 ? d.count_lines(b.rewind_lines(n - 1, extra), n - 1, true) : 0;
  if (lines - added <= wTextTopLine(d) + wTextVisibleLines(d) - 2)
    d.scroll(lines, 0);
}
