// The common driver of the dump writers and the dump dialog object: one file
// per picture, written from the window's dump stage; the dialog object keeps
// writer and connections in line with its settings table.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "wincxx/wgldump.h"
#include "wincxx/wincxxdbg.h"

wGlDumpBase::wGlDumpBase()
    : frame(1), file(nullptr), single(true), sl_dump(this, &wGlDumpBase::on_dump),
      failed(false) {}

wGlDumpBase::~wGlDumpBase() { file = nullptr; }

int wGlDumpBase::view_i() const {
  return w_gl.get() && w_gl->scene ? w_gl->scene->multiview_i() : 0;
}

int wGlDumpBase::view_n() const {
  return w_gl.get() && w_gl->scene ? w_gl->scene->multiview_n() : 0;
}

void wGlDumpBase::init_dump(wGlWindow* w, std::string name, std::string extension, bool s) {
  w_gl = w;
  frame = 0;
  sig_count(0);
  frame = 1;
  ext = extension;
  fname = wincxx_extract_basename(name, extension);
  single = s;
}

bool wGlDumpBase::reopen() {
  ErrorCallStack context("wGlDumpBase::reopen()");
  wincxx_assert_text(ext != "", "ext!=\"\"");
  out.drop();
  file = nullptr;
  // A series stops first, so that the reason is given once, not on
  // every redraw.
  if (fname.empty()) {
    if (!single)
      sig_series_failed();
    ErrorMsg("wincxx", false, "I/O Error: no file specified");
    return false;
  }
  cur_name = get_fname(frame, view_i(), single);
  std::printf("wGlDumpBase::reopen() file: %s\n", cur_name.c_str());
  // Written whole: a picture that fails part way leaves an older file of
  // its name as it was.
  bool const opened = out.open(cur_name);
  int why = out.error();
  file = out.get();
  sig_fname(cur_name);
  if (!opened) {
    // A series would meet the same file again on every redraw: it stops
    // first, so that the reason is given once.
    if (!single)
      sig_series_failed();
    ErrorMsg("wincxx", false, "I/O Error: cannot open file: %s: %s", cur_name.c_str(),
             std::strerror(why ? why : EIO));
    return false;
  }
  failed = false;
  if (!single && (view_n() == 0 || view_i() == view_n())) {
    sig_count(frame);
    ++frame;
  }
  return true;
}

// The system's reason is named when a call of the picture's writing left
// one (errno is cleared when the file is opened).
void wGlDumpBase::fail(std::string const& why) {
  int reason = errno;
  failed = true;
  if (reason)
    ErrorMsg("wincxx", false, "%s: %s: %s", why.c_str(), cur_name.c_str(), std::strerror(reason));
  else
    ErrorMsg("wincxx", false, "%s: %s", why.c_str(), cur_name.c_str());
}

void wGlDumpBase::on_dump() {
  wDbgPrintf("OpenGL", "wGlDumpBase::on_dump()\n");
  wincxx_assert_text(w_gl.get(), "w_gl");
  if (!reopen())
    return;
  {
    Ptr<int> b = sl_dump.block();
    errno = 0;
    do_dump();
  }
  disable_fb();
  file = nullptr;
  // An incomplete picture is not left behind looking like a good one.
  if (failed) {
    out.drop();
    return;
  }
  if (!out.finish() || !out.commit()) {
    errno = out.error();
    fail("I/O Error: cannot write file");
  }
}

Ptr<wGlFB> wGlDumpBase::get_fb() {
  w_gl->fb = Ptr<wGlFB>();
  w_gl->fb = Ptr<wGlFB>(new wGlFB(w_gl.get()));
  fb = w_gl->fb;
  return fb;
}

void wGlDumpBase::disable_fb() {
  fb = Ptr<wGlFB>();
  if (w_gl.get())
    w_gl->fb = Ptr<wGlFB>();
}

// ---------------------------------------------------------------- dialog object

