// The standard-output pane: listens from its first draw, follows the end.
#include "wincxx/wstdout.h"
#include "wincxx/wtextfollow.h"

wStdout::wStdout(wWindow* win, int x, int y, int w, int h, const char* label)
    : Fl_Text_Display(x, y, w, h, label),
      textbuf(0, 1024),
      stream(new wStreamEvent(true, false)),
      listening(false),
      sl_append(this, &wStdout::on_append),
      sl_scroll(this, &wStdout::on_scroll) {
  textfont(FL_HELVETICA);
  win->sig_shut.connect(stream->sl_reset);
  stream->sig_text.connect(sl_append);
  stream->sig_lines.connect(sl_scroll);
  buffer(&textbuf);
}

// The buffer is a member and dies before the toolkit base: detach it first.
wStdout::~wStdout() { buffer(nullptr); }

void wStdout::draw() {
  if (!listening) {
    stream->start_listen();
    listening = true;
  }
  Fl_Text_Display::draw();
}

// The chunks of one read go into the text at once when the read ends (with
// its line count): one by one, the display would rescan a long last line
// for every chunk.
void wStdout::on_append(char* s) { pending += s; }

void wStdout::on_scroll(int n) {
  if (!pending.empty()) {
    textbuf.append(pending.c_str());
    pending.clear();
  }
  wTextFollowEnd(*this, textbuf, n);
}

void wStdout::set_logname(const char* name, bool append, double delay) {
  stream->rd.rd_file(name, append, delay);
}
