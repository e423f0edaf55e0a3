// The Encapsulated PostScript writer: numbers are written with the process
// locale forced to "C" for the decimal point, colours above 2 are taken as
// 16-bit values, and a text reaches the page through the draw-pixels marker
// and pass-through value that stand for it in the feedback stream.
#include "skorvat/gleps.h"

#include <FL/fl_utf8.h>
#include <FL/gl.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <locale.h>
#include <string>
#include <vector>

#include "skorvat/glepsorder.h"
#include "skorvat/glepstext.h"
#include "skorvat/glfeedback.h"
#include "stdcxx/error.h"
#include "stdcxx/vxassert.h"

// A broken precondition, reported in the words of the condition.
#define gleps_assert(cond, text) ((cond) ? (void)0 : vx_assert_fail(text, __func__, __FILE__, __LINE__))

// Read when a file header is written: it becomes the prologue's Fontscale, which sets the font
// size and the downward shift of the centre and top text procedures.
double gleps_default_fontscale = 14.0;

namespace {

// Used directly as printf formats with one double as argument, so each must hold exactly one
// floating conversion. The trailing blank is what parts a number from the next: 12.34 is written
// as "12.3 ".
std::string crdformat = "%.1f ";
std::string colformat = "%.2f ";

// What the pass-through values of the primitives being written may name.
struct TextTable {
  // Borrowed, not owned: put_page_primitives sets the table for one page and clears it afterwards,
  // so that no pointer into a caller's arrays outlives the page.
  char** texts = nullptr;
  int count = -1;             // unknown: any entry that is not null
  const float* start = nullptr;  // a pass-through here has no marker before it
} text_table;

// Numbers in PostScript need '.' whatever locale the program runs in.
class CNumeric {
public:
  // uselocale changes the calling thread only. If newlocale fails, c stays null and both
  // constructor and destructor leave the locale alone.
  CNumeric() : c(newlocale(LC_NUMERIC_MASK, "C", locale_t(0))), old(c ? uselocale(c) : nullptr) {}
  // The old locale goes back before c is freed, since a locale still in use must not be freed.
  ~CNumeric() {
    if (c) {
      uselocale(old);
      freelocale(c);
    }
  }
  // A copy would free the same locale twice.
  CNumeric(CNumeric const&) = delete;
  CNumeric& operator=(CNumeric const&) = delete;

private:
  locale_t c;
  locale_t old;
};

// Printed through %s, so all of its percent signs reach the file; as a format string it would lose
// half of them.
const char separator[] = "%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%\n";

// Values after a token, the token included; -1 for an unknown token.
int token_length(float const* t) {
  switch (int(*t)) {
    case GL_PASS_THROUGH_TOKEN: return 2;
    case GL_POINT_TOKEN:
    case GL_BITMAP_TOKEN:
    case GL_DRAW_PIXEL_TOKEN:
    case GL_COPY_PIXEL_TOKEN: return 8;
    case GL_LINE_TOKEN:
    case GL_LINE_RESET_TOKEN: return 15;
    case GL_POLYGON_TOKEN: return 2 + 7 * int(t[1]);
    default: return -1;
  }
}

// The decimal point follows the current locale, so these two run under the CNumeric that
// PutPrimitive holds.
void put_crd(FILE* f, double v) { std::fprintf(f, crdformat.c_str(), v); }
void put_col(FILE* f, double v) { std::fprintf(f, colformat.c_str(), v); }

void put_xy(FILE* f, float const* v) {
  put_crd(f, v[0]);
  put_crd(f, v[1]);
}

void put_rgb(FILE* f, float const* v, float k) {
  put_col(f, k * v[3]);
  put_col(f, k * v[4]);
  put_col(f, k * v[5]);
}

// Colours above 2 are 16-bit values: every colour of the primitive is scaled.
float colour_factor(float const* v, int n) {
  // One channel above 2 in any vertex decides for all n, so the corners of a primitive share one
  // scale: with 16384 in one corner and 0.9 in another, they become about 0.5 and nearly 0.
  for (int i = 0; i < n; ++i, v += 7)
    if (v[3] > 2.0f || v[4] > 2.0f || v[5] > 2.0f)
      return 3.0518044e-5f;
  return 1.0f;
}

// Writes the text that a pass-through value names, in the colour and at the place of the vertex
// just before the token. Anything that is not a usable index, or has no such vertex, writes
// nothing.
void put_text(FILE* f, float const* token) {
  if (token == text_table.start || !text_table.texts)
    return;
  // A pass-through mark of the drawing's own (any float) names no text.
  float value = token[1];
  // The range is checked while the value is still a float, as converting one that does not fit an
  // int is undefined. The negated form also turns away NaN, which fails both comparisons.
  if (!(value >= 0 && value < float(glWindow::max_texts)))
    return;
  int index = int(value);
  // A value with a fraction, such as 3.5, is not an index.
  if (float(index) != value)
    return;
  if (text_table.count >= 0 ? index >= text_table.count : index >= glWindow::max_texts)
    return;
  const char* text = text_table.texts[index];
  if (!text)
    return;
  // The marker before the pass-through is its token and seven vertex values, so its vertex starts
  // seven floats back.
  float const* v = token - 7;
  if (!gleps_finite_vertices(v, 1))
    return;
  float k = colour_factor(v, 1);
  put_rgb(f, v, k);
  std::fprintf(f, "C\n");
  put_xy(f, v);
  std::fprintf(f, "M\n%s\n", gleps_show_text(text, 131).c_str());
}

// Draws a line of one colour as a single stroke and a shaded one as a run of short strokes, since
// a PostScript stroke has only one colour.
void put_line(FILE* f, float const* v0) {
  float const* v1 = v0 + 7;
  float k = colour_factor(v0, 2);
  float dr = k * v1[3] - k * v0[3], dg = k * v1[4] - k * v0[4], db = k * v1[5] - k * v0[5];
  // The differences are taken after scaling, so the tolerance means the same for 16-bit colours as
  // for those from 0 to 1.
  if (std::fabs(dr) <= 0.001f && std::fabs(dg) <= 0.001f && std::fabs(db) <= 0.001f) {
    put_rgb(f, v0, k);
    std::fprintf(f, "C\n");
    put_xy(f, v0);
    std::fprintf(f, "M\n");
    put_xy(f, v1);
    std::fprintf(f, "LS\n");
    return;
  }
  float dx = v1[0] - v0[0], dy = v1[1] - v0[1];
  float dmax = std::fmax(std::fabs(dr), std::fmax(std::fabs(dg), std::fabs(db)));
  float length = std::sqrt(dx * dx + dy * dy);
  // A window's lines are clipped to it: the bound only keeps the count an int.
  double want = double(dmax * length) * 0.06;
  // The count grows with both length and colour change: black to white over 100 pixels gives 6
  // steps, over 10 pixels 0.6, raised to 1. At least one step keeps the divisions below from
  // dividing by zero.
  int steps = want < 1 ? 1 : want > 1e6 ? 1000000 : int(want);
  float sx = dx / steps, sy = dy / steps, sr = dr / steps, sg = dg / steps, sb = db / steps;
  // Position and colour start half a step back, because the loop adds a step before writing. With
  // 6 steps over 100 pixels the strokes end at 8.3, 25, and so on to 91.7, and the first stroke
  // keeps the colour of v0.
  double x = v0[0] - 0.5 * sx, y = v0[1] - 0.5 * sy;
  double r = k * v0[3] - 0.5 * sr, g = k * v0[4] - 0.5 * sg, b = k * v0[5] - 0.5 * sb;
  put_rgb(f, v0, k);
  std::fprintf(f, "C\n");
  put_xy(f, v0);
  std::fprintf(f, "M\n");
  for (int i = 0; i < steps; ++i) {
    x += sx;
    y += sy;
    r += sr;
    g += sg;
    b += sb;
    put_crd(f, x);
    put_crd(f, y);
    std::fprintf(f, "LS\n");
    put_col(f, r);
    put_col(f, g);
    put_col(f, b);
    std::fprintf(f, "C\n");
    // The stroke in LS clears the path and with it the current point, so the next piece needs its
    // own moveto to where the last one ended.
    put_crd(f, x);
    put_crd(f, y);
    std::fprintf(f, "M\n");
  }
  // The remaining half step goes to the exact end vertex, so rounding in the sums above leaves no
  // gap there.
  put_xy(f, v1);
  std::fprintf(f, "LS\n");
}

// Fills a polygon in one colour as a single path, or cuts a shaded one into triangles for GT.
// Alpha is not looked at here: translucent polygons of a sorted page arrive already blended by
// glepsPaintOrder.
void put_polygon(FILE* f, float const* t) {
  int n = int(t[1]);
  if (n <= 0)
    return;
  float const* v = t + 2;
  float k = colour_factor(v, n);
  bool smooth = false;
  // Comparing with the first corner is enough to find a colour change; a difference in one channel
  // makes the polygon shaded.
  for (int i = 1; i < n && !smooth; ++i)
    for (int c = 3; c < 6; ++c)
      if (std::fabs(v[7 * i + c] - v[c]) > 0.001f)
        smooth = true;
  if (!smooth) {
    put_rgb(f, v, k);
    std::fprintf(f, "C\nNP\n");
    put_xy(f, v);
    std::fprintf(f, "M\n");
    for (int i = 1; i < n; ++i) {
      put_xy(f, v + 7 * i);
      std::fprintf(f, "L\n");
    }
    std::fprintf(f, "CF\n\n");
    return;
  }
  // A fan around the first vertex, which suits convex polygons: five corners give the triangles 0
  // 1 2, 0 2 3 and 0 3 4.
  for (int i = 0; i + 2 < n; ++i) {
    float const* a = v;
    float const* b = v + 7 * (i + 1);
    float const* c = v + 7 * (i + 2);
    // GT expects [x0 x1 x2 y0 y1 y2] and then three [r g b] arrays; the shading procedures index
    // the first array in that order. The first "] [" closes the coordinates.
    std::fprintf(f, "[");
    for (float const* p : {a, b, c}) put_crd(f, p[0]);
    for (float const* p : {a, b, c}) put_crd(f, p[1]);
    for (float const* p : {a, b, c}) {
      std::fprintf(f, "] [");
      put_rgb(f, p, k);
    }
    std::fprintf(f, "] GT\n");
  }
}

// Widens the box by every vertex of the buffer.
void tight_box(int size, float* buffer, BBox* box) {
  *box = BBox{1e30, -1e30, 1e30, -1e30};
  // Vertices with an infinite or NaN value are left out, as one of them could stretch the box
  // without limit.
  auto widen = [box](float const* v) {
    if (!gleps_finite_vertices(v, 1))
      return;
    box->x0 = std::fmin(box->x0, v[0]);
    box->x1 = std::fmax(box->x1, v[0]);
    box->y0 = std::fmin(box->y0, v[1]);
    box->y1 = std::fmax(box->y1, v[1]);
  };
  for (float* t = buffer; t < buffer + size;) {
    int len = token_length(t);
    if (len < 0) {
      // Without a length the next token cannot be found, so the walk ends and the box keeps what
      // it has covered so far.
      std::printf("gleps error: Check bbox 0: Unexpected token (%d).\n", int(*t));
      return;
    }
    int token = int(*t);
    if (token == GL_PASS_THROUGH_TOKEN) {
      // Section marks (negative values) stand at no vertex.
      if (t - 7 >= buffer && t[1] >= 0)
        widen(t - 7);
    } else if (token == GL_POLYGON_TOKEN) {
      for (int i = 0; i < int(t[1]); ++i) widen(t + 2 + 7 * i);
    } else {
      // The vertex follows the token directly; the second one of a line starts seven floats later,
      // at t + 8.
      widen(t + 1);
      if (len == 15)
        widen(t + 8);
    }
    t += len;
  }
}

void put_unsorted(char** texts, FILE* file, int size, float* buffer) {
  (void)texts;
  // PutPrimitive returns null at a token it does not know, which ends the loop; what was written
  // before it stays in the file.
  for (float* t = buffer; t && t < buffer + size;) t = PutPrimitive(text_table.texts, file, t);
}

void put_page_primitives(char** texts, int ntexts, FILE* file, int sorted, int size, float* buffer) {
  // The buffer start is kept for put_text, which looks at the values in front of a pass-through.
  // This works for sorted pages too, because the paint order holds pass-throughs as pointers into
  // this same buffer.
  text_table = TextTable{texts, ntexts, buffer};
  if (sorted)
    PutSortedFeedback(texts, file, size, buffer, 0);
  else
    put_unsorted(texts, file, size, buffer);
  text_table = TextTable{};
}

// gouraudtriangle takes the coordinate array and three colours. While two corners differ by
// threshold or more in a channel, it splits the triangle into four at the edge midpoints, which
// halves the differences: at threshold 0.1 a difference of 0.5 goes to 0.25, 0.125 and 0.0625,
// giving 64 triangles. The arguments of all four parts are put on the stack before "end", so the
// recursive calls can reuse the one dictionary gdt.
const char* shading_fragment =
    "/bd {bind def} bind def\n"
    "/triangle { aload pop setrgbcolor aload pop 4 -1 roll exch newpath moveto\n"
    "  3 -1 roll exch lineto lineto closepath fill } bd\n"
    "/computediff1 { 2 copy sub abs threshold ge {pop pop pop true}\n"
    "  { exch 2 index sub abs threshold ge {pop pop true}\n"
    "  { sub abs threshold ge } ifelse } ifelse } bd\n"
    "/computediff3 { 3 copy 0 get 3 1 roll 0 get 3 1 roll 0 get computediff1\n"
    "  {true} { 3 copy 1 get 3 1 roll 1 get 3 1 roll 1 get computediff1\n"
    "  {true} { 3 copy 2 get 3 1 roll 2 get 3 1 roll 2 get computediff1 } ifelse } ifelse } bd\n"
    "/middlecolor { aload pop 4 -1 roll aload pop 4 -1 roll add 2 div 5 1 roll\n"
    "  3 -1 roll add 2 div 3 1 roll add 2 div 3 1 roll exch 3 array astore } bd\n"
    "/gdt 8 dict def\n"
    "/gouraudtriangle { computediff3 { gdt begin\n"
    "  /c2 exch def /c1 exch def /c0 exch def /t exch def\n"
    "  /m01 [ t 0 get t 1 get add 2 div t 3 get t 4 get add 2 div ] def\n"
    "  /m12 [ t 1 get t 2 get add 2 div t 4 get t 5 get add 2 div ] def\n"
    "  /m20 [ t 2 get t 0 get add 2 div t 5 get t 3 get add 2 div ] def\n"
    "  /c01 c0 c1 middlecolor def /c12 c1 c2 middlecolor def /c20 c2 c0 middlecolor def\n"
    "  [ t 0 get m01 0 get m20 0 get t 3 get m01 1 get m20 1 get ] c0 c01 c20\n"
    "  [ m01 0 get t 1 get m12 0 get m01 1 get t 4 get m12 1 get ] c01 c1 c12\n"
    "  [ m20 0 get m12 0 get t 2 get m20 1 get m12 1 get t 5 get ] c20 c12 c2\n"
    "  [ m01 0 get m12 0 get m20 0 get m01 1 get m12 1 get m20 1 get ] c01 c12 c20\n"
    "  end gouraudtriangle gouraudtriangle gouraudtriangle gouraudtriangle }\n"
    "  { 3 copy 0 get 3 1 roll 0 get 3 1 roll 0 get add add 3 div\n"
    "    4 1 roll 3 copy 1 get 3 1 roll 1 get 3 1 roll 1 get add add 3 div\n"
    "    4 1 roll 2 get 3 1 roll 2 get 3 1 roll 2 get add add 3 div\n"
    "    3 array astore triangle } ifelse } bd\n";

// The show procedures take a string and shift the current point first. Their first letter moves
// the text left by nothing, half or all of its width (L, C, R), the second moves it down by
// nothing, half or all of Fontscale (B, C, T). PT finds its centre x y on the stack.
const char* drawing_procedures[] = {
    "/GT {gouraudtriangle} bind def",
    "/M {moveto} bind def",
    "/L {lineto} bind def",
    "/LS {lineto stroke} bind def",
    "/CF {closepath fill} bind def",
    "/N {newpath} bind def",
    "/C {setrgbcolor} bind def",
    "/NP {newpath} bind def",
    // Its own path: a text's show leaves a current point, from which the
    // arc would otherwise draw a wedge.
    "/PT {newpath DefaultPointSize 0 360 arc fill} bind def",
    "/LBshow {0  0  rmoveto show} bind def",
    "/LCshow {0 Fontscale 2 div neg   rmoveto show} bind def",
    "/LTshow {0 Fontscale neg rmoveto show} bind def",
    "/CBshow {dup stringwidth pop 2 div neg   0 rmoveto  show} bind def",
    "/CCshow {dup stringwidth pop 2 div neg  Fontscale 2 div neg  rmoveto  show} bind def",
    "/CTshow {dup stringwidth pop 2 div neg  Fontscale neg rmoveto  show} bind def",
    "/RBshow {dup stringwidth pop neg  0  rmoveto  show} bind def",
    "/RCshow {dup stringwidth pop neg Fontscale 2 div neg   rmoveto  show} bind def",
    "/RTshow {dup stringwidth pop neg Fontscale neg rmoveto  show} bind def",
    "/F { findfont Fontscale  scalefont setfont} bind def",
};

// One floating conversion with optional flags, width and precision.
bool format_ok(const char* f) {
  // Accepts "%.3f " but refuses "%d", "%lf", "%*f" and "%f%f": the text is later used as a printf
  // format with a single double, and any other conversion would read a wrong or absent argument.
  if (!f || std::strlen(f) > 31)
    return false;
  int conversions = 0;
  for (const char* p = f; *p; ++p) {
    if (*p != '%')
      continue;
    if (p[1] == '%') {
      ++p;
      continue;
    }
    ++p;
    while (*p && std::strchr("-+ #0", *p)) ++p;
    while (*p >= '0' && *p <= '9') ++p;
    if (*p == '.')
      for (++p; *p >= '0' && *p <= '9';) ++p;
    // The end of the string is tested first, because strchr also finds the terminating zero and
    // would accept a bare "%".
    if (!*p || !std::strchr("fFeEgG", *p))
      return false;
    ++conversions;
  }
  // A format without a conversion would write no number at all.
  return conversions == 1;
}

}  // namespace

