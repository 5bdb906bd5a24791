// The Windows API for the platform's own files: <windows.h> without the macros that would rename functions
// of ours (FindWindow becomes FindWindowW).
#pragma once

#include <windows.h>

#undef FindWindow
