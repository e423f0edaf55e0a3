// The one number reader of the generator's text formats: a value is one
// whole field, read in decimal whatever the locale, and a field that is no
// such number refuses the file naming its line.
#include "qembra/qembra_ns.h"
// One guard per version: 1.4.1's readers read their fields with these too.
#if QEMBRA_VERSION == 141 && !defined(QEMBRA141_IO_LINEFIELDS_H) || \
    QEMBRA_VERSION == 142 && !defined(QEMBRA142_IO_LINEFIELDS_H) || \
    QEMBRA_VERSION == 143 && !defined(QEMBRA143_IO_LINEFIELDS_H)
#if QEMBRA_VERSION == 141
#define QEMBRA141_IO_LINEFIELDS_H
#elif QEMBRA_VERSION == 142
#define QEMBRA142_IO_LINEFIELDS_H
#else
#define QEMBRA143_IO_LINEFIELDS_H
#endif

#include "qembra/io/inputline.h"

namespace QEMBRA_NS {
namespace ioutil {

// Where a value field ends: a blank, a tab, the line's end, a comment's
// "#", and, in the formats whose fields commas may separate, "," and ";".
bool isvalueend(char c, bool commas);

// The field at p as a decimal integer (an optional sign and digits) or as a
// finite real in decimal or exponent notation, and nothing else up to the
// field's end: "010" is ten; "0x10", "2x", "1.5abc", "4.9" for an integer,
// "nan" and "inf" are no values. False for anything else (*v untouched).
bool scaninteger(const char *p, bool commas, long long *v);
bool scanreal(const char *p, bool commas, double *v);

// The value fields of the line last read into an inputline, one after the
// other. Fields are separated by blanks, tabs and commas (";" too); a "#"
// ends the values. A field that is no number of the kind asked for prints
// "Error:  Invalid number "<text>" on line <n> in file <name>." and throws
// 1, as does a line that writes decimal commas ("1,5 2,5": a comma joining
// two digits on a line whose values blanks also separate).
class linefields {
public:
  // From p, a position in the line (the first value as readnumberline
  // finds it); words before p were passed over by the line reader.
  linefields(inputline &line, char *p);
  // The line holds a further value field.
  bool more() const { return *p_ != '\0'; }
  // The next field; false (nothing consumed) at the end of the line.
  bool integer(int *v);
  bool real(double *v);
  // Steps over the next field when it is the one character c alone (a
  // bracket that closes a list of values).
  void mark(char c);
  // A further field is refused: "Error:  Unexpected value "<text>" on line
  // <n> in file <name>; the line holds <what> only." and throw 1.
  void end(const char *what);
  // The line number and file name the messages give.
  int linenumber() const { return line_.number(); }
  const char *filename() const { return line_.name(); }
  // Continues on the next number line of the file (a list of indices that
  // runs over several lines); the end of the file is the usual error.
  void nextline(FILE *infile);

private:
  [[noreturn]] void invalid() const;
  void skipseparators();
  void checkdecimalcomma() const;

  inputline &line_;
  char *p_;
};

// Up to n integers of a header line from p; values the line does not hold
// keep what the caller put in as defaults, a further one is refused
// (`what` names those the line holds).
void readheaderfields(inputline &line, char *p, int *values, int n,
                      const char *what);

// The four numbers of a point-list header at p: count, dimension,
// attributes, markers (defaults 3, 0, 0 for the optional ones). Every
// version's exchange structure names these fields alike.
template <class IO>
void readpointheader(IO &io, inputline &line, char *p, int *markers) {
  int header[4] = {0, 3, 0, 0};
  readheaderfields(line, p, header, 4,
                   "the number of points, the dimension, the number of "
                   "attributes and the marker flag");
  io.numberofpoints = header[0];
  io.mesh_dim = header[1];
  io.numberofpointattributes = header[2];
  *markers = header[3];
}

// After the last item a file declares: false after "Error:  Unexpected
// data on line <n> in file <name>; the file declares fewer items." when a
// line that holds more than blanks and a comment follows. A count smaller
// than the data would otherwise drop the rest or misread it.
bool refusetrailingvalues(inputline &line, FILE *infile, const char *filename);
// The same after the regions of a .poly or .smesh file, where one line of
// three numbers (a point some writers add, such as a shape's centre) is
// passed over; a region or facet that the counts leave out is refused.
bool refusetrailingplc(inputline &line, FILE *infile, const char *filename);

}  // namespace ioutil
}  // namespace QEMBRA_NS

#endif
