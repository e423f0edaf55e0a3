// Encapsulated PostScript from OpenGL feedback buffers (GL_3D_COLOR
// layout): page geometry, the prologue, one primitive at a time or all of
// them sorted far to near, and the pages of a first-generation window.
#pragma once

#include <cstdio>

#include "skorvat/glwindow.h"
#include "stdcxx/ptr.h"

// A box in window pixels: left, right, bottom, top.
struct BBox {
  double x0, x1, y0, y1;
};

extern double gleps_default_fontscale;

// One complete page of a feedback buffer holding size values; nothing at all
// is written when size is below 1 or buffer is null.
void Put(int w, int h, const char* title, char** texts, FILE* file, int sorted, int size,
         float* buffer, int tight);
// The same, where the text table holds ntexts entries; a pass-through value
// outside it writes nothing.
void PutN(int w, int h, const char* title, char** texts, int ntexts, FILE* file, int sorted,
          int size, float* buffer, int tight);
// pages 0 writes "%%Pages: atend"; a null box is the whole window.
void gleps_emit_file_header(int w, int h, const char* title, FILE* file, int pages, BBox* box);
void gleps_emit_page_header(int w, int h, FILE* file, int page, BBox* box);
// Writes one primitive; the next token, or null after an unexpected token.
float* PutPrimitive(char** texts, FILE* file, float* token);
void PutSortedFeedback(char** texts, FILE* file, int size, float* buffer, int count);
int compare(const void* a, const void* b);
// Coordinate and colour formats: each one floating conversion of at most 31
// characters; anything else is refused with a report and the old format kept.
void glepsSetOutputFormat(char* crd, char* col);
void scale_output(int w, int h, BBox* in, double* ox, double* oy, double* s, BBox* out);

// Pages of a first-generation window.
void glepsDumpSorted(Ptr<glWindow> w, FILE* file, int tight);
void glepsDumpUnSorted(Ptr<glWindow> w, FILE* file, int tight);
void glepsDump2(Ptr<glWindow> w, FILE* file, int sorted, int tight);
void glepsDump(Ptr<glWindow> w, FILE* file);
void glepsEmitHeader(Ptr<glWindow> w, FILE* file);
void glepsGrabEPSFrame(Ptr<glWindow> w, FILE* file, int page);
void glepsEmitTrailer(Ptr<glWindow> w, FILE* file, int pages);
