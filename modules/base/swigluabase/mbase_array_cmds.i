// The command families <t>a<r><Verb> of the arrays. The argument named `a`
// is always an array that must not be empty (checked by typemap).

%define MB_COMMA , %enddef

// Families of every element type and rank: the rank-specific parts are the
// extents (EXT, UEXT unsigned) and the index lists (IDX declared, IDXN passed).
%define MB_ALL(t, T, TV, r, EXT, UEXT, IDX, IDXN)
Ptr<TArray##r<T> > t##a##r##Create(EXT);
Ptr<TArray##r<T> > t##a##r##Attach(EXT, T* mem, int shift);
Ptr<TArray##r<T> > t##a##r##Clone(Ptr<TArray##r<T> > const& a);
int t##a##r##Check(Ptr<TArray##r<T> > const& a);
bool t##a##r##Adjust(Ptr<TArray##r<T> > const& a, UEXT);
bool t##a##r##Extend(Ptr<TArray##r<T> > const& a, UEXT);
bool t##a##r##Insert(Ptr<TArray##r<T> > const& a, IDX, TV x);
%inline %{
int t##a##r##NAll(Ptr<TArray##r<T> > const& a) { return a->nall(); }
int t##a##r##Stride(Ptr<TArray##r<T> > const& a) { return a->acs.step; }
int t##a##r##N(Ptr<TArray##r<T> > const& a, int k) {
  if (k < 0 || k > 5) array_fail(true, "extent number %d outside 0..5", k);
  return a->n(k);
}
int t##a##r##NRow(Ptr<TArray##r<T> > const& a) { return a->nrow(); }
int t##a##r##NCol(Ptr<TArray##r<T> > const& a) { return a->ncol(); }
T t##a##r##Get(Ptr<TArray##r<T> > const& a, IDX) {
  int const idx[] = {IDXN};
  return mb_get(a.get(), r, idx);
}
void t##a##r##Set(Ptr<TArray##r<T> > const& a, IDX, TV x) {
  int const idx[] = {IDXN};
  mb_set(a.get(), r, idx, x);
}
%}
%enddef

// Views of ranks 2 to 5.
%define MB_VIEWS(t, T, r, EXT, R1)
Ptr<TArray##r<T> > t##a##r##Format(Ptr<TArray1<T> > const& a, EXT);
Ptr<TArray1<T> > t##a##r##All(Ptr<TArray##r<T> > const& a);
Ptr<TArray##R1<T> > t##a##r##Row(Ptr<TArray##r<T> > const& a, int i);
Ptr<TArray##R1<T> > t##a##r##Col(Ptr<TArray##r<T> > const& a, int j);
%enddef

%define MB_TYPE_CMDS(t, T, TV)
MB_ALL(t, T, TV, 1, int n1,
       unsigned long n1,
       int i1, i1)
MB_ALL(t, T, TV, 2, int n1 MB_COMMA int n2,
       unsigned long n1 MB_COMMA unsigned long n2,
       int i1 MB_COMMA int i2, i1 MB_COMMA i2)
MB_ALL(t, T, TV, 3, int n1 MB_COMMA int n2 MB_COMMA int n3,
       unsigned long n1 MB_COMMA unsigned long n2 MB_COMMA unsigned long n3,
       int i1 MB_COMMA int i2 MB_COMMA int i3, i1 MB_COMMA i2 MB_COMMA i3)
MB_ALL(t, T, TV, 4, int n1 MB_COMMA int n2 MB_COMMA int n3 MB_COMMA int n4,
       unsigned long n1 MB_COMMA unsigned long n2 MB_COMMA unsigned long n3 MB_COMMA unsigned long n4,
       int i1 MB_COMMA int i2 MB_COMMA int i3 MB_COMMA int i4, i1 MB_COMMA i2 MB_COMMA i3 MB_COMMA i4)
