// The answerer of blocking dialogs: one process-wide function.
#include "wincxx/wdialog.h"

#include <utility>

static wDialogAnswerer answerer;

wDialogAnswerer wDialogSetAnswerer(wDialogAnswerer a) {
  std::swap(a, answerer);
  return a;
}

wDialogAnswer wDialogAsk(wDialogRequest const& r) {
  if (!answerer)
    return wDialogAnswer();
  return answerer(r);
}
