// Reading design files in tests and releasing what they built.
#pragma once

// The test framework comes before the toolkit's headers: the X headers
// define None, a name the framework uses.
#include <gtest/gtest.h>

#include "wincxx/wincxx_fluid_internal.h"
#include "vxtest/tempdir.h"

#include <string>
#include <vector>

// The windows a dialog built, in file order.
inline std::vector<wWindow*> fluid_windows(wFluid& f) {
  std::vector<wWindow*> out;
  for (wfluid::Fl_Type* t = f.first; t; t = t->next)
    if (t->is_window())
      out.push_back(dynamic_cast<wWindow*>(static_cast<wfluid::Fl_Widget_Type*>(t)->o));
  return out;
}

// Releases the dialog, then deletes its windows; what both printed.
inline std::string release(Ptr<wFluid>& f) {
  std::vector<wWindow*> windows;
  if (f)
    windows = fluid_windows(*f);
  testing::internal::CaptureStdout();
  f = Ptr<wFluid>();
  for (wWindow* w : windows)
    delete w;
  return testing::internal::GetCapturedStdout();
}

// Every occurrence of `from` in `s` replaced by `to`.
inline std::string replace_all(std::string s, const std::string& from, const std::string& to) {
  for (size_t i = s.find(from); i != std::string::npos; i = s.find(from, i + to.size()))
    s.replace(i, from.size(), to);
  return s;
}

// Reads `text` as a design file; stderr is returned with the file's path
// written as "F".
inline Ptr<wFluid> read_text(vxtest::TempDir& dir, const std::string& text, std::string& err) {
  std::string path = dir.write("in.fl", text);
  testing::internal::CaptureStderr();
  Ptr<wFluid> f = wFluidCreate(path.c_str());
  err = replace_all(testing::internal::GetCapturedStderr(), path, "F");
  return f;
}
