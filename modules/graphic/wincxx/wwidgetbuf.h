// Owned copies of a widget's label and tooltip.
#pragma once

#include <FL/Fl_Widget.H>
#include <string>

class wWidgetBuf {
public:
  explicit wWidgetBuf(Fl_Widget* w) : widget(w) {}
  // Copies label and tooltip into this object and points the widget at the
  // copies, so that the texts outlive the buffer they were made from.
  void wb_save_strings();

  std::string label_copy;
  std::string tooltip_copy;
  Fl_Widget* widget;
};
