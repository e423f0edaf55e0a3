// The small blocking boxes, through the dialog answerer.
#include "wincxx/wdialogboxes.h"

#include "wincxx/wdialog.h"

#include <FL/Fl_Color_Chooser.H>
#include <FL/fl_ask.H>

#include <cstdio>
#include <sstream>

namespace {

wDialogRequest request(wDialogRequest::Kind kind, std::string const& title, std::string const& text) {
  wDialogRequest r{kind, title, "", "", nullptr, "", {}};
  r.text = text;
  return r;
}

}  // namespace

void wDialogMessage(std::string const& text) {
  if (wDialogAsk(request(wDialogRequest::message, "", text)).kind != wDialogAnswer::pass)
    return;
  fl_message("%s", text.c_str());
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
  return fl_choice("%s", b0, b1, b2, text.c_str());
}

bool wDialogColor(std::string const& title, double& r, double& g, double& b) {
  char start[96];
  std::snprintf(start, sizeof start, "%g %g %g", r, g, b);
  wDialogAnswer a = wDialogAsk(request(wDialogRequest::color, title, start));
  if (a.kind == wDialogAnswer::cancel)
    return false;
  if (a.kind == wDialogAnswer::pass)
    return fl_color_chooser(title.c_str(), r, g, b) != 0;
  double v[3];
  std::istringstream in(a.text);
  if (!(in >> v[0] >> v[1] >> v[2]))
    return false;
  r = v[0], g = v[1], b = v[2];
  return true;
}
