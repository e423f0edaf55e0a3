// Rectangle {x, y, w, h} handed around by value (drag rectangles).
#pragma once

template <class T>
struct wRectT {
  T x, y, w, h;
};

template <class T>
inline bool operator==(wRectT<T> const& a, wRectT<T> const& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
