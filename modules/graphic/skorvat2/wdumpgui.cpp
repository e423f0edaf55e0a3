// The dump controller: the dump dialog's actions and the engine's reports.
#include "skorvat2/wdumpgui.h"

#include "skorvat2/glv2key.h"
#include "skorvat2/glv2viewer.h"
#include "skorvat2/glv2windowkeep.h"
#include "wincxx/wdialogboxes.h"
#include "wincxx/wgldumpmpeg.h"

#include <string>

namespace {

// Connects the dump dialogs, the dump engine and the settings of one viewer. on_dump prepares the
// tables, creates the engine and then the dialog, and joins their signals. User actions pass
// through checks here before they reach the engine or the record key, and the engine's count and
// errors come back through slots. Dialogs and engine are held in members that the slots test
// first, since a signal may arrive when they are gone.
void set_if_nil(LuaObj o, Ptr<LuaType> const& v) {
  if (o.is_nil())
    o = v;
}

bool overwrite(const char* what, std::string const& name) {
  std::string text = std::string(what) + ":\n\n  " + name + "\n\nOverwrite?";
  // Answers count from 0, so 1 is "Yes"; any other result keeps the existing file.
  return wDialogQuestion(text, "No", "Yes", nullptr) == 1;
}

// With only_missing set, values the user has already chosen survive; without it all three return
// to the encoder's defaults.
void reset_mpeg(LuaObjRef const& mpeg, bool only_missing) {
  Ptr<LuaType> values[3] = {Ptr<LuaType>(new LuaString(wGlDumpMPEGDefaultParam())),
                            Ptr<LuaType>(new LuaString(wGlDumpMPEGDefaultCommand())),
                            Ptr<LuaType>(new LuaNumber(wGlDumpMPEGDefaultTmpSleep()))};
  const char* keys[3] = {"param", "cmd", "tmr_sleep"};
  for (int i = 0; i < 3; ++i)
    if (only_missing)
      set_if_nil(glv2Key(mpeg, keys[i]), values[i]);
    else
      glv2Key(mpeg, keys[i]) = values[i];
}

// The table at `path` below the settings, made when missing.
LuaObjRef table_at(LuaObjRef const& settings, std::string const& path) {
  // A key that holds something other than a table is replaced as well.
  if (!glv2Key(settings, path).has_iter())
    glv2Key(settings, path) = Ptr<LuaType>(new LuaTable);
  return LuaObjRef(glv2Key(settings, path));
}

}  // namespace

void wDumpRound16(int& w, int& h) {
  // Rounds down to a multiple of 16 but never below 16: 805 becomes 800, 603 becomes 592, and 10
  // becomes 16.
  w = w / 16 > 0 ? 16 * (w / 16) : 16;
  h = h / 16 > 0 ? 16 * (h / 16) : 16;
}

wDumpGUI::wDumpGUI(PtrWeak<GLViewer2> const& v)
    : viewer(v),
      sl_dump_options(this, &wDumpGUI::on_dump_options),
      sl_dump_mpeg_mult16(this, &wDumpGUI::on_dump_mpeg_mult16),
      sl_dump_mpeg_reset(this, &wDumpGUI::on_dump_mpeg_reset),
      sl_dump_single_dump(this, &wDumpGUI::on_dump_single_dump),
      sl_dump_record(this, &wDumpGUI::on_dump_record),
      sl_dump_fname_changed(this, &wDumpGUI::on_dump_fname_changed),
      sl_dump_count(this, &wDumpGUI::on_dump_count),
      sl_dump_error(this, &wDumpGUI::on_dump_error),
      sl_dump(this, &wDumpGUI::on_dump) {}

// Makes the `dump` table when needed, so callers may write the key at once. The viewer must still
// exist.
LuaObj wDumpGUI::dump_key(std::string const& k) const {
  table_at(viewer->po, "dump");
  return glv2Key(viewer->po, "dump." + k);
}

LuaObjRef wDumpGUI::mpeg_table() const {
  // Parents are made before children, as each step adds just one level.
  table_at(viewer->po, "dump");
  table_at(viewer->po, "dump.options");
  return table_at(viewer->po, "dump.options.mpeg");
}

