// The number and section reader of the keyword text formats.
#include "gridgen/gridfile_tokens.h"

#include <sys/stat.h>

#include <cmath>
#include <cstring>

#include "stdcxx/error.h"
#include "stdsys/decimal.h"
#include "swigluagrid/mgrid_checks.h"

namespace {

// Compares each column with the ones before it and stops at the first match. A row 4 7 4 fails at
// j = 3, k = 1 with repeated set to 4; when the row passes, repeated is left untouched.
bool distinct(IArray2 const& a, int i, int& repeated) {
  for (int j = 2; j <= a.ncol(); ++j)
    for (int k = 1; k < j; ++k)
      if (a(i, j) == a(i, k)) {
        repeated = a(i, j);
        return false;
      }
  return true;
}

}  // namespace

// Builds the phrase that refusals use for a number. Without a section the item stands alone; with
// a section but no item, column 0 means the count. With both, column 0 means the region: section
// NODES, item "node", row 5 of 10 and "coordinate" 2 give "coordinate 2 of node 5 of 10 in section
// NODES".
std::string GFileField::text() const {
  if (!section) return item;
  std::string const in = std::string(" in section ") + section;
  if (!item) return column == 0 ? "the count of section " + std::string(section)
                                : column_name + (" " + std::to_string(column)) + " of section " + section;
  std::string const of = std::string(item) + " " + std::to_string(row) +
                         (rows > 0 ? " of " + std::to_string(rows) : std::string()) + in;
  if (column == 0) return "the region of " + of;
  return column_name + (" " + std::to_string(column)) + " of " + of;
}

// Takes over the open file, which the destructor closes. Only a regular file has a size worth
// comparing with, so a pipe leaves size_ as it was initialised.
GFileTokens::GFileTokens(FILE* f, char const* p) : file(f), tks(tksCreate(f)), path(p) {
  struct stat st;
  if (fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode)) size_ = st.st_size;
}

// The token stream goes first, while the file it was created on is still open.
GFileTokens::~GFileTokens() {
  tksDestroy(tks);
  fclose(file);
}

// A null token can mean a refused line as well as the end of the file. Callers ask here before
// they report an end, and true means the message is already out.
bool GFileTokens::refused_line() {
  if (!tks->refusal) return false;
  refuse(line(), std::string("the line ") + tks->refusal);
  return true;
}

bool GFileTokens::nothing_after(char const* end) {
  char const* t = tksGetToken(tks);
  if (t) return refuse(line(), std::string("text after '") + end + "': found " + decimal_quoted(t) +
                                   "; nothing but comments follows it");
  return !refused_line();
}

// Returns false in every case, so that a check can report and fail in one return statement. The
// text goes through "%s", so a percent sign quoted from the file is not taken as a format.
bool GFileTokens::refuse(int at, std::string const& text) {
  ErrorMsg("grid", true, "%s: line %d: %s", path.c_str(), at, text.c_str());
  return false;
}

// Null means the problem has been reported, so integer and real just return false without a second
// message.
char const* GFileTokens::take(GFileField const& what, char const* kind) {
  char const* t = tksGetToken(tks);
  if (t) return t;
  if (!refused_line()) refuse(line(), "the file ends where " + what.text() + " (" + kind + ") is due");
  return nullptr;
}

bool GFileTokens::integer(int& v, GFileField const& what) {
  char const* t = take(what, "an integer");
  if (!t) return false;
  std::errc const e = decimal_read(t, v);
  if (e == std::errc()) return true;
  return refuse(line(), decimal_refusal(t, e, true) + " (" + what.text() + ")");
}

bool GFileTokens::real(double& v, GFileField const& what) {
  char const* t = take(what, "a number");
  if (!t) return false;
  std::errc const e = decimal_read(t, v);
  if (e == std::errc()) return true;
  return refuse(line(), decimal_refusal(t, e, false) + " (" + what.text() + ")");
}

bool GFileTokens::count(int& n, char const* section) {
  if (!integer(n, GFileField{section, nullptr, 0, 0})) return false;
  // Noted before the sign test and kept after the section is read: later checks of the whole grid
  // use it to point back at the section.
  section_lines[section] = line();
  if (n >= 0) return true;
  return refuse(line(), std::string("section ") + section + " declares " + std::to_string(n) + " items");
}

// The numbers are dropped but must still be integers. The field is a copy whose column moves
// along, so a refusal names the entry that failed.
bool GFileTokens::skip(int n, GFileField what) {
  int v;
  for (int k = 1; k <= n; ++k, ++what.column)
    if (!integer(v, what)) return false;
  return true;
}

// Stops an absurd count before arrays are allocated for it. Each number needs at least a digit and
// a separator, hence the factor 2: 1000 rows of 4 numbers need 8000 bytes, and with 5000 left they
// are refused. The product is formed in long long because int could overflow. An unknown size
// passes.
bool GFileTokens::fits(long long n, int numbers, char const* section) {
  if (size_ < 0 || n <= 0) return true;
  // The token stream holds the current line ahead of what it handed out.
  long long const left = size_ - ftello(file) + (long long)tks->line->size();
  if (n * (long long)(numbers < 1 ? 1 : numbers) * 2 <= left) return true;
  return refuse(line(), std::string("section ") + section + " declares " + std::to_string(n) +
                            " items, more than the file holds");
}

