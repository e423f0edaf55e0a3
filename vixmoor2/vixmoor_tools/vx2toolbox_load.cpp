// Loading a file into the model toolbox's model and adapting the view to
// it: the same file again keeps the user's plane, frame and display
// defaults; any other file resets them from the model's bounding box.
#include "vixmoor_tools/vx2toolbox.h"

#include <cstdio>
#include <vector>

#include "skorvat2/glv2key.h"
#include "stdcxx/error.h"
#include "vixmoor_tools/vx2capture.h"
#include "skorvat2/glviewer2.h"
#include "vx2model/vx2model.h"
#include "wincxx/wglmathlua.h"

namespace {

// Names are handed to the model in buffers of this size; a longer name is
// refused, never cut (a cut name could name another file).
const size_t kNameBuffer = 1024;

bool name_fits(std::string const& name) { return name.size() < kNameBuffer; }

std::string too_long(std::string const& name) {
  return "the file name is too long (" + std::to_string(name.size()) + " characters, at most " +
         std::to_string(kNameBuffer - 1) + ")";
}

// For one report, the publisher echoes to standard error what it would
// have printed on the output: why a file is not shown is an error, told
// there and in the dialog.
class EchoOnStderr {
public:
  EchoOnStderr() : keep(error_publisher), p(dynamic_cast<ErrorPublisherFile*>(keep.get())) {
    if (!p)
      return;
    out = p->to_stdout;
    err = p->to_stderr;
    p->to_stderr = out || err;
    p->to_stdout = false;
  }
  ~EchoOnStderr() {
    if (!p)
      return;
    p->to_stdout = out;
    p->to_stderr = err;
  }
  EchoOnStderr(EchoOnStderr const&) = delete;
  EchoOnStderr& operator=(EchoOnStderr const&) = delete;

private:
  Ptr<ErrorPublisher> keep;  // a publisher may replace itself meanwhile
  ErrorPublisherFile* p;
  bool out = false, err = false;
};

void report_load_error(std::string const& text) {
  std::fflush(stdout);
  ErrorPublisherEnsure();
  EchoOnStderr on_stderr;
  ErrorMsg("vixmoor", text.c_str(), false);
}

std::vector<char> buffer(std::string const& name) {
  std::vector<char> b(name.begin(), name.end());
  b.push_back('\0');
  return b;
}

void write_vector(LuaObjRef const& t, const char* key, double x, double y, double z) {
  wGlVector3 v(x, y, z);
  glv2Key(t, key) = Ptr<LuaType>(new LuaGlVector3(v));
}

void set_bbox(Ptr<vixmoor2> const& model, LuaObjRef const& frame) {
  double min[3], max[3];
  model->get_bbox(min, max);
  write_vector(frame, "Bmin", min[0], min[1], min[2]);
  write_vector(frame, "Bmax", max[0], max[1], max[2]);
}

// The plane through the box centre, normal to x.
void set_plane_default(Ptr<vixmoor2> const& model, LuaObjRef const& data) {
  double min[3], max[3];
  model->get_bbox(min, max);
  double c[3];
  for (int i = 0; i < 3; i++)
    c[i] = (min[i] + max[i]) / 2;
  glv2Key(data, "sn") = Ptr<LuaType>(new LuaNumber(c[0]));
  write_vector(data, "P", c[0], c[1], c[2]);
  write_vector(data, "Pn", 1, 0, 0);
}

void write_bool(LuaObjRef const& t, const char* key, bool b) {
  glv2Key(t, key) = Ptr<LuaType>(new LuaBool(b));
}

// The GL window starts with its whole width for the scene, and the
// view-base toolbox shows a legend at the split it finds. A legend to be
// shown whose split leaves it no room, with no share saved to restore, has
// the split removed: that toolbox then gives it its default share.
void make_legend_room(LuaObjRef const& t) {
  double r = 0;
  if (!LuaObjGet(r, glv2Key(t, "win_gl_status.gl_legsplit")) || r <= 0.999)
    return;
  if (!glv2Key(t, "win_gl_status.gl_legsplit_hide").is_nil())
    return;
  glv2Key(t, "win_gl_status.gl_legsplit") = Ptr<LuaType>(new LuaNil);
}

// At most this much of the loader's text goes into the report (its end,
// where the reason is); the whole text is on the output all the same.
const size_t kReportedText = 1500;

// One report for a load that failed: the file and the loader's own lines.
// Not fatal: the viewer goes on with what it showed before.
void report_failed_load(std::string const& name, std::string lines) {
  if (lines.size() > kReportedText) {
    std::fflush(stdout);
    std::fputs(lines.c_str(), stderr);
    size_t from = lines.find('\n', lines.size() - kReportedText);
    lines = "...\n" + lines.substr(from == std::string::npos ? lines.size() - kReportedText
                                                              : from + 1);
  }
  while (!lines.empty() && lines.back() == '\n')
    lines.pop_back();
  std::string text = "cannot load \"" + name + "\"";
  text += lines.empty() ? std::string(" (no reason given)") : ":\n" + lines;
  report_load_error(text);
}

}  // namespace

bool gToolBoxVixmoor::known_file_format(std::string name) {
  if (name.empty() || !name_fits(name))
    return false;
  std::vector<char> b = buffer(name);
  return vx2_know_fileformat(b.data());
}

