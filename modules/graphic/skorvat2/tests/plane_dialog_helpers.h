// Helpers of the plane dialog tests: the resource directory set up once,
// widgets found by label, typing into an input, and another resource
// directory holding a changed design file for one test.
#pragma once

#include "stdsys/file.h"
#include "vxtest/tempdir.h"
#include "wincxx/wedittext.h"

#include <sys/stat.h>

#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

// Start-up directories from the test binary's own place.
class FileInitOnce : public testing::Environment {
public:
  void SetUp() override { init(); }
  static void init() {
    static const char* argv[] = {"skorvat2_tests", nullptr};
    fileInit(1, argv);
  }
};

// The first widget of kind T labelled `label` below `g`; a test failure
// when there is none.
template <class T>
T* child(Fl_Group* g, const char* label) {
  for (int i = 0; g && i < g->children(); ++i) {
    Fl_Widget* w = g->child(i);
    if (w->label() && std::strcmp(w->label(), label) == 0)
      if (T* t = dynamic_cast<T*>(w))
        return t;
    if (Fl_Group* inner = w->as_group())
      if (T* t = child<T>(inner, label))
        return t;
  }
  return nullptr;
}

// Typed text not yet committed: the field is tinted, the key unchanged.
inline void type_pending(wEditText* e, const char* text) {
  e->value(text);
  Fl::e_keysym = 'a';
  e->do_callback();
}

inline void press_enter(wEditText* e) {
  Fl::e_keysym = FL_Enter;
  e->do_callback();
  Fl::e_keysym = 0;
}

struct Counter {
  int* n;
  void hit() { ++*n; }
};

inline std::string read_resource(const char* name) {
  const char* path = fileResFile(name);
  return path ? vxtest::read_file(path) : std::string();
}

// The design text without the block of the named widget.
inline std::string without_widget(std::string fl, const char* name) {
  size_t at = fl.find(std::string(" ") + name + " {");
  if (at == std::string::npos)
    return fl;
  size_t start = fl.rfind('\n', at) + 1;
  size_t end = fl.find("\n    }\n", at);
  return fl.erase(start, end + 7 - start);
}

// While it lives, the resource directory is dir/Resources, holding the given
// design text as the plane dialog's file (none when the text is empty).
struct OtherResources {
  OtherResources(vxtest::TempDir& dir, std::string const& plane_fl) {
    std::string res = dir.path() + "/Resources/graphic/skorvat2";
    fileMkdirs(res);
    if (!plane_fl.empty())
      dir.write("Resources/graphic/skorvat2/plane.fl", plane_fl);
    std::string program = dir.path() + "/bin/prog";
    fileMkdirs(dir.path() + "/bin");
    dir.write("bin/prog", "");
    const char* argv[] = {program.c_str(), nullptr};
    fileInitReset();
    fileInitWith(1, argv, program.c_str());
  }
  ~OtherResources() {
    fileInitReset();
    FileInitOnce::init();
  }
  OtherResources(OtherResources const&) = delete;
  OtherResources& operator=(OtherResources const&) = delete;

  static void fileMkdirs(std::string const& path) {
    for (size_t i = path.find('/', 1); i != std::string::npos; i = path.find('/', i + 1))
      mkdir(path.substr(0, i).c_str(), 0755);
    mkdir(path.c_str(), 0755);
  }
};
