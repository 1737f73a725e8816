#pragma once
// The browser build has no GL loader: WebGL 2 is OpenGL ES 3.0, whose functions emscripten links
// directly. The renderer's GLES path uses nothing beyond it.
#include <GLES3/gl3.h>
