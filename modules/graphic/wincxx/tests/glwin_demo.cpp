// Drives a GL window through a few frames and reports what happened:
//   glwin_demo --frames   settings filled in, stages of a frame, display-list
//                         replay, redraw mode 2 during a mouse drag, the
//                         frozen legend on a resize;
//   glwin_demo --pixels   reads back a red model square, a blue legend and a
//                         clear colour set from Lua, also from a replayed
//                         frame, and writes the frame to glwin_demo.png;
//   glwin_demo --interact synthetic mouse events: a trackball drag, zoom
//                         clamped at 0, a 2 x 3 grid, a select-mode click,
//                         a zoom rectangle, a grab beside the changed model
//                         and both views of a 1 x 2 grid read back;
//   glwin_demo --dump     dumps a half-red, half-blue scene through the dump
//                         dialog object as PNG, PPM and EPS (converted with
//                         ps2pdf and rendered back with ghostscript), a
//                         three-frame PNG sequence and a movie through a
//                         stand-in encoder.
// Exits non-zero when a check fails. Needs an X server.
#include <FL/Fl.H>
#include <sys/stat.h>
#include <unistd.h>
#include <FL/Fl_Window.H>
#include <FL/gl.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "glstages.h"
#include "gl_painters.h"
#include "pictures.h"
#include "wincxx/wgldump.h"
#include "wincxx/wgldumpmpeg.h"
#include "wincxx/wglwindow.h"
#include "wincxx/wpipeprocess.h"
#include "wincxx/wmousehandle.h"

