// GL text output of the first-generation GL windows and their font choice.
#pragma once

void glPrintf(char* format, ...)
#ifdef __GNUC__
    __attribute__((format(printf, 1, 2)))
#endif
    ;
void glPrint(char* text);
// Keeps a font choice; nothing else.
void glFont(int id, int size);
int glGetFontId();
int glGetFontSize();
