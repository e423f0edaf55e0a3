// The Lua console: modes, prompt, command area, history and output.
#include "wincxx/wluaterm.h"
#include "wincxx/wluawatch.h"
#include "wincxx/wtextfollow.h"

#include <FL/Fl.H>
#include <algorithm>
#include <cstdlib>

namespace {
const int long_line_pixels = 20000;
}  // namespace

wLuaTerm::wLuaTerm(wWindow* win, LuaState& L, int x, int y, int w, int h, const char* label)
    : Fl_Text_Editor(x, y, w, h, label),
      lstate(L),
      textbuf(0, 1024),
      stream(new wStreamEvent(false, true)),
      listening(false),
      sl_append(this, &wLuaTerm::on_append),
      sl_scroll(this, &wLuaTerm::on_scroll),
      is_interactive(false),
      prompt_len(4),
      save_textcolor(textcolor()),
      ihist(0),
      sl_status(this, &wLuaTerm::on_status),
      sl_shut(this, &wLuaTerm::on_shut) {
  buffer(&textbuf);
  textfont(FL_HELVETICA);
  // The window system draws a line within 16-bit coordinates: a line far
  // wider than any screen would not show at all. Such a line goes on in the
  // next display line; every line of usual length stays one line.
  wrap_mode(WRAP_AT_PIXEL, long_line_pixels);
  user_data(this);
  hide_cursor();
  win->sig_shut.connect(stream->sl_reset);
  win->sig_shut.connect(sl_shut);
  stream->sig_text.connect(sl_append);
  stream->sig_lines.connect(sl_scroll);
  bind_keys();
  save_textcolor = textcolor();
}

// The buffer is a member and dies before the toolkit base: detach it first.
wLuaTerm::~wLuaTerm() {
  if (gone)
    *gone = true;
  buffer(nullptr);
}

// The command begins where the last prompt ended, not on the last line: a
// pasted command may hold line breaks and still runs whole.
int wLuaTerm::command_begin() { return std::min(cmd_begin, textbuf.length()); }

int wLuaTerm::command_start_pos() { return command_begin() - 1; }

void wLuaTerm::set_cursor_into_line() {
  if (insert_position() < command_begin())
    insert_position(textbuf.length());
  show_cursor();
}

bool wLuaTerm::can_left() { return is_interactive && insert_position() > command_begin(); }

void wLuaTerm::program_append(const char* s) {
  textbuf.canUndo(0);  // also forgets the user's last edit, whose place moved
  textbuf.append(s);
  textbuf.canUndo(1);
}

void wLuaTerm::program_replace(int from, int to, const char* s) {
  textbuf.canUndo(0);
  textbuf.replace(from, to, s);
  textbuf.canUndo(1);
}

std::string wLuaTerm::command_text() {
  int from = command_begin();
  char* t = textbuf.text_range(from, textbuf.length());
  std::string s(t ? t : "");
  std::free(t);
  return s;
}

// A close among the events handled for the command is the user's; a
// command that shuts its own window goes on.
void wLuaTerm::on_shut() {
  if (!shut || !wLuaWatch::handling_events())
    return;
  *shut = true;
  wLuaWatch::interrupt();
}

void wLuaTerm::clear_command() {
  int from = command_begin();
  program_replace(from, textbuf.length(), "");
}

void wLuaTerm::clip_selection() {
  int a, b;
  if (!textbuf.selection_position(&a, &b))
    return;
  int from = command_begin();
  if (b <= from)
    textbuf.unselect();
  else if (a < from)
    textbuf.select(from, b);
}

void wLuaTerm::print_prompt() {
  if (!is_interactive)
    return;
  save_textcolor = textcolor();
  int n = textbuf.length();
  bool at_line_start = n > 0 && textbuf.char_at(n - 1) == '\n';
  program_append(at_line_start ? "lua> " : "\nlua> ");
  prompt_len = 4;
  cmd_begin = textbuf.length();
  insert_position(textbuf.length());
  wTextFollowEnd(*this, textbuf, 1);
}

void wLuaTerm::interactive(bool on) {
  if (on) {
    stream->stop_listen();
    is_interactive = true;
    print_prompt();
    set_cursor_into_line();
    return;
  }
  int n = textbuf.length();
  if (n == 0 || textbuf.char_at(n - 1) != '\n')
    program_append("\n");
  is_interactive = false;
  stream->start_listen();
  hide_cursor();
}