// Fits the window's width to 523.44 units and hangs its top edge at 805.68. A 640x480 window gives
// s = 0.817875, ox = 36 and oy = 413.1. w is a divisor and must not be 0.
void scale_output(int w, int h, BBox* in, double* ox, double* oy, double* s, BBox* out) {
  *s = 523.44 / double(float(w));
  *ox = (595.44 - w * *s) / 2;
  *oy = 805.68 - h * *s;
  // The scale comes from the window, not from the box: a tight box changes only the reported
  // bounds, not the size of the drawing.
  out->x0 = in->x0 * *s + *ox;
  out->x1 = in->x1 * *s + *ox;
  out->y0 = in->y0 * *s + *oy;
  out->y1 = in->y1 * *s + *oy;
}

// The title as one comment line: it ends at the first line break, so that
// no part of it stands in the header as PostScript of its own.
static std::string title_comment(const char* title) {
  std::string t = title ? title : "";
  t = t.substr(0, t.find_first_of("\r\n"));
  // Header comments are plain ASCII: a character beyond it is a "?".
  std::string out;
  for (size_t i = 0; i < t.size(); ++i) {
    // Unsigned, so that bytes from 0x80 up do not compare as negative and pass for control
    // characters.
    unsigned char c = t[i];
    if (c < 0x80) {
      out += c < 0x20 || c == 0x7f ? ' ' : char(c);
      continue;
    }
    // A character of several bytes becomes a single "?": its length is skipped here, less the one
    // that the loop adds.
    int len = 1;
    fl_utf8decode(t.data() + i, t.data() + t.size(), &len);
    i += len - 1;
    out += '?';
  }
  return out;
}

