// Shows a design file at work: lists every named widget the reader built
// (class, geometry, label, type), shows the first window, reads back the
// pixels of its flat boxes, then releases the dialog and its windows.
//   fluid_demo <file.fl>
#include "wincxx/wincxx_fluid_internal.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <cxxabi.h>
#include <cstdlib>
#include <typeinfo>
#include <vector>

namespace {

std::string class_name(Fl_Widget* w) {
  int status = 0;
  char* n = abi::__cxa_demangle(typeid(*w).name(), nullptr, nullptr, &status);
  std::string s = status == 0 && n ? n : typeid(*w).name();
  std::free(n);
  return s;
}

void list_widgets(wFluid& f) {
  for (wfluid::Fl_Type* t = f.first; t; t = t->next) {
    if (!t->is_widget() || !t->name())
      continue;
    Fl_Widget* o = static_cast<wfluid::Fl_Widget_Type*>(t)->o;
    std::printf("%s %s %d,%d,%d,%d label '%s' type %d\n", t->name(), class_name(o).c_str(), o->x(),
                o->y(), o->w(), o->h(), o->label() ? o->label() : "", int(o->type()));
  }
}

// A pixel inside every flat box of the shown window (clear of its centred
// label), beside the colour the box was given.
void read_boxes(wFluid& f, wWindow* win) {
  // Without a window manager the window is mapped some events later; wait
  // for it (bounded), then draw it once more before reading.
  for (int i = 0; i < 200 && !win->visible_r(); ++i)
    Fl::wait(0.01);
  for (int i = 0; i < 20; ++i)
    Fl::wait(0.01);
  win->redraw();
  Fl::flush();
  for (wfluid::Fl_Type* t = f.first; t; t = t->next) {
    if (!t->is_widget() || !t->name())
      continue;
    Fl_Widget* o = static_cast<wfluid::Fl_Widget_Type*>(t)->o;
    if (!dynamic_cast<Fl_Box*>(o) || o->window() != win || o->box() != FL_FLAT_BOX ||
        !o->visible_r())
      continue;
    const unsigned expected = unsigned(Fl::get_color(o->color())) >> 8;
    uchar rgb[3] = {0, 0, 0};
    // On a busy X server the first frame can arrive late: read again
    // (bounded) until the box shows, so only a wrong colour is reported.
    for (int tries = 0; tries < 100; ++tries) {
      win->make_current();
      fl_read_image(rgb, o->x() + 2, o->y() + 2, 1, 1);
      if (((unsigned(rgb[0]) << 16) | (unsigned(rgb[1]) << 8) | rgb[2]) == expected)
        break;
      win->redraw();
      Fl::wait(0.05);
      Fl::flush();
    }
    std::printf("pixel %s %02x%02x%02x expected %06x\n", t->name(), rgb[0], rgb[1], rgb[2],
                expected);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fluid_demo <file.fl>\n");
    return 2;
  }
  Ptr<wFluid> f = wFluidCreate(argv[1]);
  if (!f) {
    std::fprintf(stderr, "fluid_demo: cannot open %s\n", argv[1]);
    return 1;
  }
  list_widgets(*f);
  std::vector<wWindow*> windows;
  for (wfluid::Fl_Type* t = f->first; t; t = t->next)
    if (t->is_window())
      windows.push_back(dynamic_cast<wWindow*>(static_cast<wfluid::Fl_Widget_Type*>(t)->o));
  wWindow* win = f->window();
  if (win) {
    win->show();
    read_boxes(*f, win);
  }
  f = Ptr<wFluid>();
  std::printf("dialog released\n");
  for (wWindow* w : windows) {
    std::printf("delete window '%s'\n", w->label() ? w->label() : "");
    delete w;
  }
  std::fflush(stdout);
  return 0;
}
