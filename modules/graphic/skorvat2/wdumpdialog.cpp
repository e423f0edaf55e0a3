// The two dump dialogs and the activity of their buttons.
#include "skorvat2/wdumpdialog.h"

#include "skorvat2/glv2key.h"
#include "skorvat2/glv2windowkeep.h"
#include "luacxx/macro.h"
#include "wincxx/wchooser.h"
#include "wincxx/wgldump.h"
#include "wincxx/wincxxdbg.h"

#include <FL/Fl.H>
#include <FL/Fl_Input.H>

namespace {

// Lays out both dump dialogs in code and keeps their widgets in step with the dump settings. The
// text fields and the format choice are bound straight to keys, while the changed signals of the
// keys run small slots that switch buttons on or off and show the record mode. What the buttons do
// is largely left to whoever connects to their signals; only the file button is served here.
LuaObj key(LuaObjRef const& t, std::string const& k) { return glv2Key(t, k); }

}  // namespace

// Members are built in the order of the class declaration, and that order matters: `table` comes
// first because the bound fields look up their keys in it, and `record` precedes the radio buttons
// that refer to it.
wDumpDialog::wDumpDialog(LuaObj const& dump_table)
    : wWindow(230, 210, "OpenGL Dump"),
      table(dump_table),
      target(LuaObjRef(key(table, "fname")), 10, 10, 150, 25, nullptr, true),
      file(170, 10, 50, 25, "File..."),
      record_buttons{{record, 10, 120, 150, 20, "single/stop record", 0},
                     {record, 10, 140, 150, 20, "record on redraw", 1},
                     {record, 10, 160, 150, 20, "record on invalidate", 2},
                     {record, 10, 180, 150, 20, "record on command", 3}},
      format(LuaObjRef(wGlDumpNames()), 10, 50, 150, 25),
      count(LuaObjRef(key(table, "dump_count")), 10, 85, 70, 25, "Dump count", true),
      options(170, 50, 50, 25, "Opts..."),
      dump(170, 175, 50, 25, "Dump"),
      sl_fname(this, &wDumpDialog::on_fname),
      sl_video(this, &wDumpDialog::on_video),
      sl_dump_name(this, &wDumpDialog::on_dump_name),
      sl_record(this, &wDumpDialog::on_record) {
  // An FLTK window collects newly made widgets as children until end() is called.
  end();
  // At the toolkit's usual size the longest mode name runs under the
  // "Dump" button beside it.
  for (wRadioRound& b : record_buttons)
    b.labelsize(13);
  count.type(FL_NORMAL_OUTPUT);
  count.align(FL_ALIGN_RIGHT);
  glv2BindGeometry(*this, table, "win_pos");
  format.set_selobj(LuaObjRef(key(table, "dump_name")));
  file.sig_pressed.connect(sl_fname);
  // The signals connected below report later changes only, so both button states are worked out
  // once by hand.
  on_video();
  on_dump_name();
  for (const char* k : {"video", "record", "fname"})
    key(table, k).force_changed_signal()->connect(sl_video);
  key(table, "dump_name").force_changed_signal()->connect(sl_dump_name);
  key(table, "record").force_changed_signal()->connect(sl_record);
  on_record();
  macro_register(dump.sig_pressed, (macro_level() + "b_dump").c_str());
  macro_register(options.sig_pressed, (macro_level() + "b_options").c_str());
}

wDumpDialog::~wDumpDialog() = default;

void wDumpDialog::on_fname() {
  wDbgPrintf("glviewer2", "wDumpDialog::on_fname()\n");
  wFileChooser("Select dump target", wGlDumpNamesFileExts(), key(table, "fname"));
}

// A single dump is offered only when a file is named and neither video nor recording is on; record
// = 2, say, greys the button out. Keys that cannot be read leave the starting values, and so an
// unset file name disables it too.
void wDumpDialog::on_video() {
  std::string fname;
  bool video = false;
  int rec = 0;
  LuaObjGet(fname, key(table, "fname"));
  LuaObjGet(video, key(table, "video"));
  LuaObjGet(rec, key(table, "record"));
  if (video || rec != 0 || fname.empty())
    dump.deactivate();
  else
    dump.activate();
}

void wDumpDialog::on_dump_name() {
  std::string name;
  LuaObjGet(name, key(table, "dump_name"));
  std::string ext = wGlDumpExt(name);
  // A format has options when a table named after its extension exists: "mpeg" looks for
  // options.mpeg. An empty extension is ruled out first, as it would give no usable key.
  if (ext.empty() || key(table, "options." + ext).is_nil())
    options.deactivate();
  else
    options.activate();
}

// Shows the mode without emitting the group's change: only a user's pick
// reaches the controller's overwrite question.
void wDumpDialog::on_record() {
  int rec = 0;
  LuaObjGet(rec, key(table, "record"));
  // The values 0 to 3 are those given to the four radio buttons, 0 being the single dump.
  record.value(rec);
}

wDumpMPEGDialog::wDumpMPEGDialog(LuaObj const& mpeg)
    : wWindow(230, 380, "MPEG Options"),
      table(mpeg),
      buttons(10, 10, 210, 60),
      reset(10, 10, 210, 25, "reset params"),
      mult16(10, 45, 210, 25, "resize to a multiple of 16"),
      pause(LuaObjRef(key(table, "tmr_sleep")), 10, 90, 210, 25, "wait time [s] per frame", true),
      command(LuaObjRef(key(table, "cmd")), 10, 135, 210, 25, "encode command", true),
      param(LuaObjRef(key(table, "param")), 10, 180, 210, 190, "param", true) {
  buttons.end();
  end();
  buttons.resizable(nullptr);
  // The starting size is also the smallest, and the screen size is the limit.
  size_range(230, 380, Fl::w(), Fl::h());
  resizable(&param);
  glv2BindGeometry(*this, table, "win_pos");
  for (wEditText* e : {&pause, &command, &param}) {
    e->align(FL_ALIGN_TOP_LEFT);
    // Reports every edit at once, so the keys do not wait for the field to lose focus.
    e->when(FL_WHEN_CHANGED);
  }
  pause.type(FL_FLOAT_INPUT);
  param.type(FL_MULTILINE_INPUT);
  macro_register(reset.sig_pressed, (macro_level() + "b_reset").c_str());
  macro_register(mult16.sig_pressed, (macro_level() + "b_mult16").c_str());
}

wDumpMPEGDialog::~wDumpMPEGDialog() = default;
