// The GUI error publisher: prints every report like the file publisher,
// then asks Abort or Ignore in a dialog; the answer becomes the report's
// `fatal` flag, which decides whether the program stops.
#pragma once

#include "stdcxx/error.h"

class ErrorPublisherGUI : public ErrorPublisherFile {
public:
  void publish(ErrorMsg& report) override;

private:
  void show_dialog(ErrorMsg& report);
};

// The user's answer in one dialog. It starts as the report's own decision,
// so a dialog closed without a button keeps it.
class ErrorPublisherDialog {
public:
  explicit ErrorPublisherDialog(bool fatal) : aborted(fatal) {}
  void on_abort() { aborted = true; }
  void on_ignore() { aborted = false; }
  bool aborted;
};

// Installs a new GUI publisher (the state file is opened first).
void progSetErrorPublisherGUI(bool to_stdout = true, bool to_stderr = false,
                              const char* logfile = nullptr, bool append = true);
