// What the view-state tests share: a forked child with its own display,
// configuration directory and working directory, an answerer that records
// every question and answers from a script, a viewer built as the program
// builds one, and reading a written state file back.
#pragma once

#include "skorvat2/glv2create.h"
#include "skorvat2/glv2loop.h"
#include "skorvat2/glv2module.h"
#include "skorvat2/glv2regis.h"
#include "skorvat2/glv2settings.h"
#include "skorvat2/glv2state.h"
#include "skorvat2/gtoolboxstate.h"
#include "stdsys/file.h"
#include "vxtest/child_display.h"
#include "vxtest/child_process.h"
#include "vxtest/tempdir.h"
#include "wincxx/wdialog.h"

#include <FL/Fl.H>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// A configuration and a working directory that outlive the children of one
// test; `config_name` may hold any characters a directory name can.
struct View2Dirs {
  explicit View2Dirs(std::string const& config_name = "config")
      : config(dir.path() + "/" + config_name), work(dir.path() + "/work") {
    mkdir(config.c_str(), 0700);
    mkdir(work.c_str(), 0700);
  }
  vxtest::TempDir dir{"skorvat2_view2"};
  std::string config;
  std::string work;
};

// Answers questions with the labels of `script` in turn ("<pass>" lets the
// toolkit's dialog run); a question beyond the script is recorded as
// unexpected and answered "No", so that nothing waits for a person.
struct View2Answerer {
  explicit View2Answerer(std::vector<std::string> s) : script(std::move(s)) {
    wDialogSetAnswerer([this](wDialogRequest const& r) { return answer(r); });
  }
  ~View2Answerer() { wDialogSetAnswerer(wDialogAnswerer()); }
  wDialogAnswer answer(wDialogRequest const& r) {
    if (r.kind != wDialogRequest::question) {
      unexpected.push_back(r.title);
      return {wDialogAnswer::cancel, ""};
    }
    asked.push_back(r.text);
    if (next >= script.size()) {
      unexpected.push_back(r.text);
      return {wDialogAnswer::button, "No"};
    }
    std::string label = script[next++];
    if (label == "<pass>")
      return {};
    return {wDialogAnswer::button, label};
  }
  std::vector<std::string> script;
  size_t next = 0;
  std::vector<std::string> asked;
  std::vector<std::string> unexpected;
};

// Runs `body` in a forked child set up as a program start in `dirs`; the
// child ends through exit() (as a real run) unless `killed`, in which case
// it kills itself after the body. A child that ends must end with status 0.
inline vxtest::ChildResult view2_child(View2Dirs const& dirs, std::function<void(std::string&)> body,
                                       bool killed = false) {
  std::string killed_report = dirs.dir.file("killed_report");
  vxtest::ChildResult r = vxtest::run_in_child(
      [&](std::string& report) {
        if (!vxtest::child_open_display()) {
          report = "no display";
          return;
        }
        setenv("XDG_CONFIG_HOME", dirs.config.c_str(), 1);
        if (chdir(dirs.work.c_str()) != 0)
          std::abort();
        fileInitReset();
        std::string program = dirs.work + "/skorvat2_test";
        const char* argv[] = {program.c_str(), nullptr};
        fileInitWith(1, argv, program.c_str());
        body(report);
        if (killed) {
          // A killed child hands nothing back: its report goes by file.
          dirs.dir.write("killed_report", report);
          fflush(stdout);
          kill(getpid(), SIGKILL);
        }
      },
      60, true);
  if (killed) {
    r.report = vxtest::read_file(killed_report);
    std::remove(killed_report.c_str());
  } else {
    // A run that ends as a program does ends cleanly, sanitizers included.
    EXPECT_EQ(r.status, 0) << r.err;
  }
  return r;
}

// A registered viewer with the interact and the state toolbox, built, shown
// and marked initialised, as the program's start-up makes its viewer.
inline Ptr<GLViewer2> view2_shown_viewer(const char* title, gToolBoxInteract** interact = nullptr) {
  Ptr<GLViewer2> v = glv2Create(title);
  auto* it = new gToolBoxInteract(70);
  if (interact)
    *interact = it;
  v->toolboxes.insert_below(Ptr<gToolBox>(it), "", "win_tool_pos_interact", -1);
  glv2AppendState(v);
  v->init(true);
  v->show();
  viewer_regis_set_initialized(v);
  if (v->main_window)
    v->main_window->wait_for_expose();
  Fl::flush();
  Fl::check();
  return v;
}

// The state file run in a Lua state of its own.
struct StateFile {
  explicit StateFile(std::string const& path) {
    L.luaopen();
    text = vxtest::read_file(path);
    L.Do(text);
  }
  std::string str(const char* path) {
    std::string s;
    return LuaObjGet(s, L[path]) ? s : "<none>";
  }
  std::string boolean(const char* path) {
    if (L[path].type() != "boolean")
      return "<none>";
    bool b = false;
    LuaObjGet(b, L[path]);
    return b ? "true" : "false";
  }
  LuaState L;
  std::string text;
};

// The line "key=value" of a child's report; "<none>" when missing.
inline std::string report_value(std::string const& report, std::string const& key) {
  std::string k = key + "=";
  size_t at = report.find(k);
  if (at != 0 && at != std::string::npos && report[at - 1] != '\n') {
    at = report.find("\n" + k);
    at = at == std::string::npos ? at : at + 1;
  }
  if (at == std::string::npos)
    return "<none>";
  size_t end = report.find('\n', at);
  return report.substr(at + k.size(), end == std::string::npos ? std::string::npos : end - at - k.size());
}