namespace {

// A failed check does not end the run; main turns the count into the exit status.
int failures = 0;

void check(bool ok, const char* what) {
  std::printf("%s: %s\n", ok ? "ok" : "FAILED", what);
  if (!ok)
    ++failures;
}

// The Lua state is declared first and so destroyed last, since the window is bound to the table s
// inside it.
struct Demo {
  LuaState L;
  std::unique_ptr<Fl_Window> top;
  wGlWindow* w;
  Demo(const char* init, int width, int height) {
    L.luaopen();
    L.Do(init);
    // A new Fl_Window becomes FLTK's current group, and widgets created before end() become its
    // children.
    top.reset(new Fl_Window(width, height, "glwin_demo"));
    w = new wGlWindow(L["s"], 0, 0, width, height);
    top->end();
    top->show();
    // Nothing can be drawn or read back before the windows are mapped, so both are waited for and
    // the first frame is drawn here.
    top->wait_for_expose();
    w->widget->wait_for_expose();
    Fl::flush();
  }
  ~Demo() {
    // A group deletes the child widgets it still holds. Deleting w first lets it release its
    // widget and GL objects while the top window exists.
    delete w;
    top.reset();
  }
  // redraw only marks the widget as damaged. Fl::flush draws it before returning, so the log and
  // the pixels can be examined right after this call.
  void frame() {
    w->widget->redraw();
    Fl::flush();
  }
  // The expression is assigned to the global _r, so it can be anything that stands right of an
  // equals sign. Callers wrap booleans and numbers in tostring.
  std::string lua(const char* expr) {
    L.Do(std::string("_r = ") + expr);
    std::string s;
    LuaObjGet(s, L["_r"]);
    return s;
  }
};

void frames() {
  Demo d("s = {}", 400, 300);
  // The chunk is a function called on the spot, because lua() needs a single expression. The keys
  // are sorted since pairs has no fixed order.
  std::printf("settings filled in:\n%s", d.lua(R"((function()
      local keys, out = {}, {}
      for k in pairs(s) do keys[#keys + 1] = k end
      table.sort(keys)
      for _, k in ipairs(keys) do
        local v = s[k]
        if type(v) == "table" then
          local parts = {}
          for i = 1, #v do parts[i] = tostring(v[i]) end
          v = "{" .. table.concat(parts, ", ") .. "}"
        end
        out[#out + 1] = "  " .. k .. " = " .. tostring(v) .. "\n"
      end
      return table.concat(out) end)())")
                                            .c_str());
  // The first frame was drawn while the Demo was built, so the log starts empty.
  StageLog st(*d.w, "sig_gl_");
  // Without this the frame would replay the recorded display list and the model stage would not be
  // emitted.
  d.w->on_invalidate();
  d.frame();
  std::string one = st.take();
  std::printf("stages of one frame: %s\n", one.c_str());
  check(one == "sig_gl_camera sig_gl_camera_post sig_gl_unit sig_gl_pre_draw sig_gl_signal "
               "sig_gl_nodisp sig_gl_post_draw sig_gl_post_ortho sig_gl_overlay ",
        "stage order");
  d.w->on_invalidate();
  // The first frame records the list again and the second replays it, so two frames emit
  // sig_gl_signal once.
  d.frame();
  d.frame();
  std::string two = st.take();
  std::printf("two redraws after one invalidation: sig_gl_signal %d, sig_gl_nodisp %d\n",
              StageLog::count_in(two, "sig_gl_signal"), StageLog::count_in(two, "sig_gl_nodisp"));
  check(StageLog::count_in(two, "sig_gl_signal") == 1, "the model stage is recorded once and replayed");

  // Redraw mode 2 through the window's mouse handle: press, drag, release.
  d.L["s"]["redraw_mode"] = Ptr<LuaType>(new LuaNumber(2));
  // The Ptr handed to wAddHandle takes ownership of the handle. The raw pointer is kept for the
  // connections below and must not be deleted.
  wMouseHandle* mh = new wMouseHandle;
  wAddHandle(d.w->handles, Ptr<wHandle>(mh));
  // Together the three connections make the reduced drawing last as long as the button is held:
  // push enters it, each drag step asks for a new frame, and release brings back the full one.
  mh->sig_push.connect(d.w->sl_redraw_mode);
  mh->sig_drag.connect(d.w->sl_invalidate_redraw);
  mh->sig_release.connect(d.w->sl_flush);
  // FLTK keeps the pointer position in globals, so a synthetic event needs them set before handle
  // is called.
  Fl::e_x = 100;
  Fl::e_y = 100;
  d.w->widget->handle(FL_PUSH);
  Fl::e_x = 120;
  d.w->widget->handle(FL_DRAG);
  Fl::flush();
  // Taking the log between drag and release keeps the stages of the two phases apart.
  std::string drag = st.take();
  d.w->widget->handle(FL_RELEASE);
  Fl::flush();
  std::string release = st.take();
  std::printf("redraw mode 2, during the drag: %s\n", drag.c_str());
  std::printf("redraw mode 2, after the release: %s\n", release.c_str());
  check(StageLog::count_in(drag, "sig_gl_hidden") == 1 && StageLog::count_in(drag, "sig_gl_signal") == 0,
        "reduced frame during the drag");
  check(StageLog::count_in(release, "sig_gl_signal") == 1 && StageLog::count_in(release, "sig_gl_hidden") == 0,
        "one full frame after the release");

  d.L["s"]["gl_legsplit"] = Ptr<LuaType>(new LuaNumber(0.75));
  d.L["s"]["legend_freeze"] = Ptr<LuaType>(new LuaBool(true));
  // One frame at the old width comes first, so the window has drawn with the frozen split before
  // its size changes.
  d.frame();
  d.top->size(800, 300);
  d.w->widget->size(800, 300);
  Fl::check();
  d.frame();
  std::string split = d.lua("tostring(s.gl_legsplit)");
  std::printf("gl_legsplit with legend_freeze, width 400 -> 800: 0.75 -> %s\n", split.c_str());
  // The legend takes (1 - 0.75) * 400 = 100 pixels, and at the new width the split is (800 - 100)
  // / 800 = 0.875. Binary floating point holds that exactly, so comparing the text works.
  check(split == "0.875", "the legend keeps its 100 pixels");
}

bool write_png(const char* path, int w, int h, std::vector<unsigned char> const& rgb) {
  FILE* f = std::fopen(path, "wb");
  if (!f)
    return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports errors by jumping back to this setjmp, so one branch cleans up for failed
  // creation and for a failed write. png_jmpbuf is evaluated only once png is known to be
  // non-null.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = h - 1; y >= 0; --y)  // GL rows start at the bottom
    png_write_row(png, const_cast<unsigned char*>(&rgb[size_t(y) * w * 3]));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered data may reach the disk only on closing, so the result of fclose is part of the
  // success.
  return std::fclose(f) == 0;
}

void pixels() {
  // Splitting 400 pixels at 0.5 gives the scene columns 0 to 199 and the legend 200 to 399; the
  // samples at x = 100 and x = 300 sit in the middle of each.
  Demo d("s = {gl_legsplit = 0.5}", 400, 300);
  // A script sets the background; the window takes it over on its refresh.
  d.L.Do("s.clear_color = {0, 1, 0}");
  d.w->readobj();
  Painter p;
  Slot<Painter> sl_model(&p, &Painter::model), sl_legend(&p, &Painter::legend);
  d.w->sig_gl_signal.connect(sl_model);
  d.w->sig_gl_legend.connect(sl_legend);
  std::vector<unsigned char> first, replay;
  for (auto* buf : {&first, &replay}) {
    // Only the first pass invalidates. The second frame therefore comes from the recorded list,
    // and both buffers must match byte for byte.
    if (buf == &first)
      d.w->on_invalidate();
    d.frame();
    d.w->widget->make_current();
    buf->resize(400 * 300 * 3);
    // Rows are packed without padding, which the index arithmetic in at relies on.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, 400, 300, GL_RGB, GL_UNSIGNED_BYTE, buf->data());
  }
  // Coordinates count from the bottom left, as glReadPixels delivers them. Any non-zero channel
  // yields its letter, so "r--" means green and blue are exactly 0.
  auto at = [&](int x, int y) {
    unsigned char const* q = &first[(size_t(y) * 400 + x) * 3];
    return std::string(q[0] ? "r" : "-") + (q[1] ? "g" : "-") + (q[2] ? "b" : "-");
  };
  std::printf("scene centre %s, scene corner %s, legend %s\n", at(100, 150).c_str(),
              at(5, 5).c_str(), at(300, 150).c_str());
  check(at(100, 150) == "r--", "red model square in the middle of the scene half");
  check(at(5, 5) == "-g-", "clear colour set from Lua around it");
  check(at(300, 150) == "--b", "blue legend in the right half");
  check(first == replay, "a replayed frame reads the same");
  check(write_png("glwin_demo.png", 400, 300, first), "screenshot glwin_demo.png written");
}

// A file that can't be opened reads as an empty string, which the sequence check uses to tell that
// a picture was not written.
std::string slurp(std::string const& path) {
  std::string s;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f)
    return s;
  char buf[65536];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) s.append(buf, n);
  std::fclose(f);
  return s;
}