// Writes everything before the first page: document comments, the constants a user may edit, and
// the procedures that the page code calls. It must come once, ahead of gleps_emit_page_header,
// which uses the names defined here.
void gleps_emit_file_header(int w, int h, const char* title, FILE* file, int pages, BBox* box) {
  gleps_assert(file, "file");
  CNumeric c_numbers;
  BBox whole{0, double(w), 0, double(h)};
  BBox page;
  double ox, oy, s;
  scale_output(w, h, box ? box : &whole, &ox, &oy, &s, &page);
  time_t now = std::time(nullptr);
  char date[32] = "";
  // ctime returns 24 characters and a line end; copying 24 drops the line end, and the zeroed
  // array supplies the terminator.
  std::strncpy(date, std::ctime(&now), 24);
  std::fprintf(file, "%%!PS-Adobe-2.0 EPSF-2.0\n%%%%Title: %s\n", title_comment(title).c_str());
  std::fprintf(file, "%%%%Creator: skorvat/gleps 0.44, the feedback writer of Vixmoor\n");
  std::fprintf(file, "%%%%CreationDate: %s\n", date);
  if (pages == 0)
    std::fprintf(file, "%%%%Pages: atend\n");
  else
    std::fprintf(file, "%%%%Pages: %d\n", pages);
  std::fprintf(file, "%%%%BoundingBox: %5.0f %5.0f %5.0f %5.0f\n", page.x0, page.y0, page.x1,
               page.y1);
  std::fprintf(file, "%%%%EndComments\n%s", separator);
  std::fprintf(file,
               "%%BEGIN OF TUNING SECTION\n%%\n%%Fonts:\n"
               "%%By changing the definition of Fontscale and Fontname\n"
               "%%you can modify the font for your needs\n");
  std::fprintf(file, "/Fontscale %g def\n/Fontname  /Helvetica def\n%%\n%%\n",
               gleps_default_fontscale);
  std::fprintf(file,
               "%%Triangle shading:\n%%By changing the definition of GouraudThreshold\n"
               "%%you can modify the quality of rendering of shaded triangles.\n"
               "%%Lower values mean increased smoothness at the cost of longer printing times\n");
  // These are read from the GL context current at this call; the initial values stand if a query
  // sets nothing.
  GLfloat line_width = 1, point_size = 1, clear[4] = {1, 1, 1, 1};
  glGetFloatv(GL_LINE_WIDTH, &line_width);
  glGetFloatv(GL_POINT_SIZE, &point_size);
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  std::fprintf(file, "/GouraudThreshold %g def\n%%\n", 0.1);
  // A GL width of 1 becomes 0, which PostScript draws as the thinnest line of the device; a width
  // of 3 becomes 2.
  std::fprintf(file, "%%Line width\n/DefaultLineWidth %g def\n", double(line_width) - 1);
  // The disc's radius: half the point's width in pixels.
  std::fprintf(file, "%%PointSize\n/DefaultPointSize %g def\n", double(point_size) / 2);
  std::fprintf(file, "%%Background color in rgb values\n/DefaultBackgroundColor { %g %g %g } def\n",
               double(clear[0]), double(clear[1]), double(clear[2]));
  std::fprintf(file, "%%\n%%END OF TUNING SECTION\n%s", separator);
  std::fprintf(file,
               "%% Smooth triangles: split at the edge midpoints while the corner colours\n"
               "%% differ by threshold or more, then fill in the mean colour.\n");
  // This definition is evaluated as the file is read, so it has to follow the tuning section that
  // defines GouraudThreshold.
  std::fprintf(file, "/threshold GouraudThreshold def\n%s%s", shading_fragment, separator);
  for (const char* line : drawing_procedures) std::fprintf(file, "%s\n", line);
  std::fprintf(file, "%s\n", gleps_latin1_font);
  std::fprintf(file, "%s%%%%EndProlog\n", separator);
}

