// Keeping the end of a growing text in view, and the view of a text display.
#pragma once

#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Display.H>

// Scrolls `d` so that the end of `b` shows, provided the end was in view
// before the last `extra` lines arrived; a view the user scrolled further
// up stays where it is. The horizontal offset is always 0.
void wTextFollowEnd(Fl_Text_Display& d, Fl_Text_Buffer& b, int extra);

// The line number of the top line shown, and the number of lines shown.
int wTextTopLine(Fl_Text_Display& d);
int wTextVisibleLines(Fl_Text_Display& d);
