// The viewer's dialogs and picture dumps: the object manager, the plane and
// light dialogs, the colour choosers and the numbered PPM/EPS dumps.
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Float_Input.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Hor_Slider.H>
#include <FL/Fl_Pack.H>
#include <FL/Fl_Return_Button.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "skorvat/GLViewer.h"
#include "skorvat/gleps.h"
#include "skorvat/glvdialog.h"
#include "stdsys/timer.h"
#include "wincxx/wdialogboxes.h"
#include "wincxx/wopengroup.h"

namespace {

// The cast from void* is unchecked and adjusts nothing, so the menu's user data must have been
// stored as a GLViewer pointer, not as a pointer to one of its bases. A null menu gives null,
// which the callbacks below test for.
GLViewer* viewer_of(Fl_Widget* menu) {
  return menu ? static_cast<GLViewer*>(menu->user_data()) : nullptr;
}

// The object manager: ten rows of Grab, View and Reset buttons.
class ObjectManager : public Fl_Double_Window {
public:
  // Widgets join whichever group is open when they are made, so each group must be ended before
  // its sibling starts. The parents delete the children made here with new.
  ObjectManager(GLViewer* v, int w, int h, const char* title)
      : Fl_Double_Window(w, h, title), viewer(v) {
    Fl_Group* g = new Fl_Group(0, 0, w, h);
    // The pack stacks the ten rows of 25 pixels to its height of 250, which is why every row can
    // be created at position 0, 0.
    Fl_Pack* pack = new Fl_Pack(0, 0, 240, 250);
    for (int i = 1; i <= 10; ++i) {
      Fl_Group* row = new Fl_Group(0, 0, 240, 25);
      labels[i][0] = "Grab " + std::to_string(i);
      // The caption names what a press will do, not the present state: a visible object gets
      // "Hide".
      labels[i][1] = std::string(v->visible[i] ? "Hide " : "View ") + std::to_string(i);
      labels[i][2] = "Reset " + std::to_string(i);
      Fl_Button* b[3];
      const char* tips[3] = {"Grab object", "View object", "Reset object"};
      Fl_Callback* cbs[3] = {grab_cb, view_cb, reset_cb};
      for (int k = 0; k < 3; ++k) {
        // The button keeps the pointer to the caption without copying it, so the text has to live
        // in the labels member as long as the button does.
        b[k] = buttons[i][k] = new Fl_Button(80 * k, 0, 80, 25, labels[i][k].c_str());
        b[k]->tooltip(tips[k]);
        b[k]->when(FL_WHEN_RELEASE);
        b[k]->callback(cbs[k], this);
      }
      // Colour marks a grabbed slot. Until something is grabbed there is nothing to view or reset,
      // so those two buttons start disabled.
      if (v->grabbed[i]) {
        b[0]->color(fl_rgb_color(203, 225, 244));
      } else {
        b[1]->deactivate();
        b[2]->deactivate();
      }
      row->end();
    }
    pack->end();
    g->end();
    end();
    g->take_focus();
  }
  // Reads the slot number from the caption after five characters: "Hide 3" leaves "3", and "Reset
  // 10" leaves " 10", whose blank atoi skips. A new caption prefix must keep the number readable
  // from that offset.
  static int slot_of(Fl_Widget* b) { return std::atoi(b->label() + 5); }
  // Assigning the string may move its characters, so the button must be given the new pointer
  // straight afterwards.
  void set_label(int i, int k, const char* prefix) {
    labels[i][k] = prefix + std::to_string(i);
    buttons[i][k]->label(labels[i][k].c_str());
  }
  static void grab_cb(Fl_Widget* b, void* d) {
    ObjectManager* m = static_cast<ObjectManager*>(d);
    int i = slot_of(b);
    b->color(fl_rgb_color(203, 225, 244));
    m->viewer->grab(i);
    m->viewer->glredraw();
    m->buttons[i][1]->activate();
    // A slot not yet shown is made visible through the View button's own callback, which keeps
    // caption and visibility in step.
    if (!m->viewer->visible[i]) {
      m->buttons[i][1]->do_callback();
      m->buttons[i][2]->activate();
    }
  }
  static void view_cb(Fl_Widget* b, void* d) {
    ObjectManager* m = static_cast<ObjectManager*>(d);
    int i = slot_of(b);
    // The caption is chosen before the toggle, so it describes the state that follows: a slot
    // visible now is about to be hidden and gets "View".
    m->set_label(i, 1, m->viewer->visible[i] ? "View " : "Hide ");
    m->viewer->toggle_vis(i);
  }
  static void reset_cb(Fl_Widget* b, void* d) {
    ObjectManager* m = static_cast<ObjectManager*>(d);
    int i = slot_of(b);
    m->set_label(i, 1, "View ");
    m->buttons[i][1]->value(0);
    m->buttons[i][1]->deactivate();
    m->buttons[i][0]->color(FL_BACKGROUND_COLOR);
    m->buttons[i][0]->redraw();
    b->deactivate();
    m->viewer->reset(i);
    m->viewer->redraw();
    m->viewer->glredraw();
  }
  GLViewer* viewer;
  // Eleven rows let slot numbers 1 to 10 index directly; row 0 stays null. The second index is 0
  // for Grab, 1 for View and 2 for Reset.
  Fl_Button* buttons[11][3] = {};
  std::string labels[11][3];
};

// Hiding the window is what ends the loop in glvRunDialog.
void hide_window(Fl_Widget* w, void*) { w->window()->hide(); }

}  // namespace

