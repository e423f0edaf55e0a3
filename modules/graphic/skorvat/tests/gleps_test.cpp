// The PostScript writer on hand-made feedback buffers: exact primitive
// texts, colour scaling, text escapes and markers, sorted order, page
// geometry and the refusal of unsafe output formats.
#include <FL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "skorvat/gleps.h"
#include "stdcxx/error.h"

namespace {

// The feedback stream holds nothing but floats, so the tokens are kept as floats too and can stand
// in one initializer list with counts and coordinates.
const float PT = GL_PASS_THROUGH_TOKEN, POINT = GL_POINT_TOKEN, LINE = GL_LINE_TOKEN,
            POLY = GL_POLYGON_TOKEN, DRAW = GL_DRAW_PIXEL_TOKEN;

// Everything a function writes into a temporary stream.
template <class F>
std::string written(F f) {
  // The writer wants a FILE*, so its output goes through an unnamed file that disappears when it
  // is closed.
  FILE* file = std::tmpfile();
  f(file);
  std::fflush(file);
  // A stream that was written to has to be flushed or repositioned before it is read; the rewind
  // also makes the reading start at the first byte.
  std::rewind(file);
  std::string s;
  char buf[4096];
  // Appending by length keeps a zero byte in the output visible to the comparisons instead of
  // ending the string there.
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, file)) > 0;) s.append(buf, n);
  std::fclose(file);
  return s;
}

// One feedback vertex is seven values: window x, y and depth, then red, green, blue and an alpha
// of 1, so every vertex built here is opaque.
std::vector<float> vertex(float x, float y, float z, float r, float g, float b) {
  return {x, y, z, r, g, b, 1};
}

