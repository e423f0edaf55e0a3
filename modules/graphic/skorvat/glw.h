// The glw functions: the plain-function interface to first-generation GL
// windows (creation, draw callback, pictures, movies, EPS/PDF recording and
// the process-wide paused state). The feedback functions are in glwindow.h.
#pragma once

#include <cstdio>

#include "skorvat/GLWindow.h"
#include "skorvat/glwindow.h"
#include "stdcxx/ptr.h"

// A new shown GLWindow, owned by the pointer.
Ptr<glWindow> glwCreate(int x, int y, int w, int h, const char* title);
int glwValid(Ptr<glWindow> w);
void glwData(Ptr<glWindow> w, GLWindow::DrawFunc func, void* data);
void glwRefresh(Ptr<glWindow> w);

void glwDumpPPM(Ptr<glWindow> w, FILE* f);
void glwStartMPEGRecording(Ptr<glWindow> w, char* base, char* options);
void glwDumpMPEG(Ptr<glWindow> w);
void glwStopMPEGRecording(Ptr<glWindow> w);

int glwInteractive();
void glwToggleInteractive();
void glwInteract(int block);

// Records a page every n+1-th swap (every swap for n < 0) into an EPS file,
// or, for a path ending in ".pdf", through "ps2pdf - <path>" into a PDF
// file. A recording that runs is stopped first. When the file or the
// converter cannot be opened: "unable to open eps/pdf file", nothing runs.
void glwStartEPSRecording(Ptr<glWindow> w, char* path, int n);
// After each buffer swap: a page when one is due. A page that cannot be
// written ends the recording with a message and removes its file.
void glwDumpOnSwap(Ptr<glWindow> w);
// Trailer, file or pipe closed (converter waited for), "%d eps frames
// recorded" or "%d pdf frames recorded" on standard output.
void glwStopEPSRecording(Ptr<glWindow> w);
