// The movie dump: options, parameter file, the encoder started without a
// shell, frames sent through its pipe. An encoder that stops reading ends
// the recording with a report; the process itself is never hit by SIGPIPE.
#include "wincxx/wgldumpmpeg.h"

#include <cstdio>

#include "stdsys/timer.h"
#include "stdsys/wholefile.h"
#include "wincxx/wincxxdbg.h"

std::string wGlDumpMPEGDefaultParam() {
  return "PATTERN IBP\n"
         "GOP_SIZE 15\n"
         "SLICES_PER_FRAME 1\n"
         "PIXEL HALF\n"
         "RANGE 1\n"
         "PSEARCH_ALG LOGARITHMIC\n"
         "BSEARCH_ALG CROSS2\n"
         "IQSCALE 1\n"
         "PQSCALE 1\n"
         "BQSCALE 1\n"
         "REFERENCE_FRAME ORIGINAL\n";
}

std::string wGlDumpMPEGDefaultCommand() { return "mpeg_encode -no_frame_summary"; }
double wGlDumpMPEGDefaultTmpSleep() { return 0.5; }

wGlDumpMPEG::wGlDumpMPEG() : tmr_sleep(0) {}

wGlDumpMPEG::~wGlDumpMPEG() { stop(); }

void wGlDumpMPEG::stop() {
  if (!encoder.running())
    return;
  int status = encoder.finish();
  if (status != 0)
    ErrorMsg("wincxx", false, "MPEG encoder ended with status %d: %s.%s", status, fname.c_str(),
             ext.c_str());
}

bool wGlDumpMPEG::write_param_file(std::string const& path, std::string const& user_params) {
  // Written whole: a failed write leaves an older file of the name as it
  // was, and says why.
  WholeFileFailure failure;
  bool written = wholefile_write(path, [&](FILE* f) {
    Fl_Gl_Window* wid = w_gl.get() ? w_gl->widget : nullptr;
    std::fprintf(f, "%s", user_params.c_str());
    std::fprintf(f, "BASE_FILE_FORMAT PNM\nINPUT_DIR stdin\nINPUT_CONVERT *\nINPUT\nEND_INPUT\n");
    std::fprintf(f, "PNM_SIZE %dx%d\n", wid ? wid->w() : 0, wid ? wid->h() : 0);
    std::fprintf(f, "OUTPUT %s.%s\n", fname.c_str(), ext.c_str());
    return true;
  }, &failure);
  if (!written)
    ErrorMsg("wincxx", false, "I/O Error: cannot write file: %s: %s", path.c_str(),
             failure.reason.c_str());
  return written;
}

void wGlDumpMPEG::start_encoder(std::string const& param_path) {
  LuaObj opts = **w_options;
  std::string cmd;
  wincxx_assert_text(LuaObjGet(cmd, LuaObj(opts, "cmd")),
                     "LuaObjGet(cmd,(**w_options)[\"cmd\"])");
  wincxx_assert_text(cmd != "", "cmd!=\"\"");
  std::vector<std::string> argv = wSplitWords(cmd);
  std::string line = cmd + " " + param_path;
  std::string program = argv.empty() ? "" : wFindExecutable(argv[0]);
  argv.push_back(param_path);
  if (program.empty() || !encoder.start(program, argv)) {
    ErrorMsg("wincxx", false, "missing executable: %s", line.c_str());
    // Nothing of a recording that never started stays behind.
    std::remove(param_path.c_str());
  }
}

void wGlDumpMPEG::init_dump(wGlWindow* w, std::string name, std::string extension, bool s) {
  ErrorCallStack context("wGlDumpMPEG::init_dump(w_gl,fname,ext,single)");
  if (s || name.empty()) {
    wDbgPrintf("wincxxgl", "wGlDumpMPEG::init_dump(): stop record\n");
    stop();
    wGlDumpBase::init_dump(w, name, extension, true);
    return;
  }
  if (!last_fname.empty() && last_fname != name) {
    wDbgPrintf("wincxxgl", "wGlDumpMPEG::init_dump(): fname changed\n");
    stop();
  }
  last_fname = name;
  if (encoder.running()) {
    wDbgPrintf("wincxxgl", "wGlDumpMPEG::init_dump(): record mode changed\n");
    return;
  }
  wGlDumpBase::init_dump(w, name, extension, false);
  frame = 0;
  sig_count(0);
  wincxx_assert_text(w_options, "w_options");
  LuaObj opts = **w_options;
  if (LuaObj(opts, "param").is_nil()) {
    wDbgPrintf("wincxxgl", "wGlDumpMPEG::init_dump(): using default param\n");
    LuaObj(opts, "param") = Ptr<LuaType>(new LuaString(wGlDumpMPEGDefaultParam()));
  }
  std::string user_params;
  wincxx_assert_text(LuaObjGet(user_params, LuaObj(opts, "param")),
                     "LuaObjGet(user_params,(**w_options)[\"param\"])");
  wincxx_assert_text(user_params != "", "user_params!=\"\"");
  std::string param_path = fname + ".param";
  wincxx_assert_text(write_param_file(param_path, user_params), "param_file");
  if (LuaObj(opts, "cmd").is_nil()) {
    wDbgPrintf("wincxxgl", "wGlDumpMPEG::init_dump(): using default mpeg encode command\n");
    LuaObj(opts, "cmd") = Ptr<LuaType>(new LuaString(wGlDumpMPEGDefaultCommand()));
  }
  if (LuaObj(opts, "tmr_sleep").is_nil())
    LuaObj(opts, "tmr_sleep") = Ptr<LuaType>(new LuaNumber(wGlDumpMPEGDefaultTmpSleep()));
  tmr_sleep = 0;
  LuaObjGet(tmr_sleep, LuaObj(opts, "tmr_sleep"));
  // A pause of (almost) nothing would flood the encoder; the replaced value
  // starts the encoder at once all the same. A pause that is no number of
  // seconds a sleep takes (NaN, infinite, 1e300) is replaced the same way.
  if (tmr_sleep <= 1e-8 || !tmrSleepable(tmr_sleep)) {
    tmr_sleep = wGlDumpMPEGDefaultTmpSleep();
    LuaObj(opts, "tmr_sleep") = Ptr<LuaType>(new LuaNumber(tmr_sleep));
  }
  start_encoder(param_path);
}

void wGlDumpMPEG::on_dump() {
  wDbgPrintf("OpenGL", "wGlDumpMPEG::on_dump()\n");
  if (!encoder.running())
    return;
  wincxx_assert_text(w_gl.get(), "w_gl");
  ++frame;
  std::printf("wGlDumpMPEG::on_dump() dump frame %d -> %s.%s\n", frame, fname.c_str(),
              ext.c_str());
  sig_count(frame);
  {
    Ptr<int> b = sl_dump.block();
    do_dump();
  }
  disable_fb();
}

void wGlDumpMPEG::do_dump() {
  Fl_Gl_Window* wid = w_gl->widget;
  bool ok;
  {
    wNoSigpipe guard;
    ok = wGlDumpWritePPM(encoder.in, wid->w(), wid->h()) && std::fflush(encoder.in) == 0;
  }
  if (!ok) {
    ErrorMsg("wincxx", false, "MPEG encoder stopped reading, recording ended: %s.%s",
             fname.c_str(), ext.c_str());
    stop();
    return;
  }
  tmrSleep(tmr_sleep);
}
