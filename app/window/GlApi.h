#pragma once
// OpenGL 3.3 core entry points. Linux's libGL exports every core function, so
// no loader is needed for our own calls (ImGui's backend brings its own).
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
