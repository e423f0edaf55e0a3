// A read-only pane that shows everything the process writes to its standard
// output, from its first draw until its window is shut.
#pragma once

#include "wincxx/wstreamevent.h"
#include "wincxx/wwindow.h"

#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Display.H>
#include <string>

class wStdout : public Fl_Text_Display {
public:
  // `win` is the window the pane lives in.
  wStdout(wWindow* win, int x, int y, int w, int h, const char* label = nullptr);
  ~wStdout() override;

  void draw() override;
  void on_append(char* s);
  void on_scroll(int n);
  // Effective only before the first draw.
  void set_logname(const char* name, bool append, double delay);

  Fl_Text_Buffer textbuf;
  Ptr<wStreamEvent> stream;
  bool listening;
  Slot1<wStdout, char*> sl_append;
  Slot1<wStdout, int> sl_scroll;

private:
  std::string pending;  // text of the current read, not yet in the buffer
};
