// The scene's dressing: the defaults of `room` and `logo`, loading and
// dropping their pictures as the switches change, the room drawn at the
// camera-post stage and the logo at the post-ortho stage, and the list of
// room pictures of the texture directory.
#include "skorvat2/viewbase_tools.h"
#include "skorvat2/viewbase_tools_scene.h"
#include "skorvat2/glv2key.h"

#include "stdsys/file.h"
#include "wincxx/wglmathlua.h"

#include <FL/filename.H>
#include <FL/gl.h>

#include <string>

namespace {

// Turns the `room` and `logo` settings into GL drawing. scene_init fills in defaults and connects
// the keys' changed signals; the slots behind them load or drop pictures and attach the draw slots
// to the GL window's signals, or detach them. Pictures are loaded when a setting changes, but
// their GL textures are made only at the first draw. The textures are members shared by both kinds
// of slot, which is why they are freed with the window's context made current. The list of room
// pictures is rebuilt separately, when the scene dialog opens.
LuaObj setting(gToolBoxDefault const& tb, const char* table, const char* k) {
  return tb.key(std::string(table) + "." + k);
}

void set(LuaObj o, Ptr<LuaType> const& v) { o = v; }
Ptr<LuaType> boolean(bool b) { return Ptr<LuaType>(new LuaBool(b)); }
Ptr<LuaType> number(double d) { return Ptr<LuaType>(new LuaNumber(d)); }

// A missing key, or one that holds no boolean, counts as off.
bool read_bool(LuaObj const& o) {
  bool b = false;
  return LuaObjGet(b, o) && b;
}

double read_number(LuaObj const& o, double fallback) {
  double d = fallback;
  LuaObjGet(d, o);
  return d;
}

void set_color(LuaObj o, double r, double g, double b) {
  wGlVector3 c(r, g, b);
  o = Ptr<LuaType>(new LuaGlVector3(c));
}

void logo_defaults(gToolBoxDefault const& tb) {
  set(setting(tb, "logo", "on"), boolean(false));
  set(setting(tb, "logo", "ratio_fix"), boolean(true));
  // The elements of `p` are set one by one below, so the table has to exist first; one that is
  // already there is kept.
  if (!setting(tb, "logo", "p").has_iter())
    set(setting(tb, "logo", "p"), Ptr<LuaType>(new LuaTable));
  const double at[3] = {0.69, 0.89, 0};
  for (int i = 0; i < 3; ++i)
    set(tb.key("logo.p.#" + std::to_string(i + 1)), number(at[i]));
  set(setting(tb, "logo", "w"), number(0.3));
  set(setting(tb, "logo", "h"), number(0.1));
}

void room_defaults(gToolBoxDefault const& tb) {
  for (const char* k : {"room_top", "ground", "wall"})
    set(setting(tb, "room", k), boolean(false));
  for (const char* k : {"color_back", "color_left", "color_right", "color_bottom", "color_top"})
    set_color(setting(tb, "room", k), 0.8, 0.8, 0.8);
  set(setting(tb, "room", "on"), boolean(false));
  const char* extents[6] = {"left", "right", "back", "front", "top", "bottom"};
  // Gives a room 3 wide, 2 high and 2 deep around the origin. on_scene_room_draw repeats these
  // numbers as fallbacks, so change both together.
  const double values[6] = {-1.5, 1.5, -1, 1, 1, -1};
  for (int i = 0; i < 6; ++i)
    set(setting(tb, "room", extents[i]), number(values[i]));
}

void draw_quad(wGlTexture& t, wGlVector3 const& a, wGlVector3 const& b, wGlVector3 const& c,
               wGlVector3 const& d) {
  t.p1 = a, t.p2 = b, t.p3 = c, t.p4 = d;
  t.gl_draw_quad_tex_2d();
}

void ensure_gl(wGlTexture& t) {
  // Called from the draw slots only, since making a texture needs a current GL context, which the
  // slots that load pictures do not set up for it. Later draws find `created` set and skip the
  // work.
  if (!t.created)
    t.gl_init_tex_2d(true, GL_CLAMP, GL_CLAMP);
}

void face(wGlVector3 const& n, wGlVector3 const& c, wGlVector3 const* v[4]) {
  glNormal3d(n.x, n.y, n.z);
  glColor3d(c.x, c.y, c.z);
  for (int i = 0; i < 4; ++i)
    glVertex3d(v[i]->x, v[i]->y, v[i]->z);
}

}  // namespace

// A colour key that holds no colour reads as the scene's default: grey,
// white for the background.
wGlVector3 tbSceneColor(LuaObj const& o, bool background) {
  double d = background ? 1.0 : 0.8;
  wGlVector3 c(d, d, d);
  wGlVector3 read;
  if (LuaObjGet(read, o))
    c = read;
  return c;
}