void GLViewer::cb_object_manager(Fl_Widget* menu, void*) {
  GLViewer* v = viewer_of(menu);
  if (!v)
    return;
  // A dialog of its own even when a script builds a form meanwhile.
  wTopLevelMaking top_level;
  // The window can live on the stack because glvRunDialog returns only when it is hidden, after
  // which no button can call back into it.
  ObjectManager m(v, 240, 250, "Object Manager");
  glvRunDialog(&m);
}

// The position as "%f" shows it, unless its six decimals do not give it
// back (a tiny or a huge volume): then with the digits that do, so that OK
// on an untouched field leaves the plane where it is.
static void position_text(char* text, size_t size, double x) {
  // For 1e-9 "%f" gives 0.000000, which does not read back, so the loop tries one significant
  // digit and stops at 1e-09. Seventeen digits are enough for any finite double. A huge value cut
  // off by the buffer fails the same comparison and also ends in the short form.
  std::snprintf(text, size, "%f", x);
  for (int p = 1; p <= 17 && std::strtod(text, nullptr) != x; ++p)
    std::snprintf(text, size, "%.*g", p, x);
}

// Returns false when there is no plane control or the value is refused, and the dialog then stays
// open for another try.
bool GLViewer::set_plane_position(double v) {
  glvMouseControl* plane = mouse_control("plane");
  if (!plane)
    return false;
  double a, b, c, d;
  int q = get_plane(&a, &b, &c, &d);
  double lo = vmin[q], hi = vmax[q];
  // Written as a negated test so that a value that is not a number is refused as well.
  if (!(lo <= v && v <= hi)) {
    // Each end with the digits it needs: "%f" turns a tiny interval into
    // [-0.000000, -0.000000].
    char a_text[64], b_text[64];
    position_text(a_text, sizeof a_text, lo);
    position_text(b_text, sizeof b_text, hi);
    glvMessage(std::string("New Plane Position needs to fit the given interval [") + a_text + ", " + b_text +
               "]!");
    return false;
  }
  plane->x = 0;
  // The control stores the negated fraction of the extent, the inverse of what get_plane computes:
  // for 0 to 10 and position 2.5, y becomes -0.25 and get_plane returns d = -2.5.
  plane->y = (lo - v) / (hi - lo);
  glredraw();
  plane->move(0, 0);
  return true;
}