// Colour letters of a raw PPM at fractions of its width and height,
// counted from the top left.
std::string ppm_at(std::string const& data, double fx, double fy) {
  Raster r = ppm_raster(data);
  // A width of 0 marks data that gave no raster. Leaving here avoids sampling an empty picture.
  if (r.w == 0)
    return "no picture";
  Rgb p = r.at(int(fx * r.w), int(fy * r.h));
  return std::string(p.r > 127 ? "r" : "-") + (p.g > 127 ? "g" : "-") + (p.b > 127 ? "b" : "-");
}

struct CountLog {
  std::string seen;
  // The blank after each number lets the sequence be searched as text, with "3 " not matching the
  // start of 30.
  void on(int n) { seen += std::to_string(n) + " "; }
};

// Event coordinates count from the top left, as FLTK gives them, while red_at below counts y from
// the bottom.
void send(wGlWindow* w, int type, int x, int y) {
  Fl::e_x = x;
  Fl::e_y = y;
  w->widget->handle(type);
}

bool red_at(wGlWindow* w, int x, int y) {
  // Several GL windows are opened during a run, so the context is selected again before reading.
  w->widget->make_current();
  unsigned char p[3];
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, p);
  return p[0] == 255 && p[1] == 0 && p[2] == 0;
}

void interact() {
  {
    Demo d("s = {rot_mode = 4}", 400, 300);
    wMouseHandle* mh = new wMouseHandle;
    wAddHandle(d.w->handles, Ptr<wHandle>(mh));
    mh->sig_drag_sense.connect(d.w->sl_rot);
    mh->sig_wheel.connect(d.w->sl_zoom);
    send(d.w, FL_PUSH, 200, 150);
    send(d.w, FL_DRAG, 240, 150);
    send(d.w, FL_RELEASE, 240, 150);
    std::printf("rot_W after a trackball drag: %s\n",
                d.lua("table.concat(s.rot_W, ' ')").c_str());
    // Without rotation the first element is 1. Anything below 0.999 shows that the 40 pixel drag
    // reached the settings table and not just the window.
    check(d.lua("s.rot_W[1] < 0.999 and 'turned' or 'still'") == "turned", "trackball drag");
    d.w->on_zoom(0.3, -2.0);
    std::printf("zoom after on_zoom(0.3, -2): %s\n", d.lua("tostring(s.zoom_factor)").c_str());
    check(d.lua("tostring(s.zoom_factor)") == "0", "zoom clamped at 0");

    wGlZoomRect z;
    z.viewport[2] = 400;
    z.viewport[3] = 300;
    // The zoom was just clamped to 0, and multiplying 0 would leave it there. Going back to the
    // default gives the rectangle a factor of 1 to start from.
    d.w->on_zoom_default();
    z.sig_trans.connect(d.w->sl_trans);
    z.sig_zoom.connect(d.w->sl_zoom);
    double t0x = d.w->trans_x, t0y = d.w->trans_y;
    z.on_rect_drag({100, 100, 100, 50});
    z.on_rect({100, 100, 100, 50});
    // The window turns the viewport fraction into its own translation.
    std::printf("zoom rectangle: zoom %g, translation by (%g, %g)\n", d.w->zoom_factor,
                d.w->trans_x - t0x, d.w->trans_y - t0y);
    // The rectangle fits 400 / 100 = 4 times across and 300 / 50 = 6 times up. The smaller ratio
    // is used, so the whole rectangle stays in view.
    check(d.w->zoom_factor == 4, "zoom rectangle multiplies by 4");
  }
  {
    Demo d("s = {}", 600, 400);
    d.w->v_rect(2, 3);
    // One counter per pixel: after the loop 0 would mean a gap between views and 2 an overlap.
    std::vector<int> cover(600 * 400, 0);
    for (int n = 1; n <= 6; ++n) {
      wGlWindow* v = d.w->vget(n);
      std::printf("view %d: x %d y %d w %d h %d\n", n, v->vx(), v->vy(), v->vw(), v->vh());
      for (int y = v->vy(); y < v->vy() + v->vh(); ++y)
        for (int x = v->vx(); x < v->vx() + v->vw(); ++x) ++cover[size_t(y) * 600 + x];
    }
    bool tiled = true;
    for (int c : cover) tiled = tiled && c == 1;
    check(tiled, "2 x 3 grid tiles 600 x 400");
    d.w->multi_select->sl_vselect_mode(true);
    send(d.w, FL_MOVE, 300, 100);
    // In a 600 x 400 window the columns are 200 wide, so (300, 100) lies in the middle of the
    // upper row, which is view 2. Its settings are in s.v1, one below the view number.
    send(d.w, FL_PUSH, 300, 100);
    send(d.w, FL_RELEASE, 300, 100);
    std::printf("select-mode click into view 2: vselected %s\n",
                d.lua("tostring(s.v1.vselected)").c_str());
    check(d.lua("tostring(s.v1.vselected)") == "false", "select-mode click toggles vselected");
  }
  {
    Demo d("s = {} g = {{0, false, 0}, {0, false, 0}}", 400, 300);
    NdcSquare sq;
    Slot<NdcSquare> sl(&sq, &NdcSquare::draw);
    d.w->sig_gl_signal.connect(sl);
    d.w->set_grabobj(LuaObjRef(d.L["g"]));
    // Moving a square changes nothing the window listens to, so the list has to be dropped by hand
    // before each frame.
    auto frame = [&] {
      d.w->on_invalidate();
      d.frame();
    };
    frame();
    {
      LuaObj g = d.L["g"];
      LuaObj e(g, 2);
      // Writing 1 into the first field of entry 2 asks for a grab, and the next frame takes it
      // with the square still at its starting place.
      LuaObj(e, 1) = Ptr<LuaType>(new LuaNumber(1));
    }
    frame();
    {
      LuaObj g = d.L["g"];
      LuaObj e(g, 2);
      // The second field switches the stored picture on. The square moves only after the grab, so
      // the old and new positions show up together.
      LuaObj(e, 2) = Ptr<LuaType>(new LuaBool(true));
    }
    sq.x = 0.5;
    frame();
    // Pixel 340 of 400 is 2 * 340 / 400 - 1 = 0.7 across the window, a little right of the
    // square's new x of 0.5. Pixel 90, at -0.55, can be red only through the grab.
    check(red_at(d.w, 90, 150) && red_at(d.w, 340, 150), "grab 2 shown beside the changed model");
    d.w->v_rect(1, 2);
    NdcSquare other;
    other.x = -0.2;
    Slot<NdcSquare> sl2(&other, &NdcSquare::draw);
    d.w->vget(2)->sig_gl_signal.connect(sl2);
    d.w->set_grabobj(LuaObjRef(d.L["g"]));
    sq.x = -0.9;
    frame();
    // Each view is 200 pixels wide. Pixel 30 is -0.7 in view 1, and pixel 300 is the centre of
    // view 2, so each sample tests a different square.
    check(red_at(d.w, 30, 150) && red_at(d.w, 300, 150), "both views of a 1 x 2 grid read back");
  }
}

