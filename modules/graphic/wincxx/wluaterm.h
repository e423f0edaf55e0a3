// A Lua console in a window: a text editor whose end is a command behind
// the prompt "lua> " (one line, or several pasted at once). Enter runs the
// command in a Lua state as one chunk and shows
// its standard output and error below it; Up and Down recall commands from
// a history table {n, hlist}. A bound Lua boolean switches between the
// interactive mode (prompt, typing, other output discarded) and the passive
// mode (no typing, all program output shown as it comes).
#pragma once

#include "wincxx/wstreamevent.h"
#include "wincxx/wwindow.h"

#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Editor.H>
#include <string>

class wLuaTerm : public Fl_Text_Editor {
public:
  // `win` is the window the console lives in.
  wLuaTerm(wWindow* win, LuaState& L, int x, int y, int w, int h, const char* label = nullptr);
  ~wLuaTerm() override;

  void set_statusobj(LuaObj const& o);
  void set_histobj(LuaObj const& o);
  void interactive(bool on);
  void on_status();
  void print_prompt();
  void grap_hist(std::string const& cmd);
  int show_hist(int i);
  void set_cursor_into_line();
  bool can_left();
  bool can_right() { return is_interactive; }
  int command_start_pos();
  void on_append(char* s);
  void on_scroll(int n);
  void scroll_update(int n) { on_scroll(n); }
  void block(bool b);
  void set_logname(const char* name, bool append, double delay);

  int handle(int event) override;
  void draw() override;

  // Changes the text as the program (never as the user): such a change
  // cannot be undone by the user's undo key.
  void program_append(const char* s);
  void program_replace(int from, int to, const char* s);
  // The text of the command line, from just after the prompt.
  std::string command_text();
  void clear_command();
  // Limits a selection to the command line before a key or paste edits it.
  void clip_selection();

  LuaState& lstate;
  Fl_Text_Buffer textbuf;
  Ptr<wStreamEvent> stream;
  bool listening;
  Slot1<wLuaTerm, char*> sl_append;
  Slot1<wLuaTerm, int> sl_scroll;
  bool is_interactive;
  int prompt_len;
  Fl_Color save_textcolor;
  Ptr<LuaObjRef> w_hist;
  int ihist;
  Ptr<LuaObjRef> w_status;
  Slot<wLuaTerm> sl_status;
  // The user closed the console's window while its command runs: the
  // command stops as at the interrupt key, not unseen.
  void on_shut();
  Slot<wLuaTerm> sl_shut;

  // Set while a command of this console runs: the console's end marks it,
  // and so does the user's close of its window.
  bool* gone = nullptr;
  bool* shut = nullptr;

private:
  // Where the command begins (just after the last prompt); held apart from
  // the last line, as a pasted command may hold several lines.
  int command_begin();
  int cmd_begin = 0;
  std::string pending;  // text of the current read, not yet in the buffer
  void bind_keys();
};

int wincxx_kf_enter(int key, Fl_Text_Editor* editor);
int wincxx_kf_up(int key, Fl_Text_Editor* editor);
int wincxx_kf_down(int key, Fl_Text_Editor* editor);
int wincxx_kf_pg_up(int key, Fl_Text_Editor* editor);
int wincxx_kf_pg_down(int key, Fl_Text_Editor* editor);
