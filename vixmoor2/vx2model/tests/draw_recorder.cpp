// The recording GL table of the drawing tests.
#include "draw_recorder.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace vx2test {

namespace {

// One log serves the whole process, since the table's entries are lambdas that capture nothing and
// so cannot reach a particular recorder. Constructing, clearing or destroying a recorder empties
// it for all others too.
std::vector<std::string> g_log;
double g_pane_right = 1e9, g_char_width = 0.02, g_line = 0;

void rec(const char* format, ...) __attribute__((format(printf, 1, 2)));
void rec(const char* format, ...) {
  // An entry longer than 511 characters is cut, so has() cannot match its full text.
  char buf[512];
  va_list ap;
  va_start(ap, format);
  std::vsnprintf(buf, sizeof buf, format, ap);
  va_end(ap);
  g_log.push_back(buf);
}

// Names go by value alone, and GL_ZERO and GL_ONE share 0 and 1 with GL_POINTS and GL_LINES: a
// blend of (GL_ONE, GL_ZERO) logs as (GL_LINES, GL_POINTS).
const char* en(GLenum e) {
  switch (e) {
    case GL_TRIANGLES: return "GL_TRIANGLES";
    case GL_LINES: return "GL_LINES";
    case GL_POINTS: return "GL_POINTS";
    case GL_QUADS: return "GL_QUADS";
    case GL_BLEND: return "GL_BLEND";
    case GL_LINE_SMOOTH: return "GL_LINE_SMOOTH";
    case GL_DEPTH_TEST: return "GL_DEPTH_TEST";
    case GL_LEQUAL: return "GL_LEQUAL";
    case GL_GREATER: return "GL_GREATER";
    case GL_SRC_ALPHA: return "GL_SRC_ALPHA";
    case GL_ONE_MINUS_SRC_ALPHA: return "GL_ONE_MINUS_SRC_ALPHA";
    default: return "GL_?";
  }
}

// Entries are matched to the fields of vx2GlCalls by position, so two of the same signature could
// trade places and still compile. %g keeps six significant digits: 0.1234567 is logged as
// 0.123457. The last three entries answer measurements and log nothing.
const vx2GlCalls kRecorder = {
    [](GLenum c) { rec("glEnable(%s)", en(c)); },
    [](GLenum c) { rec("glDisable(%s)", en(c)); },
    [](GLenum f) { rec("glDepthFunc(%s)", en(f)); },
    [](GLboolean f) { rec("glDepthMask(%s)", f ? "GL_TRUE" : "GL_FALSE"); },
    [](GLenum s, GLenum d) { rec("glBlendFunc(%s, %s)", en(s), en(d)); },
    [](GLenum f, GLclampf r) { rec("glAlphaFunc(%s, %g)", en(f), r); },
    [](GLfloat x, GLfloat y, GLfloat z) { rec("glScalef(%g, %g, %g)", x, y, z); },
    [](GLfloat x, GLfloat y, GLfloat z) { rec("glTranslatef(%g, %g, %g)", x, y, z); },
    [](GLdouble x, GLdouble y, GLdouble z) { rec("glTranslated(%g, %g, %g)", x, y, z); },
    [] { rec("glPushMatrix()"); },
    [] { rec("glPopMatrix()"); },
    [](GLenum m) { rec("glBegin(%s)", en(m)); },
    [] { rec("glEnd()"); },
    [](GLdouble x, GLdouble y, GLdouble z) { rec("glVertex3d(%g, %g, %g)", x, y, z); },
    [](GLdouble x, GLdouble y) { rec("glVertex2d(%g, %g)", x, y); },
    [](const GLdouble* n) { rec("glNormal3dv(%g, %g, %g)", n[0], n[1], n[2]); },
    [](GLdouble r, GLdouble g, GLdouble b) { rec("glColor3d(%g, %g, %g)", r, g, b); },
    [](GLfloat r, GLfloat g, GLfloat b) { rec("glColor3f(%g, %g, %g)", r, g, b); },
    [](const GLdouble* c) { rec("glColor3dv(%g, %g, %g)", c[0], c[1], c[2]); },
    [](const GLdouble* c) { rec("glColor4dv(%g, %g, %g, %g)", c[0], c[1], c[2], c[3]); },
    [](const GLfloat* c) { rec("glColor4fv(%g, %g, %g, %g)", c[0], c[1], c[2], c[3]); },
    [](GLfloat w) { rec("glLineWidth(%g)", w); },
    [](GLfloat s) { rec("glPointSize(%g)", s); },
    [](GLfloat x, GLfloat y, GLfloat z) { rec("glRasterPos3f(%g, %g, %g)", x, y, z); },
    [](GLfloat x, GLfloat y) { rec("glRasterPos2f(%g, %g)", x, y); },
    [](GLdouble r, GLint sl, GLint st) { rec("sphere(%g, %d, %d)", r, sl, st); },
    [](GLdouble i, GLdouble o, GLint sl, GLint lo) { rec("disk(%g, %g, %d, %d)", i, o, sl, lo); },
    [](int i, int n) { rec("glhlsColori(%d, %d)", i, n); },
    [](const char* s) { rec("text(%s)", s); },
    [] { return g_pane_right; },
    [](const char* s) { return g_char_width * std::strlen(s); },
    [] { return g_line; },
};

}  // namespace

GlRecorder::GlRecorder() : previous(vx2gl_use(&kRecorder)) {
  g_log.clear();
  g_pane_right = 1e9;
}

void GlRecorder::pane(double right) { g_pane_right = right; }

void GlRecorder::line(double height) { g_line = height; }

double GlRecorder::text_width(const std::string& s) { return g_char_width * s.size(); }

GlRecorder::~GlRecorder() {
  // Nested recorders must end in reverse order, or a table already replaced would be put back.
  vx2gl_use(previous);
  g_pane_right = 1e9;
  g_line = 0;
  g_log.clear();
}

// The reference is to the live log: later drawing adds to it and clear() empties it, so copy it to
// compare two drawings.
const std::vector<std::string>& GlRecorder::calls() const { return g_log; }

void GlRecorder::clear() { g_log.clear(); }

// Counting starts at 0: n = 1 with "glBegin(GL_LINES)" and "glEnd()" gives the calls inside the
// second such pair. The opener matches as a prefix, the closer as a whole line.
std::vector<std::string> GlRecorder::block(const std::string& open, int n,
                                           const std::string& close) const {
  std::vector<std::string> out;
  size_t i = 0;
  for (; i < g_log.size(); i++)
    if (g_log[i].compare(0, open.size(), open) == 0 && n-- == 0) break;
  // The increment steps over the opener. With no match the index is already past the end and the
  // result is empty; with no closer it runs to the log's end.
  for (i++; i < g_log.size() && g_log[i] != close; i++) out.push_back(g_log[i]);
  return out;
}

std::vector<std::string> GlRecorder::starting(const std::string& prefix) const {
  std::vector<std::string> out;
  for (const std::string& s : g_log)
    if (s.compare(0, prefix.size(), prefix) == 0) out.push_back(s);
  return out;
}

bool GlRecorder::has(const std::string& line) const {
  for (const std::string& s : g_log)
    if (s == line) return true;
  return false;
}

// The format must stay that of the table's glVertex3d entry, as has() compares whole strings.
std::string vtx(double x, double y, double z) {
  char buf[128];
  std::snprintf(buf, sizeof buf, "glVertex3d(%g, %g, %g)", x, y, z);
  return buf;
}

}  // namespace vx2test