bool GFileTokens::expect(const char* word, const char* what) {
  // Looked at first, so that the refusal can say what stands there; the
  // token stream then matches it and reports a mismatch on its channel.
  char const* t = tksGetToken(tks);
  std::string const found = t ? decimal_quoted(t) : "";
  double x;
  // A number here usually means the section before it has more values than its count says, which
  // the message then adds.
  bool const number = t && decimal_read(t, x) == std::errc();
  // Put back so that tksExpect sees the same token again.
  tks->pushed = const_cast<char*>(t);
  if (!t && refused_line()) return false;
  if (tksExpect(tks, word)) return true;
  std::string const expected = std::string("expect '") + (what ? what : word) + "'";
  if (found.empty() && line() == 0) {
    ErrorMsg("grid", true, "%s: %s: the file is empty", path.c_str(), expected.c_str());
    return false;
  }
  return refuse(line(), expected + ", found " + (found.empty() ? "the end of the file" : found) +
                            (number ? " (a number where a keyword is due: a section holds more than its count)" : ""));
}

// Each row holds m nodes, then a region if asked for, then skip ignored integers. Node numbers are
// not compared with the node count here, since the nodes may come later in the file;
// gfile_check_nodes does that afterwards.
bool gfile_read_items(GFileTokens& in, char const* section, int m, int skip, Ptr<IArray2>& nodes,
                      Ptr<IArray1>* regions) {
  int n;
  if (!in.count(n, section) || !in.fits(n, m + (regions ? 1 : 0) + skip, section)) return false;
  nodes = ia2Create(n, m);
  if (regions) *regions = ia1Create(n);
  std::vector<int>& lines = in.row_lines[section];
  // One entry more than the rows, so that lines[i] belongs to row i counted from 1.
  lines.assign(n + 1, 0);
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= m; ++j) {
      if (!in.integer((*nodes)(i, j), GFileField{section, "row", i, j, "node", n})) return false;
      // A row may spread over several lines; the one with its first node is kept.
      if (j == 1) lines[i] = in.line();
    }
    int repeated;
    if (!distinct(*nodes, i, repeated))
      return in.refuse(lines[i], "row " + std::to_string(i) + " of section " + section + " names node " +
                                     std::to_string(repeated) + " twice");
    if (regions) {
      int& r = (**regions)(i);
      if (!in.integer(r, GFileField{section, "row", i, 0, "entry", n})) return false;
      if (r < 0)
        return in.refuse(in.line(), "region " + std::to_string(r) + " of row " + std::to_string(i) +
                                        " in section " + section + " below 0");
    }
    // Column numbers go on after the nodes and the region: with m = 3 and a region, the first
    // ignored number is entry 5.
    if (!in.skip(skip, GFileField{section, "row", i, m + (regions ? 2 : 1), "entry", n})) return false;
  }
  return true;
}

bool gfile_read_coords(GFileTokens& in, char const* section, int n, int d, int skip,
                       Ptr<DArray2>& coord) {
  if (!in.fits(n, d + skip, section)) return false;
  coord = da2Create(n, d);
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= d; ++j) {
      double& x = (*coord)(i, j);
      if (!in.real(x, GFileField{section, "node", i, j, "coordinate", n})) return false;
      if (!std::isfinite(x))
        return in.refuse(in.line(), "coordinate " + std::to_string(j) + " of node " + std::to_string(i) +
                                        " in section " + section + " is not finite");
    }
    if (!in.skip(skip, GFileField{section, "node", i, d + 1, "entry", n})) return false;
  }
  return true;
}

bool gfile_read_nodes(GFileTokens& in, int d, Ptr<DArray2>& coord) {
  int n, file_d;
  if (!in.count(n, "NODES") || !in.integer(file_d, GFileField{nullptr, "the dimension of section NODES", 0, 0}))
    return false;
  // Also refuses NODES before any DIMENSION, when d is still 0.
  if (file_d != d || d == 0)
    return in.refuse(in.line(), "dimension error (DIMENSION " + std::to_string(d) + ") in section NODES");
  return gfile_read_coords(in, "NODES", n, d, 0, coord);
}

bool gfile_read_list(GFileTokens& in, char const* section, Ptr<IArray1>& list) {
  int n;
  if (!in.count(n, section) || !in.fits(n, 1, section)) return false;
  list = ia1Create(n);
  for (int i = 1; i <= n; ++i)
    if (!in.integer((*list)(i), GFileField{section, nullptr, 0, i, "entry"})) return false;
  return true;
}