// The left side is taken by value and extended, so a chain such as token + vertex + vertex builds
// a buffer and leaves shared operands like red_triangle unchanged.
std::vector<float> operator+(std::vector<float> a, std::vector<float> const& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Runs the writer on a 400 x 300 window and returns just the part of the page that draws the
// primitives, so that the cases need not repeat the header, the page setup and the trailer.
std::string primitives(std::vector<float> buf, std::vector<const char*> texts, bool sorted) {
  std::vector<char*> t;
  for (const char* s : texts) t.push_back(const_cast<char*>(s));
  // The table is padded with null entries to 8 slots while the count passed on stays the real one.
  // An index just past the texts, such as 3 with one text, therefore still lies inside the array.
  t.resize(8, nullptr);
  std::string all = written([&](FILE* f) {
    PutN(400, 300, "t", t.data(), int(texts.size()), f, sorted, int(buf.size()), buf.data(), 0);
  });
  size_t from = all.find("Fontname F\n");
  size_t to = all.find("showpage");
  // "Fontname F\n" is the last setup line before the primitives and 11 characters long, hence the
  // offset; the text ends right before "showpage".
  return all.substr(from + 11, to - from - 11);
}

struct EpsCase {
  const char* name;
  std::vector<float> buffer;
  // A pass-through value after a draw-pixel token is an index into this list: 0 names the first
  // text.
  std::vector<const char*> texts;
  bool sorted;
  std::string expected;
};

// GoogleTest finds this overload by argument lookup and shows the case's name in a failure instead
// of its raw bytes.
void PrintTo(EpsCase const& c, std::ostream* os) { *os << c.name; }

class GlepsPrimitives : public testing::TestWithParam<EpsCase> {};

TEST_P(GlepsPrimitives, WrittenExactly) {
  EpsCase const& c = GetParam();
  // The whole string is compared, so a change of spacing, rounding or order shows up as well as a
  // missing primitive.
  EXPECT_EQ(primitives(c.buffer, c.texts, c.sorted), c.expected);
}

// 23 values: token, vertex count and three vertices of seven. The corners share one colour, so the
// flat fill is expected, and the page tests below reuse it as a minimal drawing.
const std::vector<float> red_triangle = std::vector<float>{POLY, 3} +
                                        vertex(0, 0, 0.5f, 1, 0, 0) + vertex(10, 0, 0.5f, 1, 0, 0) +
                                        vertex(0, 10, 0.5f, 1, 0, 0);

// The smooth line runs from black at x 0 to white at x 40 and changes colour at x 10 and x 30,
// each piece taking the colour at its start: 10/40 gives 0.25, 30/40 gives 0.75. In the
// sixteen-bit case 65535 becomes 2.00, which is 65535 / 32767.5. The sorted case hands in depths
// 0.2, 0.9 and 0.5 and expects 0.9, 0.5, 0.2, the text taking its place among the points. A
// primitive with a NaN or infinite value is dropped whole, and what follows it is still written;
// the unknown token 99 ends the walk but keeps what came before.
INSTANTIATE_TEST_SUITE_P(
    Cases, GlepsPrimitives,
    testing::Values(
        EpsCase{"flat_triangle", red_triangle, {}, false,
                "1.00 0.00 0.00 C\nNP\n0.0 0.0 M\n10.0 0.0 L\n0.0 10.0 L\nCF\n\n"},
        EpsCase{"nearly_flat_line",
                std::vector<float>{LINE} + vertex(0, 0, 0, 0.5f, 0.5f, 0.5f) +
                    vertex(10, 0, 0, 0.5005f, 0.5005f, 0.5005f),
                {}, false, "0.50 0.50 0.50 C\n0.0 0.0 M\n10.0 0.0 LS\n"},
        EpsCase{"smooth_line_two_steps",
                std::vector<float>{LINE} + vertex(0, 0, 0, 0, 0, 0) + vertex(40, 0, 0, 1, 1, 1), {},
                false,
                "0.00 0.00 0.00 C\n0.0 0.0 M\n"
                "10.0 0.0 LS\n0.25 0.25 0.25 C\n10.0 0.0 M\n"
                "30.0 0.0 LS\n0.75 0.75 0.75 C\n30.0 0.0 M\n40.0 0.0 LS\n"},
        EpsCase{"sixteen_bit_colour", std::vector<float>{POINT} + vertex(1, 2, 0, 32767.5f, 0, 65535),
                {}, false, "1.00 0.00 2.00 C\n1.0 2.0 PT\n"},
        EpsCase{"escaped_text",
                std::vector<float>{DRAW} + vertex(5, 6, 0, 0, 0, 1) + std::vector<float>{PT, 0},
                {"a(b)c\\d"}, false, "0.00 0.00 1.00 C\n5.0 6.0 M\n(a\\(b\\)c\\\\d) LBshow\n"},
        EpsCase{"latin1_and_glyph_names",
                std::vector<float>{DRAW} + vertex(5, 6, 0, 0, 0, 1) + std::vector<float>{PT, 0},
                {"Gr\xc3\xb6\xc3\x9f" "e in \xe2\x82\xac"}, false,
                "0.00 0.00 1.00 C\n5.0 6.0 M\n(Gr\\366\\337e in ) LBshow /Euro glyphshow\n"},
        EpsCase{"glyph_first_and_beyond_the_font",
                std::vector<float>{DRAW} + vertex(5, 6, 0, 0, 0, 1) + std::vector<float>{PT, 0},
                {"\xe2\x82\xac 5 \xe4\xb8\xad"}, false,
                "0.00 0.00 1.00 C\n5.0 6.0 M\n() LBshow /Euro glyphshow ( 5 ) show "
                "/uni4E2D glyphshow\n"},
        EpsCase{"line_ends_and_tabs_escaped",
                std::vector<float>{DRAW} + vertex(5, 6, 0, 0, 0, 1) + std::vector<float>{PT, 0},
                {"a\tb\nc\rd"}, false,
                "0.00 0.00 1.00 C\n5.0 6.0 M\n(a\\011b\\012c\\015d) LBshow\n"},
        EpsCase{"byte_that_is_no_utf8",
                std::vector<float>{DRAW} + vertex(5, 6, 0, 0, 0, 1) + std::vector<float>{PT, 0},
                {"L\xe4nge"}, false, "0.00 0.00 1.00 C\n5.0 6.0 M\n(L\\344nge) LBshow\n"},
        EpsCase{"no_number_left_out",
                std::vector<float>{LINE} + vertex(NAN, 0, 0, 0, 0, 0) + vertex(1, 1, 0, 0, 0, 0) +
                    std::vector<float>{POINT} + vertex(1, 2, 0, INFINITY, 0, 0) +
                    std::vector<float>{POLY, 3} + vertex(0, 0, 0, 1, 0, 0) +
                    vertex(-NAN, 0, 0, 1, 0, 0) + vertex(0, 10, 0, 1, 0, 0) +
                    std::vector<float>{DRAW} + vertex(NAN, 6, 0, 0, 0, 1) +
                    std::vector<float>{PT, 0} + std::vector<float>{POINT} +
                    vertex(3, 4, 0, 0, 0, 0),
                {"t"}, false, "0.00 0.00 0.00 C\n3.0 4.0 PT\n"},
        EpsCase{"no_number_left_out_sorted",
                std::vector<float>{LINE} + vertex(NAN, 0, 0.5f, 0, 0, 0) +
                    vertex(1, 1, 0.5f, 0, 0, 0) + std::vector<float>{DRAW} +
                    vertex(NAN, 6, 0, 0, 0, 1) + std::vector<float>{PT, 0} +
                    std::vector<float>{POINT} + vertex(3, 4, NAN, 0, 0, 0) +
                    std::vector<float>{POINT} + vertex(3, 4, 0.5f, 0, 0, 0),
                {"t"}, true, "0.00 0.00 0.00 C\n3.0 4.0 PT\n"},
        EpsCase{"text_index_not_recorded",
                std::vector<float>{DRAW} + vertex(5, 6, 0, 0, 0, 1) + std::vector<float>{PT, 3},
                {"x"}, false, ""},
        EpsCase{"pass_through_at_start", std::vector<float>{PT, 0}, {"x"}, false, ""},
        EpsCase{"pass_through_marks_of_the_drawing",
                std::vector<float>{POINT} + vertex(3, 4, 0, 0, 0, 0) +
                    std::vector<float>{PT, 1e10f, PT, -1e10f, PT, NAN, PT, 0.5f, DRAW} +
                    vertex(5, 6, 0, 0, 0, 1) + std::vector<float>{PT, 0},
                {"x"}, false,
                "0.00 0.00 0.00 C\n3.0 4.0 PT\n0.00 0.00 1.00 C\n5.0 6.0 M\n(x) LBshow\n"},
        EpsCase{"smooth_polygon_fan",
                std::vector<float>{POLY, 3} + vertex(0, 0, 0, 1, 0, 0) + vertex(10, 0, 0, 0, 1, 0) +
                    vertex(0, 10, 0, 0, 0, 1),
                {}, false,
                "[0.0 10.0 0.0 0.0 0.0 10.0 ] [1.00 0.00 0.00 ] [0.00 1.00 0.00 ] "
                "[0.00 0.00 1.00 ] GT\n"},
        EpsCase{"sorted_far_first",
                std::vector<float>{POINT} + vertex(1, 1, 0.2f, 1, 0, 0) + std::vector<float>{POINT} +
                    vertex(2, 2, 0.9f, 0, 1, 0) + std::vector<float>{DRAW} +
                    vertex(3, 3, 0.5f, 0, 0, 1) + std::vector<float>{PT, 0},
                {"t"}, true,
                "0.00 1.00 0.00 C\n2.0 2.0 PT\n0.00 0.00 1.00 C\n3.0 3.0 M\n(t) LBshow\n"
                "1.00 0.00 0.00 C\n1.0 1.0 PT\n"},
        EpsCase{"unexpected_token_stops", std::vector<float>{POINT} + vertex(1, 1, 0, 1, 1, 1) +
                                              std::vector<float>{99, 0, 0},
                {}, false, "1.00 1.00 1.00 C\n1.0 1.0 PT\n"}));

// The parenthesis after the 130 letters needs two characters once escaped. The text has to end
// before that pair: a backslash left alone would escape the closing parenthesis and the PostScript
// string would run on.
TEST(GlepsText, LongTextIsCutBeforeAnEscapePair) {
  std::string text(130, 'x');
  text += "(yz";
  std::vector<float> buf =
      std::vector<float>{DRAW} + vertex(0, 0, 0, 0, 0, 0) + std::vector<float>{PT, 0};
  std::string out = primitives(buf, {text.c_str()}, false);
  // Both parentheses are part of the search, so exactly 130 letters match, and neither half of the
  // pair nor the "yz" may follow.
  EXPECT_NE(out.find("(" + std::string(130, 'x') + ") LBshow\n"), std::string::npos) << out;
}

// The numbers belong together: 400 pixels at 1.3086 points are 523.4, so the box runs from 36 to
// 559; 300 pixels are 392.6, so it runs from 413.1 to 805.7, written as 413 and 806.
TEST(GlepsPage, GeometryHeaderAndTrailer) {
  std::vector<float> buf = red_triangle;
  std::string all = written([&](FILE* f) {
    Put(400, 300, "pic", nullptr, f, 0, int(buf.size()), buf.data(), 0);
  });
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test.
  EXPECT_EQ(all.rfind("%!PS-Adobe-2.0 EPSF-2.0\n%%Title: pic\n", 0), 0u);
  EXPECT_NE(all.find("%%BoundingBox:    36   413   559   806\n"), std::string::npos);
  EXPECT_NE(all.find("%%Page: 1 1\ngsave\n36 413.1  translate 1.3086 1.3086 scale\n"),
            std::string::npos);
  EXPECT_NE(all.find("0 0 400 300 rectfill\n\nFontname F\n"), std::string::npos);
  EXPECT_NE(all.find("/Fontname  /Helvetica def\n"), std::string::npos);
  EXPECT_NE(all.find("/Encoding ISOLatin1Encoding def"), std::string::npos);
  EXPECT_NE(all.find("/LCshow {0 Fontscale 2 div neg   rmoveto show} bind def\n"),
            std::string::npos);
  size_t end = all.size();
  // The expected ending is 39 characters long, so nothing may follow the page count.
  EXPECT_EQ(all.substr(end - 39), "showpage\ngrestore\n%%Trailer\n%%Pages: 1\n");
}

// The header's title comment stays plain ASCII whatever the window's title.
TEST(GlepsPage, TitleCommentIsAscii) {
  std::vector<float> buf = red_triangle;
  std::string all = written([&](FILE* f) {
    Put(400, 300, "Gr\xc3\xb6\xc3\x9f" "e \xe2\x82\xac\xff", nullptr, f, 0, int(buf.size()),
        buf.data(), 0);
  });
  // A character outside ASCII gives one question mark, however many bytes it has: two bytes each
  // for the two letters in the first word, three for the Euro sign. The stray last byte, which is
  // no valid UTF-8, gives one of its own.
  EXPECT_EQ(all.rfind("%!PS-Adobe-2.0 EPSF-2.0\n%%Title: Gr??e ??\n", 0), 0u) << all.substr(0, 60);
}

TEST(GlepsPage, EmptyBufferWritesNothing) {
  float none = 0;
  // Size 0 with a valid pointer and size 5 with a null one both count as empty: not even a header
  // is written, and the null pointer must not be read.
  EXPECT_EQ(written([&](FILE* f) { Put(10, 10, "", nullptr, f, 1, 0, &none, 0); }), "");
  EXPECT_EQ(written([&](FILE* f) { Put(10, 10, "", nullptr, f, 1, 5, nullptr, 0); }), "");
}

TEST(GlepsPage, TightBoxFollowsTheVertices) {
  std::vector<float> buf = red_triangle;
  std::string all = written([&](FILE* f) {
    Put(400, 300, "", nullptr, f, 0, int(buf.size()), buf.data(), 1);
  });
  // (0..10) x (0..10) pixels at 1.3086 points each, from (36, 413.1).
  EXPECT_NE(all.find("%%BoundingBox:    36   413    49   426\n"), std::string::npos) << all;
  // The background shrinks with the box. Ten pixels are 13.1 points, which takes the corner from
  // 36 to 49 and from 413.1 to 426.
  EXPECT_NE(all.find("0 0 10 10 rectfill\n"), std::string::npos);
}

struct FormatCase {
  const char* name;
  // The format for coordinates; the colour format stays valid in each case, so this one alone
  // decides the outcome.
  const char* crd;
  bool taken;
};

void PrintTo(FormatCase const& c, std::ostream* os) { *os << c.name; }

class GlepsFormat : public testing::TestWithParam<FormatCase> {};

// Formats are printf formats given to the writer at run time: only one
// floating conversion that fits the 31-character limit is taken.
TEST_P(GlepsFormat, TakenOrRefused) {
  FormatCase const& c = GetParam();
  ErrorMsgIgnore("wincxx");
  std::string reports;
  struct Catch {
    std::string* out;
    // Reports are collected rather than compared at once, and one without a message adds nothing.
    void on(ErrorMsg& m) { *out += m.msg ? m.msg : ""; }
  } catcher{&reports};
  Slot1<Catch, ErrorMsg&> slot(&catcher, &Catch::on);
  sig_error.connect(slot);
  glepsSetOutputFormat(const_cast<char*>(c.crd), const_cast<char*>("%.2f "));
  std::vector<float> buf = std::vector<float>{POINT} + vertex(1, 2, 0, 0, 0, 0);
  // The writer keeps its formats between calls, so the output has to be produced before the next
  // line puts back the ones the exact texts above rely on.
  std::string out = primitives(buf, {}, false);
  glepsSetOutputFormat(const_cast<char*>("%.1f "), const_cast<char*>("%.2f "));
  ErrorMsgIgnore(nullptr);
  if (c.taken) {
    EXPECT_EQ(reports, "");
  } else {
    // A refused format must be reported and must also leave the output as it was: coordinates
    // still have one decimal.
    EXPECT_NE(reports.find("gleps: output format refused"), std::string::npos);
    EXPECT_EQ(out, "0.00 0.00 0.00 C\n1.0 2.0 PT\n");
  }
}

// The writer passes a single floating value, so "%s" would take it for a pointer, "%d" for an
// integer, and the second "%f" would have no argument. The long case has a proper conversion, but
// its trailing blanks carry the result past the limit.
INSTANTIATE_TEST_SUITE_P(Cases, GlepsFormat,
                         testing::Values(FormatCase{"precision", "%.3f ", true},
                                         FormatCase{"string_conversion", "%s ", false},
                                         FormatCase{"two_conversions", "%f %f ", false},
                                         FormatCase{"too_long",
                                                    "%.1f                                   ",
                                                    false},
                                         FormatCase{"int_conversion", "%d ", false}));

}  // namespace
