#pragma once
// The OpenGL ES 3.0 functions the window draws with. A desktop OpenGL 3.3 core context offers the
// same functions; only the shaders' first line differs (see GlProgram).

#include <GLES3/gl3.h>
