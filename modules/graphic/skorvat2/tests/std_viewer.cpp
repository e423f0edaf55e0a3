// The standard toolbox tests' viewer, installation and answerers.
#include "skorvat2/tests/std_viewer.h"

#include "stdsys/file.h"
#include "vxtest/paths.h"
#include "wincxx/tests/gl_pixel.h"
#include "wincxx/tests/img_fixtures.h"

#include <FL/Fl.H>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

namespace {

// Borrowed: googletest owns the environment, and the pointer is null until SetUp() has run.
// std_resources() must not be called earlier, for instance from a static initialiser.
StdResources* resources = nullptr;

// A 2 x 2 picture of one colour.
void flat_png(std::string const& path, unsigned char r, unsigned char g, unsigned char b) {
  // Four pixels of three bytes each, 12 bytes in all.
  imgfix::Bytes px;
  for (int i = 0; i < 4; ++i)
    px.insert(px.end(), {r, g, b});
  imgfix::write_png(path, 2, 2, PNG_COLOR_TYPE_RGB, px);
}

}  // namespace

StdResources& std_resources() { return *resources; }

void StdResources::SetUp() {
  resources = this;
  namespace fs = std::filesystem;
  fs::copy(vxtest::path("SKORVAT2_RESOURCES"), res(),
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  // The copied textures are removed so that the folder holds exactly the files made below.
  fs::remove_all(res() + "/textures");
  fs::create_directories(res() + "/textures");
  // The names mix upper and lower case endings, and a10 comes before a9 by letters but after it by
  // number, so the order of a listing shows how it was sorted.
  for (const char* name : {"b.png", "a.PNG", "a10.png", "a9.png"})
    flat_png(res() + "/textures/" + name, 200, 100, 50);
  dir.write("Resources/textures/c.jpg", "not a picture");
  mkdir((dir.path() + "/bin").c_str(), 0700);
  std::string program = dir.write("bin/vixmoor", "");
  // The movie encoder: a stand-in that keeps its arguments and succeeds.
  std::string encoder = dir.write("bin/mpeg_encode", "#!/bin/sh\necho \"$@\" >> \"$0.log\"\nexit 0\n");
  // Without the execute bit a search of PATH would pass the script over.
  chmod(encoder.c_str(), 0700);
  const char* path = std::getenv("PATH");
  setenv("PATH", (dir.path() + "/bin:" + (path ? path : "/usr/bin:/bin")).c_str(), 1);
  fileInitReset();
  const char* argv[] = {program.c_str(), nullptr};
  fileInitWith(1, argv, program.c_str());
}

void StdResources::TearDown() { fileInitReset(); }

// Counts messages and not occurrences: a message that holds the text twice adds one.
int CollectedReports::count(std::string const& part) const {
  int n = 0;
  for (auto const& m : messages)
    n += m.find(part) != std::string::npos;
  return n;
}

Answers::Answers() {
  // The answerer keeps a pointer to this object, so it must not move while installed. The request
  // is stored before reply runs, and without a reply the box is cancelled.
  wDialogSetAnswerer([this](wDialogRequest const& q) {
    asked.push_back(q);
    return reply ? reply(q) : wDialogAnswer{wDialogAnswer::cancel, ""};
  });
}

// Installs an empty answerer and not the previous one, so two of these objects must not overlap.
Answers::~Answers() { wDialogSetAnswerer(wDialogAnswerer()); }

StdViewer::StdViewer(const char* settings, bool with_radio) {
  L.luaopen();
  L.Do(settings);
  // The settings text has to define the global v, which the viewer and the radio toolbox share.
  v = new GLViewer2(L["v"], false);
  if (with_radio) {
    radio = new gToolBoxRadio(L["v"]);
    v->toolboxes.insert_below(Ptr<gToolBox>(radio), "", "win_tool_pos_radio", -1);
  }
  tb = new gToolBoxDefault;
  v->toolboxes.insert_below(Ptr<gToolBox>(tb), "", "win_tool_pos", -1);
}

StdViewer::~StdViewer() {
  // Released here by hand, while the reports and answers members still exist; left to the
  // automatic order, those two would go first and the closing viewer would meet neither.
  tb = Ptr<gToolBoxDefault>();
  radio = Ptr<gToolBoxRadio>();
  v = Ptr<GLViewer2>();
  ToolBoxInsertPost::This.clear();
  ShownViewer::settle();
}

void StdViewer::init_and_show() {
  ToolBoxInsertPost::insert_below(v);
  v->init(true);
  v->show();
  wWindow* top = v->main_window ? v->main_window.get() : v->gl_frame_window.get();
  if (top)
    top->wait_for_expose();
  if (v->w_gl)
    v->w_gl->widget->wait_for_expose();
  ShownViewer::settle();
}

void StdViewer::drag(int x0, int y0, int dx, int dy) {
  Fl_Widget* w = gl().widget;
  // handle() is called directly, so the position that FLTK would take from the system is set by
  // hand. A drag from (100, 100) by (30, 10) is pushed there, then moved and released at (130,
  // 110), in a single step.
  Fl::e_x = x0, Fl::e_y = y0;
  w->handle(FL_PUSH);
  Fl::e_x = x0 + dx, Fl::e_y = y0 + dy;
  w->handle(FL_DRAG);
  // What a drag draws (the zoom band) is drawn before the button goes up.
  frame();
  w->handle(FL_RELEASE);
  ShownViewer::settle();
}

void StdViewer::wheel(int dy) {
  Fl::e_dx = 0, Fl::e_dy = dy;
  gl().widget->handle(FL_MOUSEWHEEL);
  ShownViewer::settle();
}

void StdViewer::press(wButton& b) {
  b.do_callback();
  ShownViewer::settle();
}

namespace {

// Reached below its table, a key holding a reference follows it; "#n" is
// entry n of a list.
void write(LuaState& L, std::string const& path, Ptr<LuaType> const& v) {
  // Splits at the last dot: "v.room.color_back.#1" gives the table "v.room.color_back" and entry
  // 1. Without a dot, npos + 1 wraps to 0 and the leaf is the whole path.
  std::string::size_type dot = path.rfind('.');
  std::string leaf = path.substr(dot + 1);
  if (dot == std::string::npos)
    L[path] = v;
  else if (leaf[0] == '#')
    LuaObj(L[path.substr(0, dot)], std::atoi(leaf.c_str() + 1)) = v;
  else
    LuaObj(L[path.substr(0, dot)], leaf) = v;
}

template <class T>
bool read(LuaState& L, std::string const& path, T& out) {
  std::string::size_type dot = path.rfind('.');
  std::string leaf = path.substr(dot + 1);
  if (dot == std::string::npos)
    return LuaObjGet(out, L[path]);
  if (leaf[0] == '#')
    return LuaObjGet(out, LuaObj(L[path.substr(0, dot)], std::atoi(leaf.c_str() + 1)));
  return LuaObjGet(out, LuaObj(L[path.substr(0, dot)], leaf));
}

}  // namespace

// Pass a double literal such as 2.0: a plain int converts equally well to double and bool, and the
// call would be ambiguous.
void StdViewer::set(const char* path, double d) { write(L, path, Ptr<LuaType>(new LuaNumber(d))); }
void StdViewer::set(const char* path, bool b) { write(L, path, Ptr<LuaType>(new LuaBool(b))); }
void StdViewer::set(const char* path, const char* t) {
  write(L, path, Ptr<LuaType>(new LuaString(t)));
}

double StdViewer::number(const char* path) {
  // Starts from an unlikely number, so that a value that was not read does not pass for a 0.
  double d = -12345;
  read(L, path, d);
  return d;
}

std::string StdViewer::text(const char* path) {
  std::string s;
  read(L, path, s);
  return s;
}

bool StdViewer::boolean(const char* path) {
  bool b = false;
  return read(L, path, b) && b;
}

void StdViewer::frame() {
  v->gl_redraw();
  Fl::flush();
}

std::array<int, 3> StdViewer::centre() {
  frame();
  Fl_Gl_Window* w = gl().widget;
  return gl_back_pixel(w, w->w() / 2, w->h() / 2);
}
