// The one place through which every blocking dialog of the widget layer
// passes, so that a test (or a script driver) can answer it without a person.
//
// With no answerer installed, the toolkit dialog runs as usual. An installed
// answerer sees each request and either answers it (a path, a cancel, a
// button to press) or passes, which lets the toolkit dialog run.
#pragma once

#include <functional>
#include <string>
#include <vector>

class Fl_Window;

struct wDialogRequest {
  enum Kind { file_chooser, dir_chooser, modal_window, question };
  Kind kind;
  std::string title;   // question: the message
  std::string filter;  // file chooser: the tab-separated filter entries
  std::string start;   // choosers: the start file or directory
  Fl_Window* window;   // modal window: the window being shown
  std::vector<std::string> buttons;  // question: the answers' labels, in order
};

struct wDialogAnswer {
  enum Kind {
    pass,    // not answered: the toolkit dialog runs
    cancel,  // the dialog is closed without a choice
    path,    // choosers: `text` is the chosen path
    button   // modal window, question: press the button labelled `text`
  };
  Kind kind = pass;
  std::string text;
};

using wDialogAnswerer = std::function<wDialogAnswer(wDialogRequest const&)>;

// Installs the answerer (an empty function removes it); returns the one it
// replaces, so that a caller can put it back.
wDialogAnswerer wDialogSetAnswerer(wDialogAnswerer a);

// The answer of the installed answerer, or `pass` when there is none.
wDialogAnswer wDialogAsk(wDialogRequest const& r);

// Asks a question with two or three answers (an empty third label: two) and
// returns the index of the chosen answer, as the toolkit's choice dialog
// counts them. The message is shown verbatim: it is never read as a format.
// An answerer's unknown label or a cancel count as the first answer.
int wDialogQuestion(std::string const& message, std::string const& b0, std::string const& b1,
                    std::string const& b2 = "");