// Opens a page with a gsave that the caller closes by writing grestore after showpage.
void gleps_emit_page_header(int w, int h, FILE* file, int page, BBox* box) {
  CNumeric c_numbers;
  BBox whole{0, double(w), 0, double(h)};
  BBox* b = box ? box : &whole;
  BBox scaled;
  double ox, oy, s;
  scale_output(w, h, b, &ox, &oy, &s, &scaled);
  std::fprintf(file, "%%%%Page: %d %d\ngsave\n", page, page);
  // From here on the page's units are window pixels, so feedback coordinates are written
  // unconverted, and so is the background rectangle below.
  std::fprintf(file, "%g %g  translate %g %g scale\n", ox, oy, s, s);
  std::fprintf(file, "DefaultLineWidth setlinewidth\nDefaultBackgroundColor setrgbcolor\n");
  std::fprintf(file, "%g %g %g %g rectfill\n\n", b->x0, b->y0, b->x1 - b->x0, b->y1 - b->y0);
  // The font is set on each page, as the grestore at the end of a page undoes it.
  std::fprintf(file, "Fontname F\n");
}

// Writes the primitive at token and steps over it. One that cannot be drawn is skipped but still
// stepped over, so the caller can go on; only an unknown token stops it.
float* PutPrimitive(char** texts, FILE* file, float* token) {
  CNumeric c_numbers;
  // Outside put_page_primitives no table is set, so the one passed in serves, with its length
  // unknown.
  if (texts && !text_table.texts)
    text_table.texts = texts;
  int len = token_length(token);
  switch (int(*token)) {
    case GL_PASS_THROUGH_TOKEN:
      put_text(file, token);
      break;
    case GL_POINT_TOKEN:
      // A NaN or infinity would be printed as a word, which PostScript does not read as a number.
      if (!gleps_finite_vertices(token + 1, 1))
        break;
      put_rgb(file, token + 1, colour_factor(token + 1, 1));
      std::fprintf(file, "C\n");
      put_xy(file, token + 1);
      std::fprintf(file, "PT\n");
      break;
    case GL_LINE_TOKEN:
    case GL_LINE_RESET_TOKEN:
      if (gleps_finite_vertices(token + 1, 2))
        put_line(file, token + 1);
      break;
    case GL_POLYGON_TOKEN:
      if (gleps_finite_vertices(token + 2, int(token[1])))
        put_polygon(file, token);
      break;
    // These leave no mark themselves. A marker only holds the place and colour that put_text reads
    // when the pass-through after it is written.
    case GL_BITMAP_TOKEN:
    case GL_DRAW_PIXEL_TOKEN:
    case GL_COPY_PIXEL_TOKEN:
      break;
    default:
      std::printf("gleps: PutPrimitive: Unexpected token (%d).\n", int(*token));
      return nullptr;
  }
  return token + len;
}

