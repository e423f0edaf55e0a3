// The key functions of the Lua console and its key table.
#include "wincxx/wluaterm.h"
#include "wincxx/wluawatch.h"
#include "wincxx/wtextfollow.h"

#include <FL/Fl.H>
#include <algorithm>
#include <cstdio>

// Marks a command of a console that is running (and may run the event loop).
static bool enter_busy = false;

static wLuaTerm* console(Fl_Text_Editor* e) { return static_cast<wLuaTerm*>(e->user_data()); }

namespace {

// Shows on the program's standard output what a command wrote after its
// console went away (a command that closed the viewer).
struct OrphanOutput {
  void on_text(char* s) { std::fputs(s, stdout); }
  Slot1<OrphanOutput, char*> sl_text{this, &OrphanOutput::on_text};
};

}  // namespace

// Another console's command still runs (only one runs at a time): the
// command typed here stays on its line, and the console says why it waits.
static void say_busy(wLuaTerm* t) {
  std::string cmd = t->command_text();
  t->clear_command();
  t->program_append("\n-- a command still runs; Ctrl+C stops it\n");
  t->print_prompt();
  t->program_append(cmd.c_str());
  t->set_cursor_into_line();
}

// The command may close the window the console lives in (and so delete the
// console) while it runs: after it, only what was kept apart is used.
int wincxx_kf_enter(int, Fl_Text_Editor* editor) {
  wLuaTerm* t = console(editor);
  if (!t->is_interactive)
    return 0;
  if (enter_busy) {
    if (t->gone)
      return 0;
    say_busy(t);
    return 1;
  }
  enter_busy = true;
  Ptr<wStreamEvent> stream = t->stream;
  bool silenced = stream->rd.null_fd >= 0;
  if (silenced)
    stream->rd.rd_unblock();
  t->hide_cursor();
  std::string cmd = t->command_text();
  t->program_append("\n");
  bool gone = false, shut = false;
  t->gone = &gone;
  t->shut = &shut;
  {
    // Stopped because the user closed its console, the command says so
    // where its output goes now, not in a box over the viewer.
    wLuaWatch watch(t->lstate.L(), true);
    t->lstate.Do(cmd, [&](const char* error) {
      if (!shut || !watch.stopped())
        return true;
      std::printf("%s\n", error);
      return false;
    });
  }
  if (gone) {
    OrphanOutput orphan;
    stream->sig_text.connect(orphan.sl_text);
    stream->on_read();
    std::fflush(stdout);
    enter_busy = false;
    return 1;
  }
  stream->on_read();
  Fl::wait(0);
  if (gone) {
    enter_busy = false;
    return 1;
  }
  t->gone = nullptr;
  t->shut = nullptr;
  if (!cmd.empty())
    t->grap_hist(cmd);
  t->print_prompt();
  if (silenced)
    stream->rd.rd_block();
  t->set_cursor_into_line();
  enter_busy = false;
  return 1;
}

// Ctrl+C while a command runs stops it with a Lua error; otherwise it copies.
static int wincxx_kf_ctrl_c(int key, Fl_Text_Editor* editor) {
  if (enter_busy && wLuaWatch::interrupt())
    return 1;
  return Fl_Text_Editor::kf_copy(key, editor);
}

// Up and Down report the key as used whenever they acted, so that the focus
// stays in the console.
int wincxx_kf_up(int, Fl_Text_Editor* editor) {
  wLuaTerm* t = console(editor);
  int n;
  if (!t->w_hist || !LuaObjGet(n, (**t->w_hist)["n"]))
    return 0;
  t->ihist = std::min(t->ihist + 1, n);
  t->show_hist(t->ihist);
  return 1;
}

int wincxx_kf_down(int, Fl_Text_Editor* editor) {
  wLuaTerm* t = console(editor);
  t->ihist -= 1;
  if (t->ihist < 0)
    t->ihist = 0;
  if (t->ihist > 0)
    t->show_hist(t->ihist);
  else
    t->clear_command();
  return 1;
}

