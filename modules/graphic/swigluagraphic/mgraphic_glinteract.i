// Scripts reset a GL window's zoom, translation and rotation (not its
// aspect) as the reset of the mouse interaction does.
%extend wGlWindow {
  void reset_mouse_modelview();
}
%{
void wGlWindow_reset_mouse_modelview(wGlWindow* w) { w->reset_mouse_modelview(); }
%}
