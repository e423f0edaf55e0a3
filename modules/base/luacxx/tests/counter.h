// A listener that counts how often its slot was called.
#pragma once

#include "stdcxx/sig.h"

struct Counter {
  int calls = 0;
  Slot<Counter> sl{this, &Counter::on_changed};
  void on_changed() { ++calls; }
};