void dump() {
  // The pictures stay for a look after the run; each run overwrites them.
  std::string dir = "glwin_demo_dump";
  mkdir(dir.c_str(), 0700);
  // Leftovers would falsify two checks: a fourth picture must be absent, and the movie must come
  // from this run.
  for (const char* f : {"/run-00004.png", "/movie.mpeg"}) std::remove((dir + f).c_str());
  Demo d("s = {} d = {options = {mpeg = {tmr_sleep = 0.01}}}", 400, 300);
  HalfPainter hp;
  Slot<HalfPainter> sl(&hp, &HalfPainter::paint);
  d.w->sig_gl_post_ortho.connect(sl);
  auto set = [&](const char* key, std::string const& v) {
    d.L["d"][key] = Ptr<LuaType>(new LuaString(v));
  };
  // The dialog object is declared after d and the painter's slot, so it is destroyed while the
  // window and its table still exist.
  wGlDumpUI ui(d.w, d.L["d"]);
  for (const char* f : {"PNG-Compressed", "PPM-Raw", "EPS-Vector"}) {
    std::string ext = wGlDumpExt(f);
    set("fname", dir + "/pic." + ext);
    set("dump_name", f);
    ui.sl_single_dump();
    // Pending drawing is finished before the next round changes fname and dump_name.
    Fl::flush();
  }
  std::string ppm = slurp(dir + "/pic.ppm");
  // The header has 3 + 8 + 4 = 15 bytes, followed by three bytes per pixel without padding: 360015
  // in all.
  check(ppm.compare(0, 15, "P6\n400 300\n255\n") == 0 && ppm.size() == 15 + 400 * 300 * 3,
        "PPM header and size");
  check(ppm_at(ppm, 0.25, 0.5) == "r--" && ppm_at(ppm, 0.75, 0.5) == "--b", "PPM halves");
  check(slurp(dir + "/pic.png").compare(1, 3, "PNG") == 0, "PNG signature");
  check(run_program({"ps2pdf", dir + "/pic.eps", dir + "/pic.pdf"}) == 0, "ps2pdf takes the EPS");
  // Cropping to the bounding box removes the page margin, so the quarter and three-quarter points
  // fall inside the two halves.
  check(run_program({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dEPSCrop", "-r72",
             "-sDEVICE=ppmraw", "-sOutputFile=" + dir + "/eps.ppm", dir + "/pic.eps"}) == 0,
        "ghostscript renders the EPS");
  std::string eps = slurp(dir + "/eps.ppm");
  std::printf("EPS rendered: left %s, right %s\n", ppm_at(eps, 0.25, 0.5).c_str(),
              ppm_at(eps, 0.75, 0.5).c_str());
  check(ppm_at(eps, 0.25, 0.5) == "r--" && ppm_at(eps, 0.75, 0.5) == "--b", "EPS halves");

  CountLog counts;
  Slot1<CountLog, int> sl_count(&counts, &CountLog::on);
  ui.sig_count.connect(sl_count);
  set("fname", dir + "/run.png");
  set("dump_name", "PNG-Compressed");
  // Recording is driven through the settings table: 1 starts a sequence, each frame drawn
  // meanwhile adds a picture, and 0 ends it.
  d.L["d"]["record"] = Ptr<LuaType>(new LuaNumber(1));
  for (int i = 0; i < 3; ++i) d.frame();
  d.L["d"]["record"] = Ptr<LuaType>(new LuaNumber(0));
  std::printf("sequence sig_count: %s\n", counts.seen.c_str());
  // The count starts at 0 and rises with each of the three frames. Searching instead of comparing
  // allows further values around the sequence.
  check(counts.seen.find("0 1 2 3 ") != std::string::npos, "sig_count 0, 1, 2, 3 in the sequence");
  bool all = true;
  for (const char* f : {"/run-00001.png", "/run-00002.png", "/run-00003.png"})
    all = all && slurp(dir + f).compare(1, 3, "PNG") == 0;
  // The missing fourth file shows that no frame was written beyond the three drawn.
  check(all && slurp(dir + "/run-00004.png").empty(), "run-00001..00003.png");

  // A stand-in encoder first on PATH: copies the frames into the movie.
  mkdir((dir + "/bin").c_str(), 0700);
  {
    FILE* f = std::fopen((dir + "/bin/mpeg_encode").c_str(), "w");
    // The script takes the movie's name from the OUTPUT line of the parameter file, its second
    // argument, and copies its standard input there. The movie is thus the plain sequence of PPM
    // frames and can be counted.
    std::fprintf(f, "#!/bin/sh\nout=$(sed -n 's/^OUTPUT //p' \"$2\")\ncat > \"$out\"\n");
    std::fclose(f);
    chmod((dir + "/bin/mpeg_encode").c_str(), 0700);
  }
  const char* old = std::getenv("PATH");
  // The value is copied because setenv may invalidate the pointer that getenv returned.
  std::string old_path = old ? old : "";
  // The old path stays behind the new directory, since the script itself needs sed and cat.
  setenv("PATH", (dir + "/bin:" + old_path).c_str(), 1);
  set("fname", dir + "/movie.mpeg");
  set("dump_name", "MPEG-Video");
  d.L["d"]["record"] = Ptr<LuaType>(new LuaNumber(1));
  for (int i = 0; i < 3; ++i) d.frame();
  d.L["d"]["record"] = Ptr<LuaType>(new LuaNumber(0));
  // The path is restored only after recording has stopped, so the encoder is looked up while the
  // script's directory is still in front.
  setenv("PATH", old_path.c_str(), 1);
  std::string movie = slurp(dir + "/movie.mpeg");
  int frames = 0;
  // Each frame begins with the same header, so counting headers counts frames.
  for (size_t p = movie.find("P6\n400 300\n255\n"); p != std::string::npos;
       p = movie.find("P6\n400 300\n255\n", p + 1))
    ++frames;
  std::printf("movie frames: %d\n", frames);
  check(frames == 3, "three frames into movie.mpeg");
  check(slurp(dir + "/movie.param").find("OUTPUT " + dir + "/movie.mpeg\n") != std::string::npos,
        "movie.param names the movie");
}

}  // namespace

// The status is 0 when the checks passed, 1 when at least one failed and 2 for an unknown mode.
// Without an argument the frames mode runs.
int main(int argc, char** argv) {
  std::string mode = argc > 1 ? argv[1] : "--frames";
  if (mode == "--frames")
    frames();
  else if (mode == "--pixels")
    pixels();
  else if (mode == "--dump")
    dump();
  else if (mode == "--interact")
    interact();
  else {
    std::fprintf(stderr, "usage: glwin_demo [--frames | --pixels | --dump | --interact]\n");
    return 2;
  }
  return failures ? 1 : 0;
}
