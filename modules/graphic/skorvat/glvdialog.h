// The viewer's ways of asking the user: file choosers, message boxes and
// its small dialog windows, each offered to the widget layer's answerer
// first so that they can run without a person.
#pragma once

#include <string>

class Fl_Window;

// A file chooser that lets the user type a new name; false when nothing
// was chosen.
bool glvChooseFile(std::string const& title, std::string const& pattern, std::string const& start,
                   std::string& chosen);
// A message box showing the text as it is.
void glvMessage(std::string const& text);
// Shows the window and runs events until it is hidden. An answer naming a
// button presses it; the answerer is asked again while the window stays.
void glvRunDialog(Fl_Window* w);
