// The least data-file reader the array blocks need, for reading them back in
// tests: a create line and a Data line, "$", then the block's lines (line
// handler) or its XDR run (binary handler), then "$". Lines beginning with
// "#" are skipped; tokens are runs of characters other than " \t\r\n,;".
#ifndef ARRAY_TESTS_LDFMINI_H
#define ARRAY_TESTS_LDFMINI_H

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "array/arrayldf.h"
#include "array/arrayxdr.h"

class LdfMini {
 public:
  std::map<std::string, Ptr<Vector>> arrays;
  std::vector<int> handler_results;  // one per handed line or run
  int data_lines = 0;                // lines handed over in the last block

  // False when the file breaks the block format.
  bool read(std::string const& path) {
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return false;
    bool ok = true;
    char line[4096];
    std::string name;
    bool xdr = false;
    while (ok && fgets(line, sizeof line, f)) {
      if (line[0] == '#') continue;
      if (line[0] == '$') {
        if (name.empty()) continue;
        ok = xdr ? read_run(f, arrays[name]) : read_lines(f, arrays[name]);
        name.clear();
        continue;
      }
      if (std::strncmp(line, "Data{", 5) == 0) {
        char n[64];
        if (sscanf(line, "Data{%63[A-Za-z0-9_]", n) != 1 || !arrays.count(n)) ok = false;
        name = n;
        xdr = std::strstr(line, "encoding='xdr'") != nullptr;
        continue;
      }
      ok = create(line);
    }
    fclose(f);
    return ok;
  }

 private:
  bool create(char const* line) {
    char n[64], t;
    int r, n1 = 0, n2 = 0;
    int const got = sscanf(line, "%63[A-Za-z0-9_]=%ca%dCreate(%d,%d)", n, &t, &r, &n1, &n2);
    if (got < 4) return false;
    if (t == 'd' && r == 1) arrays[n] = Ptr<Vector>(da1Create(n1));
    else if (t == 'i' && r == 1) arrays[n] = Ptr<Vector>(ia1Create(n1));
    else if (t == 'd' && r == 2 && got == 5) arrays[n] = Ptr<Vector>(da2Create(n1, n2));
    else if (t == 'i' && r == 2 && got == 5) arrays[n] = Ptr<Vector>(ia2Create(n1, n2));
    else return false;
    return true;
  }

  bool read_run(FILE* f, Ptr<Vector> const& v) {
    int r = 1;
    if (auto a = ptr_dynamic_cast<TArray1<double>>(v)) r = tamXDRHandler(a, f, (xdrproc_t)xdr_double);
    if (auto a = ptr_dynamic_cast<TArray2<double>>(v)) r = tamXDRHandler(a, f, (xdrproc_t)xdr_double);
    if (auto a = ptr_dynamic_cast<TArray1<int>>(v)) r = tamXDRHandler(a, f, (xdrproc_t)xdr_int);
    if (auto a = ptr_dynamic_cast<TArray2<int>>(v)) r = tamXDRHandler(a, f, (xdrproc_t)xdr_int);
    handler_results.push_back(r);
    char end[8];
    return r == 0 && fgets(end, sizeof end, f) && end[0] == '$';  // the byte after a run is "$"
  }

  // The V form (the array grows) for an array without rows, else the F form;
  // chosen once, when the block begins.
  template <class A>
  static int hand(A* a, bool grow, int line, int ntok, char const** tok) {
    return grow ? tamLineHandlerV(a, line, ntok, tok) : tamLineHandlerF(a, line, ntok, tok);
  }

  bool read_lines(FILE* f, Ptr<Vector> const& v) {
    char line[4096];
    data_lines = 0;
    bool const grow = ptr_dynamic_cast<TArray<double>>(v) ? ptr_dynamic_cast<TArray<double>>(v)->nrow() == 0
                                                          : ptr_dynamic_cast<TArray<int>>(v)->nrow() == 0;
    while (fgets(line, sizeof line, f)) {
      if (line[0] == '$') return true;
      if (line[0] == '#') continue;
      std::vector<char const*> tok;
      for (char* t = std::strtok(line, " \t\r\n,;"); t; t = std::strtok(nullptr, " \t\r\n,;")) tok.push_back(t);
      if (tok.empty()) continue;
      ++data_lines;
      int const n = (int)tok.size();
      int r = 1;
      if (auto a = ptr_dynamic_cast<TArray1<double>>(v)) r = hand(a, grow, data_lines, n, tok.data());
      if (auto a = ptr_dynamic_cast<TArray2<double>>(v)) r = hand(a, grow, data_lines, n, tok.data());
      if (auto a = ptr_dynamic_cast<TArray1<int>>(v)) r = hand(a, grow, data_lines, n, tok.data());
      if (auto a = ptr_dynamic_cast<TArray2<int>>(v)) r = hand(a, grow, data_lines, n, tok.data());
      handler_results.push_back(r);
    }
    return false;  // the file ended inside the block
  }
};

#endif
