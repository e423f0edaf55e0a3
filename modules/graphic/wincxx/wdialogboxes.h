// The message, question and colour boxes, each asked of the dialog answerer
// first (wdialog.h) and shown by the toolkit only when nobody answers.
#pragma once

#include <string>

// Shows `text` as it is (never as a format).
void wDialogMessage(std::string const& text);
// The index of the button pressed (0 for the first, and when the box is
// closed); up to three labels, empty or null ones left out.
int wDialogQuestion(std::string const& text, const char* b0, const char* b1,
                    const char* b2 = nullptr);
// A question whose "yes" does something that cannot be taken back: 1 only
// when `yes` is pressed; Return, Escape and closing the box answer `no`
// (0), and the box is not placed under the mouse pointer, so a stray key
// or click never says yes.
int wDialogQuestionNoByDefault(std::string const& text, const char* no, const char* yes);
// Lets the user choose a colour starting from r, g, b (0 to 1); false when
// the choice is cancelled, and the values are left as they were.
bool wDialogColor(std::string const& title, double& r, double& g, double& b);