MB_ALL(t, T, TV, 5, int n1 MB_COMMA int n2 MB_COMMA int n3 MB_COMMA int n4 MB_COMMA int n5,
       unsigned long n1 MB_COMMA unsigned long n2 MB_COMMA unsigned long n3 MB_COMMA unsigned long n4 MB_COMMA unsigned long n5,
       int i1 MB_COMMA int i2 MB_COMMA int i3 MB_COMMA int i4 MB_COMMA int i5, i1 MB_COMMA i2 MB_COMMA i3 MB_COMMA i4 MB_COMMA i5)
MB_VIEWS(t, T, 2, int n1 MB_COMMA int n2, 1)
MB_VIEWS(t, T, 3, int n1 MB_COMMA int n2 MB_COMMA int n3, 2)
MB_VIEWS(t, T, 4, int n1 MB_COMMA int n2 MB_COMMA int n3 MB_COMMA int n4, 3)
MB_VIEWS(t, T, 5, int n1 MB_COMMA int n2 MB_COMMA int n3 MB_COMMA int n4 MB_COMMA int n5, 4)
%inline %{
void t##a1PrintRows(Ptr<TArray1<T> > const& a, int first, int last) { a->print_rows(first, last); }
void t##a2PrintRows(Ptr<TArray2<T> > const& a, int first, int last) { a->print_rows(first, last); }
void t##a1PrintAll(Ptr<TArray1<T> > const& a) { a->print_rows(1, a->nrow()); }
void t##a2PrintAll(Ptr<TArray2<T> > const& a) { a->print_rows(1, a->nrow()); }
%}
%enddef

// Files: XDR runs of every rank, text forms of ranks 1 and 2.
%define MB_XDR(t, T, r)
double t##a##r##XDump(Ptr<TArray##r<T> > const& a, FILE* f);
double t##a##r##XAppend(Ptr<TArray##r<T> > const& a, char const* fname);
void t##a##r##XLoad(Ptr<TArray##r<T> > const& a, FILE* f, double offset);
void t##a##r##XRestore(Ptr<TArray##r<T> > const& a, char const* fname, double offset);
%enddef

%define MB_FILES(t, T)
MB_XDR(t, T, 1)
MB_XDR(t, T, 2)
MB_XDR(t, T, 3)
MB_XDR(t, T, 4)
MB_XDR(t, T, 5)
void t##a1PrintBlock(Ptr<TArray1<T> > const& a, char const* name, int perline, int i1, int i2);
void t##a2PrintBlock(Ptr<TArray2<T> > const& a, char const* name, int perline, int i1, int i2, int j1, int j2);
double t##a1ADump(Ptr<TArray1<T> > const& a, FILE* f);
double t##a2ADump(Ptr<TArray2<T> > const& a, FILE* f);
void t##a1ADumpLDF(Ptr<TArray1<T> > const& a, FILE* f, char const* name);
void t##a2ADumpLDF(Ptr<TArray2<T> > const& a, FILE* f, char const* name);
void t##a1XDumpLDF(Ptr<TArray1<T> > const& a, FILE* f, char const* name);
void t##a2XDumpLDF(Ptr<TArray2<T> > const& a, FILE* f, char const* name);
%enddef

// A file must be open.
%typemap(check) FILE* f
%{ if (!$1) {
     lua_pushfstring(L, "%s: argument %d is no open file", "$symname", $argnum);
     SWIG_fail;
   } %}

// So must a file name.
%typemap(check) char const* fname
%{ if (!$1) {
     lua_pushfstring(L, "%s: argument %d is no file name", "$symname", $argnum);
     SWIG_fail;
   } %}

MB_TYPE_CMDS(d, double, double)
MB_TYPE_CMDS(i, int, int)
MB_TYPE_CMDS(z, double_complex, double_complex const&)
MB_FILES(d, double)
MB_FILES(i, int)

void aSet_print_test_raw(bool b);
void aSet_memacs_stop_on_error(bool b);
