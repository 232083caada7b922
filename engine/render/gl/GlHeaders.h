#pragma once
// OpenGL ES 3.0 entry points; the same header serves desktop GLES and WebGL2 builds.
#include <GLES3/gl3.h>