// Needs an existing GL window, as g is used untested for the redraw connections. Defaults are
// written before the signals are connected, so filling them in does not run the slots. A nil `on`
// key is the mark of a table never set up; once it holds a value, the other keys are left as they
// are.
void gToolBoxDefault::scene_init() {
  wGlWindow* g = gl();
  if (setting(*this, "logo", "on").is_nil())
    logo_defaults(*this);
  setting(*this, "logo", "on").force_changed_signal()->connect(sl_scene_logo_on);
  if (setting(*this, "room", "on").is_nil())
    room_defaults(*this);
  setting(*this, "room", "on").force_changed_signal()->connect(sl_scene_room_on);
  setting(*this, "room", "ground").force_changed_signal()->connect(sl_scene_room_ground);
  setting(*this, "room", "wall").force_changed_signal()->connect(sl_scene_room_wall);
  for (const char* k : {"room_top", "left", "right", "back", "front", "top", "bottom"})
    setting(*this, "room", k).force_changed_signal()->connect(g->sl_redraw);
}

void gToolBoxDefault::on_scene_room_on() {
  wGlWindow* g = gl();
  if (!g)
    return;
  // Disconnecting first keeps the draw slot from being connected twice when the key changes from
  // on to on, and serves as the whole "off" case.
  sl_scene_room_draw.disconnect();
  if (read_bool(setting(*this, "room", "on")))
    g->sig_gl_camera_post.connect(sl_scene_room_draw);
  g->on_redraw();
}

namespace {

// The shared step of floor and walls: the picture named by `name_key`
// while `flag_key` is on, else none.
void room_texture(gToolBoxDefault& tb, const char* flag_key, const char* name_key,
                  Ptr<wGlTexture>& texture) {
  wGlWindow* g = tb.gl();
  if (!g)
    return;
  // Deleting a GL texture acts on the current context, so the window's own is made current first,
  // provided it is shown. The pointer is cleared afterwards, so the draw slot sees no texture.
  auto drop = [&] {
    if (texture) {
      if (g->widget->shown())
        g->widget->make_current();
      texture->gl_free_tex();
    }
    texture = Ptr<wGlTexture>();
  };
  if (!read_bool(setting(tb, "room", flag_key))) {
    drop();
    g->on_redraw();
    return;
  }
  std::string name;
  LuaObjGet(name, setting(tb, "room", name_key));
  Ptr<wImg> img;
  // The name stays empty when the key holds no string, and nothing is loaded then. Otherwise
  // "wood.png" is looked up as "./textures/wood.png".
  if (!name.empty())
    if (const char* path = fileResFile(("./textures/" + name).c_str()))
      img = wImgLoadPNG(path);
  // The flag is put back to false when no picture could be loaded. scene_init has connected its
  // changed signal to the calling slot, so the off branch above is what drops a former picture.
  if (!img) {
    set(setting(tb, "room", flag_key), boolean(false));
    g->on_redraw();
    return;
  }
  // The former texture is given up only now that its replacement has been read.
  drop();
  texture = new wGlTexture(img);
  texture->sig_changed.connect(g->sl_redraw);
  g->on_redraw();
}

}  // namespace

void gToolBoxDefault::on_scene_room_ground() {
  room_texture(*this, "ground", "ground_texture", ground_texture);
}

void gToolBoxDefault::on_scene_room_wall() { room_texture(*this, "wall", "wall_texture", wall_texture); }

void gToolBoxDefault::on_scene_logo_on() {
  wGlWindow* g = gl();
  if (!g)
    return;
  // Detaching and freeing come before any decision, so the early returns below leave neither a
  // draw slot nor an old texture behind.
  sl_scene_logo_draw.disconnect();
  if (logo_texture) {
    if (g->widget->shown())
      g->widget->make_current();
    logo_texture->gl_free_tex();
  }
  logo_texture = Ptr<wGlTexture>();
  if (!read_bool(setting(*this, "logo", "on"))) {
    g->on_redraw();
    return;
  }
  Ptr<wImg> img;
  if (const char* png = fileResFile("./logo.png"))
    img = wImgLoadPNG(png);
  // The TGA file is tried only when the PNG is missing or cannot be read.
  if (!img)
    if (const char* tga = fileResFile("./logo.tga"))
      img = wImgLoadTGA(tga);
  if (!img) {
    set(setting(*this, "logo", "on"), boolean(false));
    g->on_redraw();
    return;
  }
  logo_texture = new wGlTexture(img);
  // The logo is bound to its table here, and its draw slot sets no corners, unlike draw_quad for
  // the room pictures.
  logo_texture->set_obj(LuaObjRef(key("logo")));
  logo_texture->sig_changed.connect(g->sl_redraw);
  g->sig_gl_post_ortho.connect(sl_scene_logo_draw);
  g->on_redraw();
}

void gToolBoxDefault::on_scene_logo_draw() {
  if (!logo_texture)
    return;
  ensure_gl(*logo_texture);
  logo_texture->gl_draw_quad_tex_2d();
}

