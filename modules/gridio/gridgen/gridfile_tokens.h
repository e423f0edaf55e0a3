// The section reader of the keyword text formats
// (PartitionedSimplexGrid, SimplexGrid, Medit): every number is the whole
// of its token read as a decimal by the shared reader (stdsys/decimal.h),
// whatever the locale, an integer where an integer is due; counts are
// checked against what the rest of the file can hold before anything is
// allocated; coordinates must be finite, node numbers must name nodes of
// the file, and no item names a node twice. A refusal is the fatal "grid"
// report "<path>: line <n>: <cause>".
#ifndef GRIDGEN_GRIDFILE_TOKENS_H
#define GRIDGEN_GRIDFILE_TOKENS_H

#include <map>
#include <string>
#include <vector>

#include "grid/grid.h"
#include "stdsys/tokenstream.h"

// What a number stands for, told only when it is refused: "<column_name>
// <column> of <item> <row> (of <rows>) in section <section>", "the region
// of ...", "<column_name> <column> of section <section>" without an item.
struct GFileField {
  char const* section;  // null: `item` alone names the number
  char const* item;     // "node", "row"; null: the section's count or list
  int row;
  int column;           // 0: the item's region
  char const* column_name = "entry";
  int rows = 0;         // the count the section declares; 0: not said
  std::string text() const;
};

// A token stream on a file opened for reading, released with its file.
class GFileTokens {
 public:
  GFileTokens(FILE* f, char const* path);
  ~GFileTokens();
  GFileTokens(GFileTokens const&) = delete;
  GFileTokens& operator=(GFileTokens const&) = delete;
  FILE* file;
  struct_tks* tks;
  std::string path;
  // The line each row of an item section begins on, by section.
  std::map<std::string, std::vector<int>> row_lines;
  // The line of each section's count.
  std::map<std::string, int> section_lines;

  // The line of the token taken last.
  int line() const { return tks->lineno; }
  // The fatal report "<path>: line <line>: <text>"; always false.
  bool refuse(int line, std::string const& text);
  // When the token stream ended on a line it refused (a zero byte), the
  // report naming it, and true.
  bool refused_line();
  // Nothing but comments after the closing keyword `end`: otherwise the
  // refusal "text after '<end>' ..." naming its line, and false.
  bool nothing_after(char const* end);

  // The next token as an int or a double; false after the refusal that
  // names what is missing, what stands there instead, or that it is out
  // of range.
  bool integer(int& v, GFileField const& what);
  bool real(double& v, GFileField const& what);
  // The count of a section: an integer, 0 or more.
  bool count(int& n, char const* section);
  // n integers the reader has no use for.
  bool skip(int n, GFileField what);

  // Whether n items of `numbers` numbers each can still follow: each
  // number takes at least two bytes (a digit and a separator). Otherwise
  // the refusal "section <section> declares <n> items, more than the file
  // holds" and false.
  bool fits(long long n, int numbers, char const* section);

  // The next token is `word`; otherwise the fatal report "expect '<what>'"
  // (`what` defaults to the word) with the token found and its line, or the
  // end of the file, and false.
  bool expect(const char* word, const char* what = nullptr);

 private:
  char const* take(GFileField const& what, char const* kind);
  long long size_ = -1;  // of a regular file; -1: unknown, not checked
};

// One section of items: a count, then that many rows of `m` node numbers,
// the region (when `regions` is given; 0 or more) and `skip` integers the
// reader ignores. No row names a node twice.
bool gfile_read_items(GFileTokens& in, char const* section, int m, int skip, Ptr<IArray2>& nodes,
                      Ptr<IArray1>* regions);
// A count, then that many rows of `d` finite coordinates and `skip`
// integers the reader ignores.
bool gfile_read_coords(GFileTokens& in, char const* section, int n, int d, int skip,
                       Ptr<DArray2>& coord);
// The "NODES" section of the SimplexGrid formats: a count, the dimension
// again (it must be the file's `d`), then the coordinates.
bool gfile_read_nodes(GFileTokens& in, int d, Ptr<DArray2>& coord);
// A count, then that many values.
bool gfile_read_list(GFileTokens& in, char const* section, Ptr<IArray1>& list);

// Every node number of `items` names one of the file's `nnodes` nodes;
// otherwise the refusal "node <k> in row <i> of section <section> outside
// 1..<nnodes>" at the row's line and false. Absent items pass.
bool gfile_check_nodes(GFileTokens& in, char const* section, Ptr<IArray2> const& items, int nnodes);

// The space dimension of a "DIMENSION" (or "Dimension") keyword: an
// integer in lo..hi, equal to one given before (`d` not 0).
bool gfile_read_dimension(GFileTokens& in, char const* keyword, int lo, int hi, int& d);
// A section whose rows depend on the dimension needs it first.
bool gfile_need_dimension(GFileTokens& in, char const* section, char const* keyword, int d);

// A section the reader takes nothing from, when the next token is a word
// other than the closing keyword `end` (a number, `end` and the end of the
// file are left where they are; false). The word's count follows: an empty
// section of any kind (count 0) is skipped; any other is refused naming the
// section and its line, "<path>: line <n>: <why> (section <word>)" from
// `module` when the reader names why, else "expect '<end>', found '<word>'
// (a section this reader does not take)"; `ok` false then.
bool gfile_unused_section(GFileTokens& in, char const* end, bool& ok, char const* module = nullptr,
                          char const* why = nullptr);

// The sections of a keyword format: `read` takes one section after the
// other until it meets none (or fails), then the keyword `end` must follow.
template <class Read>
bool gfile_read_sections(GFileTokens& in, Read read, const char* end) {
  bool ok = true;
  while (ok && read(ok)) {
  }
  return ok && in.expect(end) && in.nothing_after(end);
}

// A section the grid cannot do without: false after the fatal report
// "<path>: no <section> section" when it is absent.
void gfile_missing_section(GFileTokens& in, char const* section);
// A section of nodes or cells that declares none: false after the refusal
// "section <section> declares 0 items: a grid needs them".
bool gfile_not_empty(GFileTokens& in, char const* section, int n);
template <class A>
bool gfile_require(GFileTokens& in, Ptr<A> const& a, char const* section) {
  if (a) return true;
  gfile_missing_section(in, section);
  return false;
}

// The grid a reader built, refused naming the file when a command could not
// take it (zones that do not cover the cells, partitions past the zones);
// a refusal of one of the grid's arrays names the line of the section it
// was read from.
struct GFileArraySection {
  char const* array;  // as the grid's checks name it
  char const* section;
};
Ptr<Grid> gfile_usable(GFileTokens& in, Ptr<Grid> g, std::vector<GFileArraySection> const& sections = {});

// The sections of a simplex grid file without zones: nodes, cells with
// their regions, boundary faces with theirs.
struct GFileSimplices {
  Ptr<DArray2> coord;
  Ptr<IArray2> cells, bfaces;
  Ptr<IArray1> regions, bregions;
  // The grid of the sections read: nodes and cells are required, node
  // numbers must name nodes, and a file without boundary faces (as peers
  // write meshes of cells only) has an empty list of them. Empty after a
  // fatal report otherwise.
  Ptr<Grid> grid(GFileTokens& in, int d, char const* nodes_section, char const* cells_section,
                 char const* faces_section);
};

#endif
