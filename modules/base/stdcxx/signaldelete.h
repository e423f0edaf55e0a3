// The base through which watched objects (widgets, windows, menus) announce
// their destruction: its delete signal is its first member and fires when
// the object's destruction reaches this base, after the object's own
// destructor body. Guarded and deleting pointers connect to it.
#ifndef STDCXX_SIGNALDELETE_H
#define STDCXX_SIGNALDELETE_H

#include "stdcxx/sig.h"

class wSignalDelete {
 public:
  SignalDelete sig_delete;
};

#endif