void wDumpGUI::on_dump() {
  if (dialog) {
    dialog->make_foreground();
    return;
  }
  if (!viewer || !viewer->w_gl)
    return;
  LuaObjRef record(glv2Key(viewer->po, "win_gl_status.record"));
  // Makes dump.record a reference to the window's own record key, so that the dialog and the GL
  // window share one value. The raw key is used to store the reference itself; later accesses
  // through dump_key reach the shared value.
  glv2KeyRaw(viewer->po, "dump.record") = Ptr<LuaType>(new LuaRef(record));
  int rec = 0;
  LuaObjGet(rec, dump_key("record"));
  // Opening the dialog ends a recording left on in the settings.
  if (rec != 0)
    dump_key("record") = Ptr<LuaType>(new LuaNumber(0));
  dump_key("dump_count") = Ptr<LuaType>(new LuaString("0"));
  // Has to precede the dialog, whose constructor enables the options button only if the options
  // table for the chosen format exists.
  reset_mpeg(mpeg_table(), true);
  LuaObjRef dump = table_at(viewer->po, "dump");
  engine = new wGlDumpUI(viewer->w_gl.get(), *dump);
  wDumpDialog* d;
  {
    glv2OpenGroupKeep keep;
    // With no current group the new window becomes a top-level one and not a child of a group that
    // happens to be open.
    Fl_Group::current(nullptr);
    d = new wDumpDialog(*dump);
  }
  dialog = d;
  glv2KeepUntilShut(*d);
  viewer->shut_sync.sig_shut_all.connect(d->sl_do_shut);
  d->record.sig_changed.connect(sl_dump_record);
  d->dump.sig_pressed.connect(sl_dump_single_dump);
  d->sig_shut.connect(engine.slot);
  engine->sig_count.connect(sl_dump_count);
  engine->sig_error.connect(sl_dump_error);
  d->options.sig_pressed.connect(sl_dump_options);
  dump_key("fname").force_changed_signal()->connect(sl_dump_fname_changed);
  d->show();
}

void wDumpGUI::on_dump_single_dump() {
  if (!engine)
    return;
  std::string name;
  // The engine fills in the name of the file it found, which is then shown in the question.
  if (engine->first_fname_exist(name, true) && !overwrite("Existing dump target", name))
    return;
  engine->sl_single_dump();
}

// A declined series shows again what runs: recording stays as it was.
void wDumpGUI::on_dump_record() {
  if (!dialog || !engine)
    return;
  // The radio already shows the new mode, but the record key still holds the old one. It is
  // written only at the end, once all checks have passed.
  int wanted = dialog->record.value();
  std::string name;
  LuaObjGet(name, dump_key("fname"));
  // Without a file every redraw would fail: refused as it is chosen.
  if (wanted > 0 && name.empty()) {
    // Takes the radio back to the stored mode before the message appears.
    dialog->on_record();
    wDialogMessage("Recording needs a file name: choose the file first.");
    return;
  }
  if (wanted > 0 && engine->first_fname_exist(name, false) &&
      !overwrite("Existing dump target series", name)) {
    dialog->on_record();
    return;
  }
  dump_key("record") = Ptr<LuaType>(new LuaNumber(wanted));
}

void wDumpGUI::on_dump_fname_changed() {
  // An overwrite question was answered for the old name only, so a new file name stops the
  // recording.
  if (dialog && dialog->record.value() > 0)
    dump_key("record") = Ptr<LuaType>(new LuaNumber(0));
}

void wDumpGUI::on_dump_count(int n) {
  // Stored as text, to match the "0" written when the dialog opens.
  dump_key("dump_count") = Ptr<LuaType>(new LuaString(std::to_string(n)));
}

void wDumpGUI::on_dump_error(std::string text) { wDialogMessage(text); }

void wDumpGUI::on_dump_options() {
  if (!dialog)
    return;
  std::string name;
  LuaObjGet(name, dump_key("dump_name"));
  // MPEG is the only format with an options dialog here.
  if (wGlDumpExt(name) != "mpeg")
    return;
  if (mpeg_dialog) {
    mpeg_dialog->make_foreground();
    return;
  }
  LuaObjRef mpeg = mpeg_table();
  reset_mpeg(mpeg, true);
  wDumpMPEGDialog* m;
  {
    glv2OpenGroupKeep keep;
    Fl_Group::current(nullptr);
    m = new wDumpMPEGDialog(*mpeg);
  }
  mpeg_dialog = m;
  glv2KeepUntilShut(*m);
  viewer->shut_sync.sig_shut_all.connect(m->sl_do_shut);
  // Ties the options window to the dump dialog, so it does not outlive it on screen.
  dialog->sig_shut.connect(m->sl_do_shut);
  m->mult16.sig_pressed.connect(sl_dump_mpeg_mult16);
  m->reset.sig_pressed.connect(sl_dump_mpeg_reset);
  m->show();
}

void wDumpGUI::on_dump_mpeg_reset() {
  reset_mpeg(mpeg_table(), false);
}

void wDumpGUI::on_dump_mpeg_mult16() {
  if (!viewer || !viewer->w_gl || !viewer->w_gl->widget)
    return;
  // Starts from the present widget size, so pressing again changes nothing once both sides are
  // multiples of 16.
  int w = viewer->w_gl->widget->w(), h = viewer->w_gl->widget->h();
  wDumpRound16(w, h);
  viewer->resize_gl(w, h);
}

void wDumpGUI::shut_dialog() {
  // The MPEG dialog needs no call of its own: it follows through the shut signal connected in
  // on_dump_options.
  if (dialog)
    dialog->do_shut();
}
