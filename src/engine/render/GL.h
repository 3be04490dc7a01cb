#pragma once

// The one road to the GL headers. Include it from .cpp files only.

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
