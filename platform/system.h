// Processor flags and the loading of the program's own shared libraries.
#pragma once

#include "platform/types.h"

namespace plat {

constexpr DWORD WF_80x87 = 0x0400;

// WF_80x87 when the processor has a floating-point unit that the program may
// use; SPIRALUX_NO_COPROCESSOR=1 in the environment withholds it.
DWORD GetWinFlags();

// Loads a library of the program by its old name ("plexgn87.dll" opens
// libplexgn87.so): only from the folder of the running executable, never
// through a search path. A result below 32 is an error code (2: not found,
// 11: not a valid library).
HINSTANCE LoadLibrary(const char* name);
void* GetProcAddress(HINSTANCE library, const char* name);
void FreeLibrary(HINSTANCE library);

// The folder of the running executable, with a trailing slash.
const char* executableFolder();

}  // namespace plat
