// The frame of a GL window: the views walk, each view's passes with their
// stage signals, display-list recording and replay, title, legend, dump
// stage and overlay stage.
#include <FL/gl.h>

#include "skorvat/glepsorder.h"

#include "wincxx/wglprint.h"
#include "wincxx/wglwindow.h"
#include "wincxx/wincxxdbg.h"

void HGlWindow::draw() {
  if (!owner) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  glClearColor(float(owner->clear_color[0]), float(owner->clear_color[1]),
               float(owner->clear_color[2]), float(owner->clear_color_alpha));
  // No drawing code runs while an error dialog is up.
  if (ErrorMsgInProcess()) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glFlush();
    return;
  }
  wDbgPrintf("OpenGL", "----------------------------------------------\n");
  wDbgPrintf("OpenGL", "HGlWindow::draw()\n");
  if (!owner->display_list) {
    delete_dl();
    delete_grabs();
  } else {
    if (!view_lists)
      view_lists = new wGlDisplayList(owner->nrow * owner->ncol);
    // Grab requests wait for the next frame on screen: a list recorded in
    // feedback mode would keep the pass's text markers. A new grab list
    // gets its block now, as the replay of the grabs needs it.
    update_grab(!wGlFB::recording);
  }
  glDrawBuffer(GL_BACK);
  owner->v_draw();
  glFlush();
}

bool wGlWindow::gl_dump_queued() const {
  if (!sig_gl_dump.isconnected())
    return false;
  wincxx_assert_text(invalidate_redraw_call >= 0, "invalidate_redraw_call>=0");
  switch (record) {
    case 0:
    case 1:
      return true;
    case 2:
      return invalidate_redraw_call != 0;
    case 3:
      return dump_requested;
    default:
      return false;
  }
}

void wGlWindow::v_draw() {
  invalidate_redraw_call = list_valid ? 0 : 1;
  for (wGlWindow* v = this; v; v = v->next) v->draw();
  if (sig_gl_dump.isconnected() && gl_dump_queued())
    sig_gl_dump();
  bool mid_sequence =
      scene && scene->multiview_n() != 0 && scene->multiview_i() != scene->multiview_n();
  if (!mid_sequence)
    dump_requested = false;
  invalidate_redraw_call = -1;
  for (wGlWindow* v = this; v; v = v->next) {
    glViewport(v->vx(), v->vy(), v->vw(), v->vh());
    v->draw_overlay();
  }
}

void wGlWindow::draw() {
  wDbgPrintf("OpenGL", "wGlWindow::draw()\n");
  wGlFont(object_font_name, object_font_size);
  bool gl_stereo = gl_stereo_probe();
  if (have_stereo && stereo && !gl_stereo)
    wDbgPrintf("OpenGL", "  warning: g_have_stereo(%i) != have_stereo\n", 0);
  int passes[2], npass = 0;
  if (stereo && have_stereo && gl_stereo) {
    wDbgPrintf("OpenGL", "  stereo enabled\n");
    passes[npass++] = GL_BACK_LEFT;
    passes[npass++] = GL_BACK_RIGHT;
  }
  if (sig_gl_dump.isconnected()) {
    wincxx_assert_text(invalidate_redraw_call >= 0, "invalidate_redraw_call>=0");
    if (gl_dump_queued() && !stereo) {
      wDbgPrintf("OpenGL", "  gl dump queued\n");
      passes[npass++] = GL_BACK;
    }
  }
  if (npass == 0)
    passes[npass++] = GL_BACK;
  for (int k = 0; k < npass; ++k) {
    keep_legend_width();
    draw_pass(passes[k], scene_vw());
  }
  if (sig_gl_dump.isconnected())
    wincxx_assert_text(invalidate_redraw_call >= 0, "invalidate_redraw_call>=0");
}

// With "legend_freeze" the legend keeps its pixel width when the view width
// changes; the new split is written without a redraw request of our own.
void wGlWindow::keep_legend_width() {
  int w = vw();
  if (legend_ref_width < 0)
    legend_ref_width = w;
  if (legend_freeze && legend_ref_width != w && w > 0) {
    gl_legsplit = (w - (1 - gl_legsplit) * legend_ref_width) / w;
    if (settings) {
      Ptr<int> b1 = sl_redraw.block(), b2 = sl_invalidate_redraw.block();
      (**settings)["gl_legsplit"] = Ptr<LuaType>(new LuaNumber(gl_legsplit));
    }
  }
  legend_ref_width = w;
}

wGlWindow* wGlWindow::drawing_view = nullptr;

void wGlWindow::draw_pass(int buffer, int sw) {
  // Restored on every way out, a stage that throws included.
  struct Restore {
    wGlWindow* outer;
    ~Restore() { drawing_view = outer; }
  } restore{drawing_view};
  drawing_view = this;
  draw_stages(buffer, sw);
}

