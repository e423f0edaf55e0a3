// The GUI error publisher and its Abort/Ignore dialog.
#include "progstartup/errorpublishergui.h"
#include "progstartup/progparamsgui.h"
#include "progstartup/progstate.h"

#include "stdsys/file.h"
#include "wincxx/wincxx_fluid.h"

#include <FL/Fl.H>

#include <cstdio>

static const char* const errorpublisher_fl = "graphic/wincxx/errorpublisher.fl";

void ErrorPublisherGUI::publish(ErrorMsg& report) {
  ErrorPublisherFile::publish(report);
  if (!prog_module().prog_gui_state)
    progStateOpen();
  // Reports raised while a dialog is open (also from callbacks inside its
  // wait) are printed only.
  if (prog_module().static_ErrorPublisherGUI_w)
    return;
  show_dialog(report);
}

// Reporting a broken installation through a report would come back here:
// the note goes to standard error and the report stays printed only.
static void note_broken(const char* what) {
  std::fprintf(stderr, "ErrorPublisherGUI: %s in resource file %s; the report is printed only\n",
               what, errorpublisher_fl);
  std::fflush(stderr);
}

void ErrorPublisherGUI::show_dialog(ErrorMsg& report) {
  const char* found = fileResFile(errorpublisher_fl);
  Ptr<wFluid> fluid = found ? wFluidCreate(std::string(found).c_str()) : Ptr<wFluid>();
  if (!fluid) {
    note_broken("missing");
    return;
  }
  wWindow* w = fluid->window().get();
  PtrWeak<wTextDisplay> e_message = fluid->TextDisplay("e_message");
  PtrWeak<wButton> b_abort = fluid->Button("b_abort");
  PtrWeak<wButton> b_ignore = fluid->Button("b_ignore");
  if (!w || !e_message || !b_abort || !b_ignore) {
    fluid = Ptr<wFluid>();
    delete w;
    note_broken(!w ? "no window" : "a widget missing");
    return;
  }
  ProgModuleState& m = prog_module();
  // Lines longer than the dialog is wide break at its edge: a report cut
  // there would hide its end, where the reason usually is.
  e_message->wrap_mode(Fl_Text_Display::WRAP_AT_BOUNDS, 0);
  e_message->text(report.text);
  m.static_ErrorPublisherGUI_w = w;
  w->set_sizeobj((**m.prog_gui_state)["winpos_errorpublisher"]);
  ErrorPublisherDialog dialog(report.fatal);
  {
    Slot<ErrorPublisherDialog> sl_abort(&dialog, &ErrorPublisherDialog::on_abort);
    Slot<ErrorPublisherDialog> sl_ignore(&dialog, &ErrorPublisherDialog::on_ignore);
    b_abort->sig_pressed.connect(sl_abort);
    b_ignore->sig_pressed.connect(sl_ignore);
    b_abort->sig_pressed.connect(w->sl_do_shut);
    b_ignore->sig_pressed.connect(w->sl_do_shut);
    progDeleteWhenShut(w);
    // Set directly: the buttons cannot take the focus before the window is
    // shown, and the toolkit keeps a focus that lies inside the window.
    Fl::focus(report.fatal ? static_cast<Fl_Widget*>(b_abort.get())
                           : static_cast<Fl_Widget*>(b_ignore.get()));
    if (ErrorMsgIgnoreEntry(report.where)) {
      b_abort->deactivate();
      b_ignore->deactivate();
      w->modal(false);
    } else {
      w->modal(true);
    }
    w->show();
    report.fatal = dialog.aborted;
  }
  fluid = Ptr<wFluid>();
}

void progSetErrorPublisherGUI(bool to_stdout, bool to_stderr, const char* logfile, bool append) {
  progStateOpen();
  error_publisher = Ptr<ErrorPublisher>();
  ErrorPublisherGUI* p = new ErrorPublisherGUI;
  p->to_stdout = to_stdout;
  p->to_stderr = to_stderr;
  if (logfile)
    p->publish_to_file(logfile, append);
  error_publisher = Ptr<ErrorPublisher>(p);
}