void gToolBoxDefault::on_scene_room_draw() {
  auto room = [this](const char* k) { return key(std::string("room.") + k); };
  bool wall = read_bool(room("wall")), ground = read_bool(room("ground"));
  bool top = read_bool(room("room_top"));
  double l = read_number(room("left"), -1.5), r = read_number(room("right"), 1.5);
  double bk = read_number(room("back"), -1), fr = read_number(room("front"), 1);
  double tp = read_number(room("top"), 1), bt = read_number(room("bottom"), -1);
  // Entry 0 is a filler so that corners count from 1. 1 to 4 run round the bottom from front left
  // over the back to front right, and adding 4 gives the corner above: with the defaults C[2] is
  // (-1.5, -1, -1) and C[6] is (-1.5, 1, -1).
  const wGlVector3 C[9] = {{},           {l, bt, fr}, {l, bt, bk}, {r, bt, bk}, {r, bt, fr},
                           {l, tp, fr}, {l, tp, bk}, {r, tp, bk}, {r, tp, fr}};
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  // Textured faces are drawn before glBegin, because making textures and starting another
  // primitive are not allowed between glBegin and glEnd.
  if (ground && ground_texture) {
    ensure_gl(*ground_texture);
    draw_quad(*ground_texture, C[1], C[2], C[3], C[4]);
  }
  if (wall && wall_texture) {
    ensure_gl(*wall_texture);
    draw_quad(*wall_texture, C[1], C[2], C[6], C[5]);
    draw_quad(*wall_texture, C[2], C[3], C[7], C[6]);
    draw_quad(*wall_texture, C[3], C[4], C[8], C[7]);
  }
  // Each list walks round the edge of its face; swapping two neighbours would make GL_QUADS draw a
  // crossed shape.
  const wGlVector3* floor_v[4] = {&C[1], &C[2], &C[3], &C[4]};
  const wGlVector3* ceil_v[4] = {&C[5], &C[6], &C[7], &C[8]};
  const wGlVector3* left_v[4] = {&C[1], &C[2], &C[6], &C[5]};
  const wGlVector3* back_v[4] = {&C[2], &C[3], &C[7], &C[6]};
  const wGlVector3* right_v[4] = {&C[3], &C[4], &C[8], &C[7]};
  glBegin(GL_QUADS);
  if (!ground)
    face({0, -1, 0}, tbSceneColor(room("color_bottom"), false), floor_v);
  if (top)
    face({0, -1, 0}, tbSceneColor(room("color_top"), false), ceil_v);
  // Left, back and right are the only walls, textured or plain, so the room stays open at the
  // front.
  if (!wall) {
    face({1, 0, 0}, tbSceneColor(room("color_left"), false), left_v);
    face({0, 0, 1}, tbSceneColor(room("color_back"), false), back_v);
    face({-1, 0, 0}, tbSceneColor(room("color_right"), false), right_v);
  }
  glEnd();
}

// The PNG pictures of the texture directory, numerically sorted; picture
// names no longer listed fall back to the first (nil when none).
void tbSceneTextures(LuaObjRef const& room) {
  std::string dir = std::string(fileResDir()) + "/textures";
  // Starting from a fresh table removes names left from an earlier, longer list.
  glv2Key(room, "textures") = Ptr<LuaType>(new LuaTable);
  std::string ground, wall;
  LuaObjGet(ground, glv2Key(room, "ground_texture"));
  LuaObjGet(wall, glv2Key(room, "wall_texture"));
  bool ground_listed = false, wall_listed = false;
  dirent** list = nullptr;
  // A directory that cannot be read gives a negative count: the loop is skipped and both names end
  // as nil. The numeric sort puts "pic2.png" before "pic10.png".
  int n = fl_filename_list(dir.c_str(), &list, fl_numericsort);
  // Counts the accepted names, not the directory entries, so the list has no gaps: for a.png,
  // b.txt, c.png the keys are #1 and #2.
  int next = 1;
  for (int i = 0; i < n; ++i) {
    const char* name = list[i]->d_name;
    if (!fl_filename_match(name, "*.png"))
      continue;
    glv2Key(room, "textures.#" + std::to_string(next++)) = Ptr<LuaType>(new LuaString(name));
    ground_listed = ground_listed || ground == name;
    wall_listed = wall_listed || wall == name;
  }
  if (n > 0)
    fl_filename_free_list(&list, n);
  // The first listed name, or nil when none is.
  std::string first;
  bool any = LuaObjGet(first, glv2Key(room, "textures.#1"));
  Ptr<LuaType> fallback = any ? Ptr<LuaType>(new LuaString(first)) : Ptr<LuaType>(new LuaNil);
  // A name that was never set matches no file either, so it also receives the first picture.
  if (!ground_listed)
    glv2Key(room, "ground_texture") = fallback;
  if (!wall_listed)
    glv2Key(room, "wall_texture") = fallback;
}
