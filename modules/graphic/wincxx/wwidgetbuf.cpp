/*
 * Repoints a widget's label and tooltip at strings held here, copying through a temporary, so the
 * source may already be the held string.
 */
#include "wincxx/wwidgetbuf.h"

void wWidgetBuf::wb_save_strings() {
  if (widget->label()) {
    std::string t = widget->label();
    label_copy.swap(t);
    widget->label(label_copy.c_str());
  }
  if (widget->tooltip()) {
    std::string t = widget->tooltip();
    tooltip_copy.swap(t);
    widget->tooltip(tooltip_copy.c_str());
  }
}
