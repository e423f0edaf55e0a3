// What the generator's file readers print: they say why they refuse a file
// on standard output only, so the wrapper keeps that text to hand it on as
// the reason of its own report.
#ifndef GRIDGEN_QEMBRA_QEMBRAPRINTED_H
#define GRIDGEN_QEMBRA_QEMBRAPRINTED_H

#include <cstdio>
#include <string>

// While one lives, standard output is collected instead of written; text()
// ends the collection. `echo`: the collected text is still written to the
// real standard output when the collection ends.
class QembraPrinted {
 public:
  explicit QembraPrinted(bool echo);
  ~QembraPrinted();
  QembraPrinted(QembraPrinted const&) = delete;
  QembraPrinted& operator=(QembraPrinted const&) = delete;
  // Everything printed since the start; ends the collection.
  std::string const& text();
  // The last line that names an error, else the last line printed.
  std::string reason();

 private:
  void end();
  FILE* saved_ = nullptr;
  char* buf_ = nullptr;
  size_t len_ = 0;
  bool echo_;
  std::string text_;
};

#endif