void wLuaTerm::block(bool b) {
  if (b)
    stream->rd.rd_block();
  else
    stream->rd.rd_unblock();
}

void wLuaTerm::set_statusobj(LuaObj const& o) {
  sl_status.disconnect();
  w_status = Ptr<LuaObjRef>(new LuaObjRef(o));
  bool b;
  if (!LuaObjGet(b, o))
    return;
  block(b);
  interactive(b);
  if (Signal* s = o.force_changed_signal())
    s->connect(sl_status);
}

void wLuaTerm::on_status() {
  if (!w_status)
    return;
  bool b;
  if (!LuaObjGet(b, **w_status))
    return;
  block(b);
  interactive(b);
}

void wLuaTerm::set_histobj(LuaObj const& o) {
  add_key_binding(FL_Up, 0, wincxx_kf_up);
  add_key_binding(FL_Down, 0, wincxx_kf_down);
  w_hist = Ptr<LuaObjRef>(new LuaObjRef(o));
  ihist = 0;
}

void wLuaTerm::grap_hist(std::string const& cmd) {
  if (!w_hist)
    return;
  LuaObj h = **w_hist;
  if (!h.has_iter())
    return;  // no table to record into
  int n = 0;
  if (!LuaObjGet(n, h["n"]))
    n = 0;
  ++n;
  h["n"] = Ptr<LuaType>(new LuaNumber(n));
  if (!LuaObj(h, "hlist").has_iter())
    h["hlist"] = Ptr<LuaType>(new LuaTable);
  LuaObj list = h["hlist"];
  list[n] = Ptr<LuaType>(new LuaString(cmd));
  ihist = 0;
}

// Children of one object are made one after the other: each read is its own
// statement, so that no two of them are alive at once.
static bool history_entry(LuaObj const& h, int i, std::string& entry) {
  if (!h.has_iter())
    return false;
  int n;
  if (!LuaObjGet(n, h["n"]))
    return false;
  LuaObj list = h["hlist"];
  if (!list.has_iter())
    return false;
  LuaObj e = list[n - std::min(n, i) + 1];
  return lua_type(e.L(), e.pos()) == LUA_TSTRING && LuaObjGet(entry, e);
}

int wLuaTerm::show_hist(int i) {
  std::string entry;
  if (w_hist && history_entry(**w_hist, i, entry)) {
    program_replace(command_begin(), textbuf.length(), entry.c_str());
  }
  insert_position(textbuf.length());
  return 0;
}

// The chunks of one read are collected and go into the text at once when
// the read ends (with its line count): inserting them one by one would make
// the display rescan a long last line for every chunk.
void wLuaTerm::on_append(char* s) { pending += s; }

void wLuaTerm::on_scroll(int n) {
  if (!pending.empty()) {
    program_append(pending.c_str());
    pending.clear();
  }
  wTextFollowEnd(*this, textbuf, n);
}

void wLuaTerm::set_logname(const char* name, bool append, double delay) {
  stream->rd.rd_file(name, append, delay);
}

// Keys that only copy may act on a selection anywhere in the text, and so
// may the modifier keys themselves, which come as key events of their own
// before the key they modify (Ctrl before its C).
static bool leaves_text(int key, int state) {
  if ((key >= FL_Shift_L && key <= FL_Alt_R) || key == FL_Caps_Lock || key == FL_Num_Lock ||
      key == FL_Scroll_Lock)
    return true;
  bool ctrl = state & FL_CTRL;
  return ctrl && (key == 'c' || key == FL_Insert);
}

int wLuaTerm::handle(int event) {
  if (!buffer())
    return 0;
  if (!is_interactive)
    return Fl_Text_Display::handle(event);
  if (event == FL_KEYBOARD) {
    set_cursor_into_line();
    if (!leaves_text(Fl::event_key(), Fl::event_state()))
      clip_selection();
  } else if (event == FL_PASTE) {
    clip_selection();
    set_cursor_into_line();
  }
  return Fl_Text_Editor::handle(event);
}

// Listening starts at the first draw; an interactive console reads the
// output of its commands itself and leaves the watch off.
void wLuaTerm::draw() {
  if (!listening) {
    if (is_interactive)
      stream->rd.rd_out();
    else
      stream->start_listen();
    listening = true;
  }
  Fl_Text_Editor::draw();
  if (is_interactive)
    textcolor(save_textcolor);
}
