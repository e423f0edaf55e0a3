// A display connection of a forked test child's own.
#ifndef VXTEST_CHILD_DISPLAY_H
#define VXTEST_CHILD_DISPLAY_H

namespace vxtest {

// Opens a display connection of the child's own (never one inherited from
// the parent) for the toolkit, retrying while a loaded X server refuses;
// false when none.
bool child_open_display();

}  // namespace vxtest

#endif