int wincxx_kf_pg_up(int, Fl_Text_Editor* editor) {
  editor->scroll(wTextTopLine(*editor) - wTextVisibleLines(*editor), 0);
  return 1;
}

// One page, as Page Up goes back one.
int wincxx_kf_pg_down(int, Fl_Text_Editor* editor) {
  editor->scroll(wTextTopLine(*editor) + wTextVisibleLines(*editor), 0);
  return 1;
}

static int wincxx_kf_backspace(int, Fl_Text_Editor* e) {
  wLuaTerm* t = console(e);
  t->show_cursor();
  if (t->can_left())
    Fl_Text_Editor::kf_backspace(0, e);
  return 1;
}

template <int (*Move)(int, Fl_Text_Editor*), bool Show>
static int left(int, Fl_Text_Editor* e) {
  wLuaTerm* t = console(e);
  if (Show)
    t->show_cursor();
  return t->can_left() ? Move(FL_Left, e) : 0;
}

template <int (*Move)(int, Fl_Text_Editor*), bool Show>
static int right(int, Fl_Text_Editor* e) {
  wLuaTerm* t = console(e);
  if (Show)
    t->show_cursor();
  return t->can_right() ? Move(FL_Right, e) : 0;
}

static int wincxx_kf_paste(int, Fl_Text_Editor* e) {
  wLuaTerm* t = console(e);
  t->textbuf.unselect();
  t->set_cursor_into_line();
  return Fl_Text_Editor::kf_paste(0, e);
}

void wLuaTerm::bind_keys() {
  using E = Fl_Text_Editor;
  const int any = FL_TEXT_EDITOR_ANY_STATE;
  remove_all_key_bindings();
  add_key_binding(FL_BackSpace, any, wincxx_kf_backspace);
  add_key_binding(FL_Enter, any, wincxx_kf_enter);
  add_key_binding(FL_KP_Enter, any, wincxx_kf_enter);
  add_key_binding(FL_Left, 0, left<E::kf_move, true>);
  add_key_binding(FL_Left, FL_SHIFT, left<E::kf_shift_move, false>);
  add_key_binding(FL_Left, FL_CTRL, left<E::kf_ctrl_move, false>);
  add_key_binding(FL_Left, FL_CTRL | FL_SHIFT, left<E::kf_c_s_move, false>);
  add_key_binding(FL_Right, 0, right<E::kf_move, true>);
  add_key_binding(FL_Right, FL_SHIFT, right<E::kf_shift_move, false>);
  add_key_binding(FL_Right, FL_CTRL, right<E::kf_ctrl_move, false>);
  add_key_binding(FL_Right, FL_CTRL | FL_SHIFT, right<E::kf_c_s_move, false>);
  add_key_binding(FL_Delete, any, E::kf_delete);
  add_key_binding('z', FL_CTRL, E::kf_undo);
  add_key_binding('/', FL_CTRL, E::kf_undo);
  add_key_binding('x', FL_CTRL, E::kf_cut);
  add_key_binding(FL_Delete, FL_SHIFT, E::kf_cut);
  add_key_binding('c', FL_CTRL, wincxx_kf_ctrl_c);
  add_key_binding(FL_Insert, FL_CTRL, E::kf_copy);
  add_key_binding('v', FL_CTRL, wincxx_kf_paste);
  add_key_binding(FL_Insert, FL_SHIFT, wincxx_kf_paste);
  add_key_binding('a', FL_CTRL, E::kf_select_all);
  // The command-key rows; the command key is Ctrl here.
  add_key_binding('z', FL_COMMAND, E::kf_undo);
  add_key_binding('x', FL_COMMAND, E::kf_cut);
  add_key_binding('c', FL_COMMAND, wincxx_kf_ctrl_c);
  add_key_binding('v', FL_COMMAND, wincxx_kf_paste);
  add_key_binding('a', FL_COMMAND, E::kf_select_all);
  add_key_binding(FL_Page_Up, 0, wincxx_kf_pg_up);
  add_key_binding(FL_Page_Down, 0, wincxx_kf_pg_down);
  default_key_function(E::kf_ignore);
}
