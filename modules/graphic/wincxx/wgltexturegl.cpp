// A texture's GL side: the upload of its image (created once, with the
// context current), binding, deletion and the textured quad.
#include <GL/gl.h>
#include <GL/glu.h>

#include "stdcxx/error.h"
#include "wincxx/wgltexture.h"

namespace {

void report_gl_error(const char* label) {
  GLenum err = glGetError();
  if (err != GL_NO_ERROR)
    ErrorMsg("wincxx", false, "%s: %s", label, (const char*)gluErrorString(err));
}

// The GL pixel format of an image of 8-bit channels, or 0 for pixels that
// no format describes. Grey and grey with alpha go up as luminance, so no
// format reads more bytes per pixel than the image holds.
GLenum pixel_format(wImg const& img) {
  if (!img.type || img.type->bytes_per_channel != 1 || !img.data || img.width <= 0 ||
      img.height <= 0)
    return 0;
  switch (img.pix_bytes()) {
    case 1: return GL_LUMINANCE;
    case 2: return GL_LUMINANCE_ALPHA;
    case 3: return GL_RGB;
    case 4: return GL_RGBA;
    default: return 0;
  }
}

void vertex(wGlVector3 const& p, double s, double t) {
  glTexCoord2d(s, t);
  glVertex3d(p.x, p.y, p.z);
}

}  // namespace

wGlTexture::~wGlTexture() {
  gl_free_tex();
}

void wGlTexture::gl_init_tex_2d(bool mipmaps, unsigned int wrap_s, unsigned int wrap_t) {
  if (created)
    return;
  GLenum format = image ? pixel_format(*image) : 0;
  if (!format) {
    ErrorMsg("wincxx", false, "texture image with %d bytes per pixel not supported",
             image ? image->pix_bytes() : 0);
    created = true;
    return;
  }
  // An error left by earlier drawing is not the upload's: only errors of
  // the upload itself are reported under its label.
  for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
  }
  glGenTextures(1, &tex_name);
  glBindTexture(GL_TEXTURE_2D, tex_name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap_s);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap_t);
  // Rows are packed without padding: an RGB row of odd width is not a
  // multiple of GL's default 4-byte row alignment.
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  if (mipmaps)
    gluBuild2DMipmaps(GL_TEXTURE_2D, format, image->width, image->height, format,
                      GL_UNSIGNED_BYTE, image->data);
  else
    glTexImage2D(GL_TEXTURE_2D, 0, format, image->width, image->height, 0, format,
                 GL_UNSIGNED_BYTE, image->data);
  glPopClientAttrib();
  report_gl_error("gluBuild2DMipmaps()");
  glBindTexture(GL_TEXTURE_2D, 0);
  created = true;
}

void wGlTexture::gl_bind_tex() {
  report_gl_error("6");
  glBindTexture(GL_TEXTURE_2D, tex_name);
}

// Without a GL object nothing is asked of GL, so a texture that was never
// drawn can be destroyed without a context.
void wGlTexture::gl_free_tex() {
  bool had_name = created && tex_name != 0;
  if (had_name) {
    glDeleteTextures(1, &tex_name);
    tex_name = 0;
  }
  created = false;
  if (had_name)
    report_gl_error("5");
}

void wGlTexture::gl_draw_quad_tex_2d() {
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, tex_name);
  glBegin(GL_QUADS);
  vertex(p4, 0, 0);
  vertex(p3, 1, 0);
  vertex(p2, 1, 1);
  vertex(p1, 0, 1);
  glEnd();
  glBindTexture(GL_TEXTURE_2D, 0);
  glDisable(GL_TEXTURE_2D);
}