void GLViewer::cb_set_plane(Fl_Widget* menu, void*) {
  GLViewer* v = viewer_of(menu);
  if (!v)
    return;
  // This test has to precede get_plane, whose result of -1 without a plane would otherwise index
  // the axis letters and bounds below.
  if (!v->mouse_control("plane")) {
    glvMessage("This viewer does not contain a cut plane!");
    return;
  }
  double a, b, c, d;
  int q = v->get_plane(&a, &b, &c, &d);
  char text[128];
  std::snprintf(text, sizeof text, "Position on %c-Axis:\n[%14.6e; %14.6e]", "XYZ"[q], v->vmin[q],
                v->vmax[q]);
  // As wide as the range line needs, so that it stays inside its frame.
  fl_font(FL_HELVETICA, FL_NORMAL_SIZE);
  int tw = 0, th = 0;
  // A width of 0 on entry makes the measurement break only at the newline in the text, so tw comes
  // back as the width of its longest line.
  fl_measure(text, tw, th, 0);
  int const bw = std::max(240, tw + 16);
  // The widgets declared up to win.end() become its children. Being declared after the window they
  // are destroyed before it and detach themselves, so the window never deletes a stack object.
  Fl_Double_Window win(100, 100, bw + 20, 160, "Set Plane Position");
  Fl_Box box(FL_ENGRAVED_BOX, 10, 10, bw, 100, text);
  box.align(FL_ALIGN_TOP_LEFT | FL_ALIGN_INSIDE);
  Fl_Float_Input input(80, 65, 100, 25);
  char value[64];
  position_text(value, sizeof value, -d);
  input.value(value);
  Fl_Return_Button ok(10, 120, 60, 25, "OK");
  Fl_Button cancel(bw - 50, 120, 60, 25, "Cancel");
  win.end();
  struct Ctx {
    GLViewer* v;
    Fl_Float_Input* in;
  } ctx{v, &input};
  ok.callback(
      [](Fl_Widget* w, void* p) {
        Ctx* c = static_cast<Ctx*>(p);
        // An empty field reads as 0 and is then checked against the interval like a typed 0.
        if (c->v->set_plane_position(std::atof(c->in->value())))
          w->window()->hide();
      },
      &ctx);
  cancel.callback(hide_window);
  glvRunDialog(&win);
}

void GLViewer::cb_light_settings(Fl_Widget* menu, void*) {
  GLViewer* v = viewer_of(menu);
  if (!v)
    return;
  glvMouseControl* light = v->mouse_control("light");
  if (!light) {
    glvMessage("This viewer does not contain a light control!");
    return;
  }
  Fl_Double_Window win(100, 100, 320, 145, "Light Settings");
  Fl_Box box(FL_ENGRAVED_BOX, 10, 10, 300, 90, "");
  Fl_Hor_Slider s1(150, 20, 150, 20, "Intensity (left/right): ");
  Fl_Hor_Slider s2(150, 45, 150, 20, "Position (up/down): ");
  Fl_Hor_Slider s3(150, 70, 150, 20, "Position (near/far):  ");
  Fl_Button close(250, 110, 60, 25, "Close");
  win.end();
  Fl_Hor_Slider* s[3] = {&s1, &s2, &s3};
  // Drawing subtracts 6 from the light's y, so the second slider spans heights of -5.99 to 5.99
  // around the centre.
  double lo[3] = {0.01, 0.01, 3.0}, hi[3] = {0.99, 11.99, 12.0};
  double val[3] = {light->x, light->y, v->light_z()};
  for (int k = 0; k < 3; ++k) {
    s[k]->align(FL_ALIGN_LEFT);
    s[k]->range(lo[k], hi[k]);
    // Clamping affects only the slider's knob; the stored light value changes when the user moves
    // the slider.
    s[k]->value(s[k]->clamp(val[k]));
  }
  struct Ctx {
    GLViewer* v;
    glvMouseControl* light;
    int which;
  } ctx[3] = {{v, light, 0}, {v, light, 1}, {v, light, 2}};
  for (int k = 0; k < 3; ++k)
    s[k]->callback(
        [](Fl_Widget* w, void* p) {
          Ctx* c = static_cast<Ctx*>(p);
          double value = static_cast<Fl_Hor_Slider*>(w)->value();
          if (c->which == 0)
            c->light->x = value;
          else if (c->which == 1)
            c->light->y = value;
          else
            c->v->light_z(value);
          c->v->glredraw();
        },
        &ctx[k]);
  close.callback(hide_window);
  glvRunDialog(&win);
}