namespace {

struct DepthIndex {
  float* token;
  float depth;
};

}  // namespace

// A comparison in the form qsort expects, larger depth first: for depths 0.2 and 0.7 it returns 1,
// which puts 0.7 ahead.
int compare(const void* a, const void* b) {
  float da = static_cast<DepthIndex const*>(a)->depth;
  float db = static_cast<DepthIndex const*>(b)->depth;
  return db > da ? 1 : (db < da ? -1 : 0);
}

// Far to near by the partition of glepsPaintOrder: averaged depths would
// paint a polygon over one that is in front of it where their depths
// overlap, and cannot order polygons that cross.
void PutSortedFeedback(char** texts, FILE* file, int size, float* buffer, int count) {
  (void)count;
  // A pass that only checks the tokens, so that an unknown one is reported before any primitive is
  // written.
  for (float* t = buffer; t < buffer + size;) {
    int len = token_length(t);
    if (len < 0) {
      std::printf("gleps error: Sorted FB 0: Unexpected token (%d).\n", int(*t));
      return;
    }
    t += len;
  }
  GLfloat clear[4] = {1, 1, 1, 1};
  // The clear colour is the background that translucent polygons are blended with.
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  // store owns the split and blended pieces, while order points into it and into buffer, so both
  // must live until the last primitive is written.
  std::deque<std::vector<float>> store;
  std::vector<float*> order;
  if (!glepsPaintOrder(buffer, size, clear, store, order)) {
    std::printf("gleps error: Sorted FB 1: Unexpected token.\n");
    return;
  }
  for (float* t : order) PutPrimitive(texts, file, t);
}

