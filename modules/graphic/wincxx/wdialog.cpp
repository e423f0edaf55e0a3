// The answerer of blocking dialogs: one process-wide function.
#include "wincxx/wdialog.h"

#include <FL/fl_ask.H>

#include <utility>

static wDialogAnswerer answerer;

wDialogAnswerer wDialogSetAnswerer(wDialogAnswerer a) {
  // The swap leaves the previous answerer in the parameter, ready to be returned.
  std::swap(a, answerer);
  return a;
}

wDialogAnswer wDialogAsk(wDialogRequest const& r) {
  if (!answerer)
    return wDialogAnswer();
  return answerer(r);
}

int wDialogQuestion(std::string const& message, std::string const& b0, std::string const& b1,
                    std::string const& b2) {
  wDialogRequest r{wDialogRequest::question, message, "", "", nullptr, {b0, b1}};
  if (!b2.empty())
    r.buttons.push_back(b2);
  wDialogAnswer a = wDialogAsk(r);
  if (a.kind == wDialogAnswer::pass)
    return fl_choice("%s", b0.c_str(), b1.c_str(), b2.empty() ? nullptr : b2.c_str(),
                     message.c_str());
  // The kind is tested in the loop condition, so a cancel or a path goes straight to the final
  // return. With labels "No" and "Yes", the answer "Yes" gives 1; of equal labels the first
  // counts.
  for (size_t i = 0; a.kind == wDialogAnswer::button && i < r.buttons.size(); ++i)
    if (r.buttons[i] == a.text)
      return int(i);
  return 0;
}
