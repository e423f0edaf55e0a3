// The small blocking boxes, through the dialog answerer.
#include "wincxx/wdialogboxes.h"

#include "wincxx/wdialog.h"
#include "wincxx/wmodalwait.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Color_Chooser.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_ask.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

wDialogRequest request(wDialogRequest::Kind kind, std::string const& title, std::string const& text) {
  wDialogRequest r{kind, title, "", "", nullptr, "", {}};
  r.text = text;
  return r;
}

// The text broken into lines no wider than `width` pixels: at blanks where
// there are, and inside a word (a long path) where it is wider on its own,
// so that every character shows.
std::string wrapped(std::string const& text, int width) {
  fl_font(FL_HELVETICA, FL_NORMAL_SIZE);
  std::string out, line;
  auto fits = [&](std::string const& s) { return fl_width(s.c_str()) <= width; };
  for (char c : text) {
    if (c == '\n') {
      out += line + '\n';
      line.clear();
      continue;
    }
    std::string next = line + c;
    if (!fits(next) && !line.empty()) {
      size_t blank = line.rfind(' ');
      if (blank != std::string::npos && blank > 0) {
        out += line.substr(0, blank) + '\n';
        line = line.substr(blank + 1);
      } else {
        out += line + '\n';
        line.clear();
      }
    }
    line += c;
  }
  return out + line;
}

// The first lines of the text that fit `height` pixels, the last of them
// saying how many more there were: a box taller than the screen would put
// its buttons out of reach.
std::string cut_to(std::string const& text, int height) {
  int const room = std::max(3, height / (fl_height() + 2));
  std::vector<size_t> ends;
  for (size_t i = text.find('\n'); i != std::string::npos; i = text.find('\n', i + 1))
    ends.push_back(i);
  int const lines = int(ends.size()) + 1;
  if (lines <= room)
    return text;
  return text.substr(0, ends[room - 2]) + "\n... (" + std::to_string(lines - room + 1) + " lines more)";
}

// The toolkit's boxes are as wide as their longest line and as tall as their
// lines: a long file name or a long report would make one larger than the
// screen. Room is left for the box's icon, buttons and margins.
std::string fitting_the_screen(std::string const& text) {
  fl_open_display();
  return cut_to(wrapped(text, std::max(200, Fl::w() - 160)), std::max(200, Fl::h() - 160));
}

}  // namespace

void wDialogMessage(std::string const& text) {
  if (wDialogAsk(request(wDialogRequest::message, "", text)).kind != wDialogAnswer::pass)
    return;
  wInstallWaitRule();
  fl_message("%s", fitting_the_screen(text).c_str());
}

int wDialogQuestion(std::string const& text, const char* b0, const char* b1, const char* b2) {
  wDialogRequest r = request(wDialogRequest::question, "", text);
  for (const char* b : {b0, b1, b2})
    r.buttons.push_back(b ? b : "");
  wDialogAnswer a = wDialogAsk(r);
  if (a.kind == wDialogAnswer::cancel)
    return 0;
  if (a.kind == wDialogAnswer::button) {
    for (int i = 0; i < 3; ++i)
      if (!r.buttons[i].empty() && r.buttons[i] == a.text)
        return i;
    return 0;
  }
  wInstallWaitRule();
  return fl_choice("%s", b0, b1, b2, fitting_the_screen(text).c_str());
}

namespace {

// The box of wDialogQuestionNoByDefault: "no" is the Return button and has
// the focus; the window's own close (Escape) is "no" as well.
int no_by_default_box(std::string const& text, const char* no, const char* yes) {
  int answer = -1;
  Fl_Group::current(nullptr);
  // As wide as the text needs, within the screen; as high as its lines.
  fl_open_display();
  fl_font(FL_HELVETICA, FL_NORMAL_SIZE);
  int const widest = std::max(390, std::min(Fl::w() - 60, int(fl_width(text.c_str())) + 10));
  std::string const shown = wrapped(text, widest - 10);
  int tw = 0, th = 0;
  fl_measure(shown.c_str(), tw, th, 0);
  int const bh = std::max(70, th + 10), ww = widest + 30;
  Fl_Window win(ww, bh + 60, "Question");
  Fl_Box box(15, 10, widest, bh, shown.c_str());
  box.align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT);
  Fl_Button yes_button(ww - 220, bh + 20, 95, 28, yes);
  Fl_Return_Button no_button(ww - 110, bh + 20, 95, 28, no);
  win.end();
  auto pressed = [](Fl_Widget*, void* d) { *static_cast<int*>(d) = 1; };
  auto refused = [](Fl_Widget*, void* d) { *static_cast<int*>(d) = 0; };
  yes_button.callback(pressed, &answer);
  no_button.callback(refused, &answer);
  win.callback(refused, &answer);
  win.set_modal();
  // Centred on the screen, away from where the pointer happens to be.
  win.position((Fl::w() - win.w()) / 2, (Fl::h() - win.h()) / 2);
  win.show();
  no_button.take_focus();
  wWaitBegin(&win);
  while (answer < 0 && win.shown())
    Fl::wait();
  wWaitEnd(&win);
  win.hide();
  return answer == 1 ? 1 : 0;
}

}  // namespace

int wDialogQuestionNoByDefault(std::string const& text, const char* no, const char* yes) {
  wDialogRequest r = request(wDialogRequest::question, "", text);
  r.buttons = {no, yes};
  wDialogAnswer a = wDialogAsk(r);
  if (a.kind == wDialogAnswer::button)
    return a.text == yes ? 1 : 0;
  if (a.kind != wDialogAnswer::pass)
    return 0;
  return no_by_default_box(text, no, yes);
}

bool wDialogColor(std::string const& title, double& r, double& g, double& b) {
  char start[96];
  std::snprintf(start, sizeof start, "%g %g %g", r, g, b);
  wDialogAnswer a = wDialogAsk(request(wDialogRequest::color, title, start));
  if (a.kind == wDialogAnswer::cancel)
    return false;
  if (a.kind == wDialogAnswer::pass) {
    wInstallWaitRule();
    return fl_color_chooser(title.c_str(), r, g, b) != 0;
  }
  double v[3];
  std::istringstream in(a.text);
  if (!(in >> v[0] >> v[1] >> v[2]))
    return false;
  r = v[0], g = v[1], b = v[2];
  return true;
}