wGlDumpUI::wGlDumpUI(wGlWindow* w, LuaObj const& settings)
    : w_settings(new LuaObjRef(settings)), sl_params(this, &wGlDumpUI::on_params),
      sl_single_finish(this, &wGlDumpUI::on_single_finish),
      sl_single_dump(this, &wGlDumpUI::on_single_dump),
      sl_series_failed(this, &wGlDumpUI::on_series_failed) {
  w_gl = w;
  LuaObj s = **w_settings;
  for (const char* key : {"dump_name", "fname", "record", "video"})
    LuaObj(s, key).force_changed_signal()->connect(sl_params);
  update_obj();
}

void wGlDumpUI::on_params() {
  wDbgPrintf("wincxxgl", "wGlDumpUI::on_params()\n");
  update_obj();
}

// Every key is reached from a fresh root of the settings: "record" is an
// alias of the window's record mode, and reaching it re-points the whole key
// path, so a root kept across it would send later keys to the window's table.
void wGlDumpUI::update_obj() {
  std::string dump_name, fname;
  int record = 0;
  if (!LuaObjGet(dump_name, LuaObj(**w_settings, "dump_name")))
    dump_name = "";
  if (!LuaObjGet(fname, LuaObj(**w_settings, "fname")))
    fname = "";
  if (!LuaObjGet(record, LuaObj(**w_settings, "record")))
    record = 0;
  // No format chosen: no writer, rather than one without an extension.
  if (dump_name.empty()) {
    wgld = Ptr<wGlDumpBase>();
    cur_dump_name = "";
    return;
  }
  if (dump_name != cur_dump_name) {
    Ptr<int> b = sl_params.block();
    record = 0;
    LuaObj(**w_settings, "record") = Ptr<LuaType>(new LuaNumber(0));
    wgld = Ptr<wGlDumpBase>();
    wgld = wGlDumpName(dump_name);
    cur_dump_name = "";
    if (wgld) {
      wgld->sig_series_failed.connect(sl_series_failed);
      wgld->sig_count.connect(sig_count);
      wgld->sig_error.connect(sig_error);
      std::string ext = wGlDumpExt(dump_name);
      wDbgPrintf("wincxxgl", "wGlDumpMPEG::update_obj(): created %s\n", ext.c_str());
      {
        LuaObj s = **w_settings;
        LuaObj options(s, "options");
        LuaObj opts(options, ext);
        if (!opts.is_nil())
          wgld->w_options = Ptr<LuaObjRef>(new LuaObjRef(opts));
      }
      cur_dump_name = dump_name;
      LuaObj(**w_settings, "video") = Ptr<LuaType>(new LuaBool(wGlDumpVideo(dump_name)));
    }
  }
  if (!wgld)
    return;
  wDbgPrintf("wincxxgl", "wGlDumpMPEG::update_obj(): wgld->init_dump() ...\n");
  wgld->init_dump(w_gl.get(), fname, wGlDumpExt(dump_name), record == 0);
  if (w_gl.get()) {
    w_gl->sig_gl_dump.disconnect(wgld->sl_dump, false);
    if (!wgld->single)
      w_gl->sig_gl_dump.connect(wgld->sl_dump, false);
  }
}

void wGlDumpUI::on_single_dump() {
  wDbgPrintf("wincxxgl", "wGlDumpUI::on_single_dump()\n");
  if (!wgld || !w_gl.get())
    return;
  if (!w_gl->sig_gl_dump.find(wgld->sl_dump)) {
    w_gl->sig_gl_dump.connect(wgld->sl_dump, false);
    w_gl->sig_gl_dump.connect(sl_single_finish, false);
  }
  w_gl->sl_redraw();
}

void wGlDumpUI::on_single_finish() {
  if (!w_gl.get())
    return;
  Ptr<wGlScene> const& sc = w_gl->scene;
  if (sc && sc->multiview_n() != 0 && sc->multiview_i() != sc->multiview_n())
    return;
  if (wgld)
    w_gl->sig_gl_dump.disconnect(wgld->sl_dump, false);
  w_gl->sig_gl_dump.disconnect(sl_single_finish, false);
}

// Recording ends as if the user had chosen "single/stop record", so the
// dialog and the window's record mode show that nothing is recorded.
void wGlDumpUI::on_series_failed() {
  LuaObj(**w_settings, "record") = Ptr<LuaType>(new LuaNumber(0));
}
