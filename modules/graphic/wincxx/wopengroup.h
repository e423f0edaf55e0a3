// The toolkit's open group across the making of a window that must stand
// at top level.
#pragma once

#include <FL/Fl_Group.H>

// Keeps the open group of the toolkit: whatever is made or shown while this
// lives (a window's show closes the open group), the group that was open
// before is open again afterwards.
class wOpenGroupKeep {
public:
  wOpenGroupKeep() : saved(Fl_Group::current()) {}
  ~wOpenGroupKeep() { Fl_Group::current(saved); }
  wOpenGroupKeep(wOpenGroupKeep const&) = delete;
  wOpenGroupKeep& operator=(wOpenGroupKeep const&) = delete;

private:
  Fl_Group* saved;
};

// A window made while this lives is a top-level window, never a child of
// the group a script (or a dialog) is building; that group stays open for
// its next objects once the window is made.
class wTopLevelMaking {
public:
  wTopLevelMaking() { Fl_Group::current(nullptr); }
  wTopLevelMaking(wTopLevelMaking const&) = delete;
  wTopLevelMaking& operator=(wTopLevelMaking const&) = delete;

private:
  wOpenGroupKeep keep;  // constructed first: it saves the group before it is closed
};
