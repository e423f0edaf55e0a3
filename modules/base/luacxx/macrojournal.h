// The values that played-back settings replace, kept while a journal is
// open, so that a run which is stopped can put every one of them back.
#pragma once

#include "luacxx/macro.h"

#include <set>
#include <string>
#include <vector>

class MacroJournal {
public:
  // Opens the journal; the playback commands note into the innermost one.
  MacroJournal();
  ~MacroJournal();
  MacroJournal(MacroJournal const&) = delete;
  MacroJournal& operator=(MacroJournal const&) = delete;

  // Puts back the value each noted key had before its first setting, the
  // latest first, and lets the GUI catch up (unless `catch_up` is false:
  // the program ends right after).
  void undo(bool catch_up = true);

  // Called by playback before it sets the value of `e`.
  static void note(MacroRegisEntry const& e);

private:
  struct Kept {
    Ptr<LuaObjRef> po;
    Ptr<LuaType> old;
  };
  std::vector<Kept> kept;
  std::set<std::string> keys;
  MacroJournal* outer;
  static MacroJournal* innermost;
};
