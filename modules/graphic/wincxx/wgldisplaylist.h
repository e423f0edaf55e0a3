// A block of consecutive GL display lists addressed by 1-based numbers.
// Every operation needs the GL context that made the block to be current.
#pragma once

#include <vector>

class wGlDisplayList {
public:
  explicit wGlDisplayList(int range);
  ~wGlDisplayList();
  wGlDisplayList(wGlDisplayList const&) = delete;
  wGlDisplayList& operator=(wGlDisplayList const&) = delete;

  void dl_begin(int ilist);
  void dl_end();
  void dl_call(int ilist);
  void dl_reset(int ilist);
  // The block's context is gone: its names died with it, so the destructor
  // must not ask GL to delete them.
  void forget_names() { _range = 0; }

  int _range;
  unsigned int _list_base;
  std::vector<int> index;

private:
  unsigned int name(int ilist) const;
};