void PutN(int w, int h, const char* title, char** texts, int ntexts, FILE* file, int sorted,
          int size, float* buffer, int tight) {
  if (size < 1 || !buffer)
    return;
  BBox box;
  // The box is needed before the header, which states it near the top of the file.
  if (tight)
    tight_box(size, buffer, &box);
  gleps_emit_file_header(w, h, title, file, 1, tight ? &box : nullptr);
  gleps_emit_page_header(w, h, file, 1, tight ? &box : nullptr);
  put_page_primitives(texts, ntexts, file, sorted, size, buffer);
  std::fprintf(file, "showpage\ngrestore\n%%%%Trailer\n%%%%Pages: %d\n", 1);
}

void Put(int w, int h, const char* title, char** texts, FILE* file, int sorted, int size,
         float* buffer, int tight) {
  // With -1 for an unknown length, put_text limits an index by glWindow::max_texts and skips null
  // entries.
  PutN(w, h, title, texts, -1, file, sorted, size, buffer, tight);
}

void glepsSetOutputFormat(char* crd, char* col) {
  // Both formats are checked before either is stored, so a refusal never leaves a mixed pair.
  if (!format_ok(crd) || !format_ok(col)) {
    ErrorMsg("wincxx", false, "gleps: output format refused: \"%s\", \"%s\"", crd ? crd : "",
             col ? col : "");
    return;
  }
  crdformat = crd;
  colformat = col;
}

