// Files for the array tests' scripts: the binding's FILE* values.
%module mbasetest
%{
#include <stdio.h>
%}
FILE* fopen(char const* path, char const* mode);
int fclose(FILE* f);