void GLViewer::cb_color_chooser(Fl_Widget* menu, void* which) {
  GLViewer* v = viewer_of(menu);
  // The callback data carries a small number in the pointer itself, 1 for the light colour and 2
  // for the frame colour; it is never dereferenced.
  long w = reinterpret_cast<long>(which);
  if (!v || (w != 1 && w != 2))
    return;
  double* c = w == 1 ? v->light_color : v->frame_color;
  wDialogColor(w == 1 ? "Diffusive Light Color" : "Box and Tics Color", c[0], c[1], c[2]);
}

void GLViewer::_cb_file_dump_ppm(Fl_Widget* menu, void*) {
  if (GLViewer* v = viewer_of(menu))
    v->dump("ppm");
}

void GLViewer::_cb_file_dump_eps(Fl_Widget* menu, void*) {
  if (GLViewer* v = viewer_of(menu))
    v->dump("eps");
}

bool GLViewer::dump_eps(const char* path) {
  // Cleared before anything can fail, so that a reason left by an earlier dump is not reported for
  // this one.
  write_reason.clear();
  if (glwindow->refuses_picture("dump_eps"))
    return false;
  return write_whole(path, [&](FILE* f) {
    glepsDumpSorted(Ptr<glWindow>(static_cast<glWindow*>(glwindow), PtrUncounted), f, 0);
    return true;
  });
}

// Derives the base name of the next default: "pic-00003.ppm" loses ".ppm", then "-00003", leaving
// "pic". "pic.ppm" also gives "pic" but has no dash, so numbering restarts at 1. A dash counts
// only once a dot has been met to its right.
void GLViewer::dump_next_name(const char* chosen) {
  std::string name = chosen;
  bool dot = false, dash = false;
  for (size_t i = name.size(); i-- > 0;) {
    if (name[i] == '.') {
      name.resize(i);
      dot = true;
    } else if (dot && name[i] == '-') {
      name.resize(i);
      dash = true;
      break;
    }
  }
  if (!dash)
    dump_count = 1;
  std::snprintf(dump_name, sizeof dump_name, "%s", name.c_str());
}

namespace {

void settle_area(GLViewer* v) {
  v->glwindow->damage(FL_DAMAGE_ALL);
  v->glwindow->redraw();
  v->glwindow->settle();
}

}  // namespace

void GLViewer::dump(const char* ext) {
  char start[1100], pattern[32], title[64];
  std::snprintf(pattern, sizeof pattern, "*.%s", ext);
  // Base "pic" with count 3 proposes "pic-00003.ppm".
  std::snprintf(start, sizeof start, "%s-%05d.%s", dump_name, dump_count, ext);
  std::snprintf(title, sizeof title, "Select %s file name.", ext);
  std::string chosen;
  if (!glvChooseFile(title, pattern, start, chosen))
    return;
  // Cut before the file is written, so that the writer, the messages and the next base name all
  // use the same text.
  if (chosen.size() > 1023)
    chosen.resize(1023);
  bool ppm = std::strcmp(ext, "ppm") == 0, eps = std::strcmp(ext, "eps") == 0;
  if (ppm) {
    settle_area(this);
    if (dump_pause > 0)
      tmrSleep(dump_pause);
    settle_area(this);
  }
  cursor(FL_CURSOR_WAIT, FL_BLACK, FL_WHITE);
  // An extension other than these two counts as a failed write.
  bool ok = ppm ? dump_ppm(chosen.c_str()) : eps ? dump_eps(chosen.c_str()) : false;
  if (!ok) {
    // Count and base name stay: the next default names the same picture.
    glvMessage("Cannot write the picture " + chosen + write_failure());
    cursor(FL_CURSOR_DEFAULT, FL_BLACK, FL_WHITE);
    return;
  }
  // The count must advance before dump_next_name runs, since that call may set it back to 1 for a
  // name without a number; the other order would start a new series at 2.
  ++dump_count;
  glvMessage("Picture dumped to " + chosen + "\n");
  cursor(FL_CURSOR_DEFAULT, FL_BLACK, FL_WHITE);
  dump_next_name(chosen.c_str());
}
