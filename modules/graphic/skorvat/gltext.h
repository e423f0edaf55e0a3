// GL text in the toolkit's own fonts: the text is drawn with the current
// toolkit font into an off-screen picture and put at the GL raster position
// as a bitmap, so that it reads as the toolkit's labels do.
#pragma once

// Draws text at the current raster position in the raster colour with the
// toolkit's current font and size (as gl_font sets them), baseline on the
// raster position, and moves the raster position by the text's width.
void glDrawText(const char* text);
// The measures of that text, in pixels.
double glTextWidth(const char* text);
int glTextHeight();
int glTextDescent();
