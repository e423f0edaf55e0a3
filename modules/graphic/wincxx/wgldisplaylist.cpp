// GL display-list blocks: allocation, recording, replay and release.
#include "wincxx/wgldisplaylist.h"

#include <GL/gl.h>

#include "wincxx/wbase.h"

// Reserves range consecutive GL lists and reaches them by 1-based numbers through index; a
// recording runs from dl_begin to dl_end and dl_call replays it.
wGlDisplayList::wGlDisplayList(int range) : _range(range), _list_base(0), index(range) {
  for (int k = 0; k < range; ++k) index[k] = k;
  _list_base = glGenLists(range);
  wincxx_assert_text(_list_base, "_list_base");
  // Lists start empty, so replaying one before it was recorded draws nothing.
  for (int k = 0; k < range; ++k) {
    glNewList(_list_base + k, GL_COMPILE);
    glEndList();
  }
}

wGlDisplayList::~wGlDisplayList() {
  if (_range > 0)
    glDeleteLists(_list_base, _range);
}

unsigned int wGlDisplayList::name(int ilist) const {
  wincxx_assert_text(1 <= ilist && ilist <= _range, "1<=ilist && ilist<=_range");
  // With _list_base 10, list 3 gives 10 + index[2] = 12.
  return _list_base + index[ilist - 1];
}

void wGlDisplayList::dl_begin(int ilist) {
  unsigned int n = name(ilist);
  glDeleteLists(n, 1);
  // Recording also draws, so no dl_call is needed for the same picture. GL does not nest
  // recordings: dl_end must come before the next dl_begin.
  glNewList(n, GL_COMPILE_AND_EXECUTE);
}

void wGlDisplayList::dl_end() { glEndList(); }

void wGlDisplayList::dl_call(int ilist) { glCallList(name(ilist)); }

void wGlDisplayList::dl_reset(int ilist) { glDeleteLists(name(ilist), 1); }
