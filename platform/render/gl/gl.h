#pragma once
// The one include of the OpenGL ES 3.0 API (WebGL 2 on the web). Only the renderer's and the
// desktop backend's .cpp files include this header; nothing here uses calls outside ES 3.0.
#include <GLES3/gl3.h>
