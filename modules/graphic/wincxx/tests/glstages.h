// A probe shared by the GL window tests and demo: a recorder of the stages
// a window emits.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "wincxx/wglwindow.h"

// Appends the names of the stages a window emits to a log, in order.
struct StageLog {
  std::string log;
  struct Hit {
    std::string* log;
    std::string name;
    void hit() { *log += name + " "; }
  };
  std::vector<std::unique_ptr<Hit>> hits;
  std::vector<std::unique_ptr<Slot<Hit>>> slots;

  // Names are given without a prefix: "camera" for sig_gl_camera.
  StageLog(wGlWindow& w, std::string const& prefix = "") {
    struct {
      Signal& s;
      const char* name;
    } all[] = {{w.sig_gl_camera, "camera"},       {w.sig_gl_camera_post, "camera_post"},
               {w.sig_gl_unit, "unit"},           {w.sig_gl_pre_draw, "pre_draw"},
               {w.sig_gl_signal, "signal"},       {w.sig_gl_nodisp, "nodisp"},
               {w.sig_gl_hidden, "hidden"},       {w.sig_gl_post_draw, "post_draw"},
               {w.sig_gl_post_ortho, "post_ortho"}, {w.sig_gl_legend, "legend"},
               {w.sig_gl_overlay, "overlay"}};
    for (auto& e : all) {
      hits.emplace_back(new Hit{&log, prefix + e.name});
      slots.emplace_back(new Slot<Hit>(hits.back().get(), &Hit::hit));
      e.s.connect(*slots.back());
    }
  }
  int count(std::string const& name) const { return count_in(log, name); }
  static int count_in(std::string const& log, std::string const& name) {
    int n = 0;
    for (size_t p = log.find(name + " "); p != std::string::npos; p = log.find(name + " ", p + 1))
      if (p == 0 || log[p - 1] == ' ')
        ++n;
    return n;
  }
  std::string take() {
    std::string s = log;
    log.clear();
    return s;
  }
};