bool gfile_check_nodes(GFileTokens& in, char const* section, Ptr<IArray2> const& items,
                       int nnodes) {
  std::vector<int> const& lines = in.row_lines[section];
  for (int i = 1; items && i <= items->nrow(); ++i)
    for (int j = 1; j <= items->ncol(); ++j) {
      int const k = (*items)(i, j);
      if (k >= 1 && k <= nnodes) continue;
      return in.refuse(i < (int)lines.size() ? lines[i] : 0,
                       "node " + std::to_string(k) + " in row " + std::to_string(i) + " of section " +
                           section + " outside 1.." + std::to_string(nnodes));
    }
  return true;
}

bool gfile_read_dimension(GFileTokens& in, char const* keyword, int lo, int hi, int& d) {
  int v;
  if (!in.integer(v, GFileField{nullptr, "the dimension", 0, 0})) return false;
  if (v < lo || v > hi)
    return in.refuse(in.line(), std::string(keyword) + " " + std::to_string(v) + " outside " +
                                    std::to_string(lo) + ".." + std::to_string(hi));
  // d is 0 until a dimension has been read. Repeating the same value is accepted; a different one
  // is refused, because sections already read were laid out for the first.
  if (d != 0 && v != d)
    return in.refuse(in.line(), std::string(keyword) + " " + std::to_string(v) + " after " + keyword +
                                    " " + std::to_string(d));
  d = v;
  return true;
}

bool gfile_need_dimension(GFileTokens& in, char const* section, char const* keyword, int d) {
  if (d != 0) return true;
  return in.refuse(in.line(), std::string("section ") + section + " before " + keyword);
}

bool gfile_not_empty(GFileTokens& in, char const* section, int n) {
  if (n > 0) return true;
  return in.refuse(in.section_lines[section], std::string("section ") + section +
                                                  " declares 0 items: a grid needs them");
}

// False means the token was put back for the caller to judge: the end of the file, the end keyword
// or a number. True means a section was named, and ok tells whether it was an empty one that can
// be passed over.
bool gfile_unused_section(GFileTokens& in, char const* end, bool& ok, char const* module, char const* why) {
  char const* t = tksGetToken(in.tks);
  double x;
  if (!t || std::strcmp(t, end) == 0 || decimal_read(t, x) == std::errc()) {
    in.tks->pushed = const_cast<char*>(t);
    return false;
  }
  std::string const section = t;
  int const at = in.line();
  int n;
  ok = in.count(n, section.c_str());
  if (!ok || n == 0) return true;
  ok = false;
  // refuse returns false, so this returns true with ok false: a section was found but could not be
  // taken.
  if (!why)
    return !in.refuse(at, std::string("expect '") + end + "', found " + decimal_quoted(section.c_str()) +
                              " (a section this reader does not take)");
  ErrorMsg(module, true, "%s: line %d: %s (section %s)", in.path.c_str(), at, why, section.c_str());
  return true;
}

void gfile_missing_section(GFileTokens& in, char const* section) {
  ErrorMsg("grid", true, "%s: no %s section", in.path.c_str(), section);
}

Ptr<Grid> gfile_usable(GFileTokens& in, Ptr<Grid> g, std::vector<GFileArraySection> const& sections) {
  std::string const why = grid_derived_refusal(g, in.path.c_str());
  if (why.empty()) return g;
  for (GFileArraySection const& a : sections)
    if (why.compare(0, std::strlen(a.array) + 1, std::string(a.array) + ":") == 0 &&
        in.section_lines.count(a.section)) {
      in.refuse(in.section_lines[a.section], why + " (section " + a.section + ")");
      return Ptr<Grid>();
    }
  ErrorMsg("grid", true, "%s: %s", in.path.c_str(), why.c_str());
  return Ptr<Grid>();
}

// Presence is checked before the row counts are read, and node numbers before the grid is built.
Ptr<Grid> GFileSimplices::grid(GFileTokens& in, int d, char const* nodes_section,
                               char const* cells_section, char const* faces_section) {
  if (!gfile_require(in, coord, nodes_section) || !gfile_require(in, cells, cells_section) ||
      !gfile_not_empty(in, nodes_section, coord->nrow()) ||
      !gfile_not_empty(in, cells_section, cells->nrow()))
    return Ptr<Grid>();
  int const n = coord->nrow();
  if (!gfile_check_nodes(in, cells_section, cells, n) ||
      !gfile_check_nodes(in, faces_section, bfaces, n))
    return Ptr<Grid>();
  // A file without boundary faces gets arrays of zero rows, with at least one column.
  if (!bfaces) {
    bfaces = ia2Create(0, d < 1 ? 1 : d);
    bregions = ia1Create(0);
  }
  // The input arrays are judged before gCreate builds from them; gfile_usable then judges the
  // finished grid.
  std::string const why = grid_create_refusal(coord, cells, regions, bfaces, bregions);
  if (!why.empty()) {
    ErrorMsg("grid", true, "%s: %s", in.path.c_str(), why.c_str());
    return Ptr<Grid>();
  }
  return gfile_usable(in, gCreate(coord, cells, regions, bfaces, bregions));
}