void gToolBoxVixmoor::report_unshown(std::string const& name) {
  if (name.empty())
    return;
  std::string text = "cannot show \"" + name.substr(0, kNameBuffer) + "\": ";
  if (!name_fits(name)) {
    report_load_error(text + too_long(name));
    return;
  }
  std::vector<char> b = buffer(name);
  size_t dot = name.rfind('.');
  std::string base = name.substr(0, dot);
  switch (vx2_file_object(b.data())) {
    case GHS:
      text += "convert it with vixmoor -s " + name + ", then open " + base + ".smesh";
      break;
    case GHS3DMESH:
      text += "convert it with vixmoor -G " + name + ", then open " + base + ".1.ele";
      break;
    default:
      text += "the viewer opens .poly, .smesh, .node, .ele, .face, .edge, .off, .ply, .mesh "
              "and .stl files";
  }
  report_load_error(text);
}

std::string gToolBoxVixmoor::loaded_file() const {
  Ptr<GLViewer2> v = viewer;
  std::string s;
  if (v)
    LuaObjGet(s, glv2Key(v->po, "loaded_file"));
  return s;
}

// A load that fails (an unknown kind, a file the reader or the generator
// rejects) leaves view, menus and "loaded_file" as they were; the model
// keeps what it held.
bool gToolBoxVixmoor::reload(std::string name) {
  if (!name_fits(name)) {
    report_failed_load(name.substr(0, kNameBuffer), too_long(name));
    return false;
  }
  vx2OutputCapture out;
  std::vector<char> b = buffer(name);
  bool loaded = vx2_load_object(model, vx2_file_object(b.data()), b.data());
  // A failure's lines are its reasons: they go with its report.
  std::string const& lines = out.end(loaded ? stdout : nullptr);
  if (!loaded) {
    report_failed_load(name, lines);
    return false;
  }
  after_fileload(name != loaded_file());
  called_in_show_for_mnu();
  return true;
}

void gToolBoxVixmoor::fill_io(qembra_142::qembraio& io) {
  if (io.numberoftetrahedra > 0)
    model->load_mesh_io(&io);
  else
    model->load_plc_io(&io);
}

void gToolBoxVixmoor::reload(std::string name, qembra_142::qembraio& io) {
  fill_io(io);
  after_fileload(name != loaded_file());
  called_in_show_for_mnu();
}

void gToolBoxVixmoor::reload(qembra_142::qembraio& io) {
  fill_io(io);
  after_fileload(true);
  called_in_show_for_mnu();
}

void gToolBoxVixmoor::after_fileload(bool new_file) {
  Ptr<gToolBoxViewbase> tb = viewbase();
  Ptr<GLViewer2> v = viewer;
  LuaObjRef t = v->po;
  // The same file again keeps its view, unless the frame kept no box for it
  // (the settings dropped a corner that was no point).
  wGlVector3 lo, hi;
  new_file = new_file || !LuaObjGet(lo, glv2Key(t, "frame.Bmin")) || !LuaObjGet(hi, glv2Key(t, "frame.Bmax"));
  if (new_file)
    model->set_defaults();
  double min[3], max[3];
  model->get_bbox(min, max);
  double sense = ((max[0] - min[0]) + (max[1] - min[1]) + (max[2] - min[2])) / 3;
  glv2Key(t, "plane.gui.scale_sense_obj") = Ptr<LuaType>(new LuaNumber(sense));
  if (new_file) {
    // The navigator would follow each key written below on its own.
    wGlPlaneNavi* navi = tb->_plane_navi.get();
    Ptr<int> b1, b2, b3;
    if (navi) {
      b1 = navi->sl_point_on_plane_P.block();
      b2 = navi->sl_plane_normal.block();
      b3 = navi->sl_plane_on_scale.block();
    }
    write_bool(t, "plane.gui.view", false);
    set_plane_default(model, LuaObjRef(glv2Key(t, "plane.data")));
    set_bbox(model, LuaObjRef(glv2Key(t, "frame")));
    if (navi) {
      navi->reset();
      navi->set_eps0_mn(-0.002);
    }
    b3 = Ptr<int>();
    b2 = Ptr<int>();
    b1 = Ptr<int>();
  }
  write_bool(t, "have_light", true);
  write_bool(t, "have_shrink", true);
  write_bool(t, "have_plane", true);
  legend_decide();
}

// The legend is drawn only for a model with boundary markers; every load
// decides afresh, and a user's "hide_legend" is kept. The view-base
// toolbox then gives the legend its room or takes it away.
void gToolBoxVixmoor::legend_decide() {
  Ptr<gToolBoxViewbase> tb = viewbase();
  Ptr<GLViewer2> v = viewer;
  LuaObjRef t = v->po;
  wGlWindow* g = gl();
  if (g)
    g->sig_gl_legend.disconnect(model->sl_legenddraw);
  if (model->trianglelistlen > 0 && model->boundtable && model->boundtable->len() > 0) {
    if (g)
      g->sig_gl_legend.connect(model->sl_legenddraw);
    if (glv2Key(t, "hide_legend").is_nil())
      write_bool(t, "hide_legend", false);
    bool hidden = false;
    LuaObjGet(hidden, glv2Key(t, "hide_legend"));
    if (!hidden)
      make_legend_room(t);
    tb->on_hide_legend();
  } else {
    write_bool(t, "hide_legend", true);
  }
}
