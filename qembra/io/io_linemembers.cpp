// The line functions shared by every version (inputline.h) under the
// exchange structure's name, as its readers and outside callers use them.
#include "qembra/io/inputline.h"
#include "qembra/io/io_structure.h"

namespace QEMBRA_NS {

char *qembraio::readline(inputline &line, FILE *infile, int *linenumber) {
  return QEMBRA_NS::readline(line, infile, linenumber);
}

char *qembraio::readnumberline(inputline &line, FILE *infile, const char *infilename) {
  return QEMBRA_NS::readnumberline(line, infile, infilename);
}

char *qembraio::readline(char *string, FILE *infile, int *linenumber) {
  return QEMBRA_NS::readline(string, infile, linenumber);
}

char *qembraio::readnumberline(char *string, FILE *infile, const char *infilename) {
  return QEMBRA_NS::readnumberline(string, infile, infilename);
}

char *qembraio::findnextfield(char *string) { return QEMBRA_NS::findnextfield(string); }

char *qembraio::findnextnumber(char *string) { return QEMBRA_NS::findnextnumber(string); }

}  // namespace QEMBRA_NS
