// A viewer with the two standard toolboxes on a fresh settings table, the
// resources of a scratch installation, reports collected instead of shown
// (fatal ones ignored, as a user may) and every box answered by a table.
#pragma once

#include "skorvat2/tests/shown_viewer.h"
#include "skorvat2/viewbase_tools.h"
#include "wincxx/wdialog.h"

#include <functional>
#include <string>
#include <vector>

// The scratch installation: the project's resources, pictures for the room
// made here, and a program file beside them.
class StdResources : public testing::Environment {
public:
  void SetUp() override;
  void TearDown() override;
  std::string res() const { return dir.path() + "/Resources"; }
  vxtest::TempDir dir{"std_toolbox_res"};
};
StdResources& std_resources();

// Collects the reports; a fatal one is let go on, as "Ignore" does.
struct CollectedReports : ErrorPublisher {
  std::vector<std::string> messages;
  Ptr<ErrorPublisher> saved = error_publisher;
  CollectedReports() { error_publisher = Ptr<ErrorPublisher>(static_cast<ErrorPublisher const&>(*this)); }
  ~CollectedReports() override { error_publisher = saved; }
  void publish(ErrorMsg& m) override {
    messages.push_back(m.msg ? m.msg : "");
    m.fatal = false;
  }
  int count(std::string const& part) const;
};

// Answers every blocking box and keeps what was asked.
struct Answers {
  std::vector<wDialogRequest> asked;
  std::function<wDialogAnswer(wDialogRequest const&)> reply;
  Answers();
  ~Answers();
};

// The first widget of type T labelled `label` in the group, searched deep.
template <class T>
T* find_labelled(Fl_Group* g, const char* label) {
  for (int i = 0; g && i < g->children(); ++i) {
    Fl_Widget* c = g->child(i);
    if (T* t = dynamic_cast<T*>(c))
      if (c->label() && std::string(c->label()) == label)
        return t;
    if (T* t = find_labelled<T>(c->as_group(), label))
      return t;
  }
  return nullptr;
}

// The n-th widget of type T in the group, searched deep, in child order.
template <class T>
T* find_nth(Fl_Group* g, int& n) {
  for (int i = 0; g && i < g->children(); ++i) {
    Fl_Widget* c = g->child(i);
    if (T* t = dynamic_cast<T*>(c))
      if (n-- == 0)
        return t;
    if (T* t = find_nth<T>(c->as_group(), n))
      return t;
  }
  return nullptr;
}

struct StdViewer {
  LuaState L;
  Ptr<GLViewer2> v;
  Ptr<gToolBoxRadio> radio;
  Ptr<gToolBoxDefault> tb;
  CollectedReports reports;
  Answers answers;

  explicit StdViewer(const char* settings = "v = {}", bool with_radio = true);
  ~StdViewer();
  StdViewer(StdViewer const&) = delete;
  StdViewer& operator=(StdViewer const&) = delete;

  void init_and_show();
  wGlWindow& gl() const { return *v->w_gl; }
  // A drag of the pointer in the GL widget, from (x0, y0) by (dx, dy).
  void drag(int x0, int y0, int dx, int dy);
  void wheel(int dy);
  void press(wButton& b);
  // Writes as the program's Lua side does, so that listeners of the key run.
  void set(const char* path, double d);
  void set(const char* path, bool b);
  void set(const char* path, const char* text);
  double number(const char* path);
  std::string text(const char* path);
  bool boolean(const char* path);
  void frame();
  // The centre pixel of the GL widget after a frame.
  std::array<int, 3> centre();
};
