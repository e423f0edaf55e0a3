// The glw functions on a first-generation window: creation, callback,
// pictures, movies and the paused state.
#include "skorvat/glw.h"

#include <stdexcept>

#include "wincxx/wopengroup.h"

namespace {

// Every operation below needs the toolkit window behind the interface.
GLWindow* toolkit(Ptr<glWindow> const& w, const char* caller) {
  GLWindow* g = w.p ? glwToolkitWindow(w.p) : nullptr;
  if (!g)
    throw std::invalid_argument(std::string(caller) + ": not a GL window");
  return g;
}

}  // namespace

// A top-level window: made inside a group the script is building, it would
// belong both to that group and to the handle returned, and be freed by
// each; inside a group that lies in no window it could not even be shown.
Ptr<glWindow> glwCreate(int x, int y, int w, int h, const char* title) {
  wTopLevelMaking top_level;
  GLWindow* g = new GLWindow(x, y, w, h, title);
  glwInitFB(Ptr<glWindow>(static_cast<glWindow*>(g), PtrUncounted));
  g->end();
  g->show();
  return Ptr<glWindow>(static_cast<glWindow*>(g));
}

int glwValid(Ptr<glWindow> w) { return toolkit(w, "glwValid")->valid() & 1; }

void glwData(Ptr<glWindow> w, GLWindow::DrawFunc func, void* data) {
  toolkit(w, "glwData")->data(func, data);
}

void glwRefresh(Ptr<glWindow> w) { toolkit(w, "glwRefresh")->refresh(); }

void glwDumpPPM(Ptr<glWindow> w, FILE* f) { toolkit(w, "glwDumpPPM")->dump_ppm(f); }

void glwStartMPEGRecording(Ptr<glWindow> w, char* base, char* options) {
  toolkit(w, "glwStartMPEGRecording")->dump_mpg_start(base, options);
}

void glwDumpMPEG(Ptr<glWindow> w) { toolkit(w, "glwDumpMPEG")->dump_mpg(); }
void glwStopMPEGRecording(Ptr<glWindow> w) { toolkit(w, "glwStopMPEGRecording")->dump_mpg_stop(); }

int glwInteractive() { return GLWindow::interactive(); }
void glwToggleInteractive() { GLWindow::toggle_interactive(); }
void glwInteract(int block) { GLWindow::interact(block); }