// The clear is confined to the view's rectangle, so that in a split widget
// one view's clear does not wipe the views drawn before it.
void wGlWindow::draw_stages(int buffer, int sw) {
  int x0 = vx(), y0 = vy(), w = vw(), h = vh();
  glDrawBuffer(buffer);
  glEnable(GL_SCISSOR_TEST);
  glScissor(x0, y0, w, h);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  if (gl_line_smooth)
    glEnable(GL_LINE_SMOOTH);
  else
    glDisable(GL_LINE_SMOOTH);
  glViewport(x0, y0, sw, h);
  // A vector picture paints the model in depth order and what follows the
  // switch to the overlay in drawing order, as the depth test does here.
  if (wGlFB::recording)
    glPassThrough(gleps_depth_section);
  wincxx_assert_text(scene, "scene");
  scene->calc_scene(double(w) * gl_legsplit / h, stereo, buffer);
  scene->gl_scene();
  sig_gl_camera();
  sig_gl_camera_post();
  camera_matrix.lu_reset();
  glGetDoublev(GL_MODELVIEW_MATRIX, camera_matrix.el);
  glPushMatrix();
  glLoadIdentity();
  sig_gl_unit();
  apply_object_transform();
  if (scene->multiview_i() <= 1) {
    first_object_matrix = object_matrix;
  } else {
    glLoadIdentity();
    glMultMatrixd(camera_matrix.el);
    glMultMatrixd(first_object_matrix.el);
  }
  sig_gl_pre_draw();
  draw_model_stage();
  sig_gl_post_draw();
  if (wGlFB::recording)
    glPassThrough(gleps_overlay_section);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glOrtho(0, 1, 0, 1, -1, 1);
  sig_gl_post_ortho();
  glDisable(GL_LIGHTING);
  draw_title();
  if (gl_legsplit < 0.999)
    draw_legend(sw);
}

// Scale, translation, the two rotation angles (y is kept but not drawn), the
// trackball matrix, the extra model matrix and the aspect scaling, in this
// order onto the identity; the result goes onto the camera.
void wGlWindow::apply_object_transform() {
  glScaled(zoom_factor, zoom_factor, zoom_factor);
  glTranslated(trans_x, -trans_y, 0);
  glRotated(360 * rot_x, 1, 0, 0);
  glRotated(360 * rot_z, 0, 0, 1);
  glMultMatrixd(rot_W.el);
  glMultMatrixd(modelview.el);
  glScalef(float(1 / aspxy), float(aspxy), float(aspz));
  object_matrix.lu_reset();
  glGetDoublev(GL_MODELVIEW_MATRIX, object_matrix.el);
  glPopMatrix();
  glMultMatrixd(object_matrix.el);
}

void wGlWindow::draw_model_stage() {
  if (reduced) {
    sig_gl_hidden();
    return;
  }
  HGlWindow* h = dynamic_cast<HGlWindow*>(widget);
  wGlDisplayList* lists = h ? h->view_lists : nullptr;
  // A vector picture needs the model drawn live: a replayed list holds its
  // texts as glyph bitmaps, which feedback mode does not return. The lists
  // stay as they are for the next frame on screen.
  if (!lists || wGlFB::recording) {
    sig_gl_signal();
    if (lists && view_index == 1)
      h->call_grabs();
    sig_gl_nodisp();
    return;
  }
  // View 1 records a requested grab in place of its own list.
  bool grabbing = view_index == 1 && !list_valid && h->current_grab != 0;
  if (grabbing) {
    h->grab_lists->dl_begin(h->current_grab);
    sig_gl_signal();
    h->grab_lists->dl_end();
    h->current_grab = 0;
  } else if (list_valid) {
    lists->dl_call(view_index);
  } else {
    lists->dl_begin(view_index);
    sig_gl_signal();
    lists->dl_end();
  }
  if (view_index == 1)
    h->call_grabs();
  list_valid = true;
  sig_gl_nodisp();
}

void wGlWindow::draw_title() {
  if (title.empty() || gl_hide_title)
    return;
  glColor3d(0, 0, 0);
  wGlFont(title_font_name, title_font_size);
  glDisable(GL_COLOR_MATERIAL);
  glDisable(GL_NORMALIZE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LINE_SMOOTH);
  glRasterPos3d(0, 0.95, 0);
  wGlPrintf("%s", title.c_str());
}

void wGlWindow::draw_legend(int sw) {
  int w = vw(), h = vh();
  wGlFont(object_font_name, object_font_size);
  glDisable(GL_COLOR_MATERIAL);
  glDisable(GL_NORMALIZE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LINE_SMOOTH);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glViewport(vx() + sw, vy(), int(w * (1 - gl_legsplit)), h);
  glOrtho(0, (double(w) * gl_legsplit / h) * (1 - gl_legsplit), 0, 1, -1, 1);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  sig_gl_legend();
}

void wGlWindow::draw_overlay() {
  glColor3d(0, 0, 0);
  glViewport(vx(), vy(), vw(), vh());
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glOrtho(0, 1, 0, 1, -1, 1);
  sig_gl_overlay();
}
