// The bodies of the model's three drawing slots. Drawing arrives with the
// program's drawing code; until then the slots draw nothing, silently,
// because they run on every frame.
#include "vx2model/vx2model.h"

void vixmoor2::on_draw_gl_object_pre() {}
void vixmoor2::on_draw_gl_object() {}
void vixmoor2::on_legenddraw() {}
