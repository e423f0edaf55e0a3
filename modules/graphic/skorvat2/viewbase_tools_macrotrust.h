// The start-up macros the user set in this program. A view state marks a
// viewer's macro to run at start; a state file can come from anywhere (a
// received ".glv2" loaded with Load State is saved into the view state), so
// the mark alone runs nothing. The program keeps, in a file of its own
// beside the view state (never part of a state file), the text of each
// viewer's start-up macro that the user set or confirmed here; a macro whose
// text is not recorded runs only after a question.
#pragma once

#include <string>

// "<view state file>.startup".
std::string macro_trust_file(std::string const& state_file);

// True when `code` is the start-up macro recorded for the viewer `viewer`.
bool macro_trusted(std::string const& file, std::string const& viewer, std::string const& code);

// Records `code` as the viewer's start-up macro; an empty code forgets it.
void macro_trust(std::string const& file, std::string const& viewer, std::string const& code);

// The question asked before an unrecorded start-up macro runs.
std::string macro_startup_question(std::string const& state_file);
