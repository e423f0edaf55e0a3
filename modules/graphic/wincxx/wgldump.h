// Dumps of a GL window into files: the registry of the four formats, the
// common writer driver (file names, frame counter, one file per picture, the
// window's dump stage) and the non-visual object behind the dump dialog.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <string>

#include "stdsys/wholefile.h"
#include "wincxx/wbase.h"
#include "wincxx/wglwindow.h"

class wGlDumpBase {
public:
  wGlDumpBase();
  virtual void on_dump();
  virtual void do_dump() = 0;
  virtual ~wGlDumpBase();
  virtual void init_dump(wGlWindow* w, std::string fname, std::string ext, bool single);
  wGlDumpBase(wGlDumpBase const&) = delete;
  wGlDumpBase& operator=(wGlDumpBase const&) = delete;

  bool reopen();
  Ptr<wGlFB> get_fb();
  void disable_fb();
  std::string get_fname(int frame, int view, bool single) const;
  bool first_fname(int frame, int view, bool single) const;
  // A writer that cannot finish its picture reports why; the picture's file
  // is then not written, an older file of its name staying as it was.
  void fail(std::string const& why);

  Ptr<wGlFB> fb;
  int frame;
  std::string fname;
  std::string ext;
  FILE* file;
  bool single;
  PtrDel<wGlWindow> w_gl;
  Ptr<LuaObjRef> w_options;
  Slot<wGlDumpBase> sl_dump;
  Signal1<int> sig_count;
  Signal1<std::string> sig_fname;
  Signal1<std::string> sig_error;
  Signal sig_series_failed;  // a series could not open its next file

protected:
  bool numbered_view(int view) const;
  int view_i() const;
  int view_n() const;
  std::string cur_name;  // the picture's file
  bool failed;           // the picture could not be finished
  WholeFile out;         // the picture's file while it is written (`file`)
};

class wGlDumpPNG : public wGlDumpBase {
public:
  void do_dump() override;
};

class wGlDumpPPM : public wGlDumpBase {
public:
  void do_dump() override;
};

class wGlDumpEPS : public wGlDumpBase {
public:
  void do_dump() override;
};

class wGlDumpUI : public wSignalDelete {
public:
  wGlDumpUI(wGlWindow* w, LuaObj const& settings);
  wGlDumpUI(wGlDumpUI const&) = delete;
  wGlDumpUI& operator=(wGlDumpUI const&) = delete;
  void update_obj();
  void on_params();
  void on_single_dump();
  void on_single_finish();
  void on_series_failed();
  bool first_fname_exist(std::string& fname, bool single) const;

  Ptr<LuaObjRef> w_settings;
  Slot<wGlDumpUI> sl_params;
  std::string cur_dump_name;
  PtrDel<wGlWindow> w_gl;
  Slot<wGlDumpUI> sl_single_finish;
  Ptr<wGlDumpBase> wgld;
  Slot<wGlDumpUI> sl_single_dump;
  Slot<wGlDumpUI> sl_series_failed;
  Signal1<int> sig_count;
  Signal1<std::string> sig_error;
};

void init_wincxx_dump();
LuaObj wGlDumpNames();
LuaObj wGlDumpFileExts();
LuaObj wGlDumpNamesFileExts();
std::string wGlDumpExt(std::string name);
bool wGlDumpVideo(std::string name);
Ptr<wGlDumpBase> wGlDump(std::string cls);
Ptr<wGlDumpBase> wGlDumpName(std::string name);
std::string wincxx_extract_basename(std::string fname, std::string ext);

// A raw PPM picture of the lower-left w x h pixels, top row first; false
// when the stream reports a write error.
bool wGlDumpWritePPM(FILE* f, int w, int h);
