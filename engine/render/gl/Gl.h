#pragma once
// OpenGL ES 3.0 natively and WebGL2 in the browser: the same header and the same calls.
#include <GLES3/gl3.h>