// ---------------------------------------------------------- first-generation windows

void glepsDumpSorted(Ptr<glWindow> w, FILE* file, int tight) { glepsDump2(w, file, 1, tight); }
void glepsDumpUnSorted(Ptr<glWindow> w, FILE* file, int tight) { glepsDump2(w, file, 0, tight); }
void glepsDump(Ptr<glWindow> w, FILE* file) { glepsDump2(w, file, 1, 0); }

void glepsDump2(Ptr<glWindow> w, FILE* file, int sorted, int tight) {
  gleps_assert(w.p, "w");
  gleps_assert(file != nullptr, "file!=NULL");
  // Rendering comes before the size, texts and buffer are fetched, and the reset waits until PutN
  // has finished reading them.
  glwRenderFB(w);
  int ww = 0, wh = 0;
  glwGetWindowSize(w, &ww, &wh);
  PutN(ww, wh, glwGetLabel(w), w->fb_strings, w->fb_nstrings, file, sorted, glwGetFBSize(w),
       glwGetFB(w), tight);
  glwResetFB(w);
}

void glepsEmitHeader(Ptr<glWindow> w, FILE* file) {
  int ww = 0, wh = 0;
  glwGetWindowSize(w, &ww, &wh);
  // The page count is not known yet, so the header says "atend" and glepsEmitTrailer supplies the
  // number. A file of several pages is this header, one glepsGrabEPSFrame per page, then the
  // trailer.
  gleps_emit_file_header(ww, wh, glwGetLabel(w), file, 0, nullptr);
}

void glepsGrabEPSFrame(Ptr<glWindow> w, FILE* file, int page) {
  glwRenderFB(w);
  int ww = 0, wh = 0;
  glwGetWindowSize(w, &ww, &wh);
  gleps_emit_page_header(ww, wh, file, page, nullptr);
  // Pages are painted as the single picture is: far to near, translucent
  // polygons in the colour their blend gives. In buffer order a blended
  // polygon would be painted opaque over what shows through it.
  put_page_primitives(w->fb_strings, w->fb_nstrings, file, 1, glwGetFBSize(w), glwGetFB(w));
  std::fprintf(file, "showpage\ngrestore\n");
  glwResetFB(w);
}

void glepsEmitTrailer(Ptr<glWindow>, FILE* file, int pages) {
  std::fprintf(file, "%%%%Trailer\n%%%%Pages: %d\n", pages);
}
