// The viewer's choosers, message boxes and the loop of its dialog windows,
// each asked of the widget layer's answerer before the toolkit shows it.
#include "skorvat/glvdialog.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/Fl_Window.H>
#include <unistd.h>

#include "wincxx/wdialog.h"
#include "wincxx/wdialogboxes.h"

bool glvChooseFile(std::string const& title, std::string const& pattern, std::string const& start,
                   std::string& chosen) {
  wDialogRequest r{wDialogRequest::file_chooser, title, pattern, start, nullptr, "", {}};
  wDialogAnswer a = wDialogAsk(r);
  if (a.kind == wDialogAnswer::cancel)
    return false;
  if (a.kind == wDialogAnswer::path) {
    chosen = a.text;
    return !chosen.empty();
  }
  Fl_File_Chooser fc(start.c_str(), pattern.c_str(), Fl_File_Chooser::CREATE, title.c_str());
  fc.preview(0);
  fc.show();
  while (fc.shown()) Fl::wait();
  if (!fc.value())
    return false;
  chosen = fc.value();
  return true;
}

void glvMessage(std::string const& text) { wDialogMessage(text); }

namespace {

Fl_Button* find_button(Fl_Group* g, std::string const& label) {
  for (int i = 0; i < g->children(); ++i) {
    Fl_Widget* c = g->child(i);
    if (Fl_Button* b = dynamic_cast<Fl_Button*>(c))
      if (b->label() && label == b->label())
        return b;
    if (Fl_Group* sub = c->as_group())
      if (Fl_Button* b = find_button(sub, label))
        return b;
  }
  return nullptr;
}

}  // namespace

void glvRunDialog(Fl_Window* w) {
  w->show();
  // An answerer that keeps the dialog open for ever is cut off.
  for (int round = 0; w->shown() && round < 100; ++round) {
    wDialogRequest r{wDialogRequest::modal_window, w->label() ? w->label() : "", "", "", w, "", {}};
    wDialogAnswer a = wDialogAsk(r);
    if (a.kind == wDialogAnswer::pass) {
      while (w->shown()) Fl::wait();
      return;
    }
    Fl_Button* b = a.kind == wDialogAnswer::button ? find_button(w, a.text) : nullptr;
    if (b)
      b->do_callback();
    else
      w->hide();
  }
  w->hide();
}
