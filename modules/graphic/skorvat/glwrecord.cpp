// EPS and PDF recordings of a first-generation window: a page per chosen
// buffer swap, into a file or through the converter "ps2pdf" (run without
// a shell, found on PATH) into a PDF file.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "skorvat/gleps.h"
#include "skorvat/glw.h"

namespace {

bool is_pdf(const char* path) {
  const char* dot = std::strrchr(path, '.');
  return dot && std::strcmp(dot, ".pdf") == 0;
}

bool open_recording(GLWindow* g, const char* path) {
  if (is_pdf(path)) {
    std::string program = wFindExecutable("ps2pdf");
    if (program.empty() || !g->eps_pipe.start(program, {"ps2pdf", "-", path}))
      return false;
    g->eps_file = g->eps_pipe.in;
    g->eps_mode = 2;
    return true;
  }
  if (!g->eps_out.open(path))
    return false;
  g->eps_file = g->eps_out.get();
  g->eps_mode = 1;
  return true;
}

// Closes the file or the pipe; false when the file is not complete (a
// write error, or a converter that failed). A complete EPS file is put in
// its place only when `keep`.
bool close_recording(GLWindow* g, bool keep) {
  bool ok;
  if (g->eps_mode == 1) {
    ok = keep && g->eps_out.finish() && g->eps_out.commit();
    if (!ok)
      g->eps_out.drop();
  } else {
    {
      wNoSigpipe guard;
      ok = std::fflush(g->eps_file) == 0 && !std::ferror(g->eps_file);
    }
    ok = g->eps_pipe.finish() == 0 && ok;
  }
  g->eps_file = nullptr;
  g->eps_mode = 0;
  return ok;
}

// Ends a recording that cannot go on; its file is not kept (the
// converter's PDF is removed, an EPS file never reaches its name).
void abandon(GLWindow* g, const char* why) {
  std::fprintf(stderr, "eps/pdf recording of %s stopped: %s\n", g->eps_path.c_str(), why);
  int mode = g->eps_mode;
  close_recording(g, false);
  if (mode == 2)
    unlink(g->eps_path.c_str());
}

GLWindow* recording_window(Ptr<glWindow> const& w) {
  return w.p ? glwToolkitWindow(w.p) : nullptr;
}

}  // namespace

void glwStartEPSRecording(Ptr<glWindow> w, char* path, int n) {
  GLWindow* g = recording_window(w);
  if (!g || !path) {
    std::fprintf(stderr, "unable to open eps/pdf file\n");
    return;
  }
  if (g->eps_mode)
    glwStopEPSRecording(w);
  g->eps_path = path;
  if (!open_recording(g, path)) {
    std::string why = is_pdf(path) ? std::string() : ": " + g->eps_out.reason();
    std::fprintf(stderr, "unable to open eps/pdf file %s%s\n", path, why.c_str());
    g->eps_mode = 0;
    g->eps_file = nullptr;
    return;
  }
  g->eps_pages = 0;
  g->eps_swaps = 0;
  g->eps_step = n < 0 ? 1 : n + 1;
}

void glwDumpOnSwap(Ptr<glWindow> w) {
  GLWindow* g = recording_window(w);
  if (!g)
    return;
  if (g->ppm_record && g->ppm_swaps % g->ppm_step == 0 && g->dump_ppm(g->ppm_file))
    ++g->ppm_frames;
  ++g->ppm_swaps;
  if (g->eps_mode && g->eps_swaps % g->eps_step == 0) {
    bool ok;
    {
      wNoSigpipe guard;
      if (g->eps_pages == 0)
        glepsEmitHeader(w, g->eps_file);
      glepsGrabEPSFrame(w, g->eps_file, g->eps_pages + 1);
      errno = 0;
      ok = std::fflush(g->eps_file) == 0 && !std::ferror(g->eps_file);
    }
    if (!ok) {
      std::string why = std::string("write error: ") + std::strerror(errno ? errno : EIO);
      abandon(g, g->eps_mode == 2 ? "the converter no longer reads" : why.c_str());
      return;
    }
    ++g->eps_pages;
  }
  if (g->eps_mode)
    ++g->eps_swaps;
}

void glwStopEPSRecording(Ptr<glWindow> w) {
  GLWindow* g = recording_window(w);
  if (!g || !g->eps_mode)
    return;
  int mode = g->eps_mode;
  {
    wNoSigpipe guard;
    glepsEmitTrailer(w, g->eps_file, g->eps_pages);
  }
  if (!close_recording(g, true)) {
    std::string why = mode == 1 ? ": " + g->eps_out.reason() : std::string();
    std::fprintf(stderr, "eps/pdf recording of %s failed%s; the file is not kept\n",
                 g->eps_path.c_str(), why.c_str());
    if (mode == 2)
      unlink(g->eps_path.c_str());
    return;
  }
  std::printf(mode == 1 ? "%d eps frames recorded\n" : "%d pdf frames recorded\n", g->eps_pages);
  std::fflush(stdout);
}
