// Processor flags and the loading of the program's own shared libraries.
#pragma once

#include "platform/types.h"

namespace plat {

constexpr DWORD WF_80x87 = 0x0400;

// WF_80x87 when the processor has a floating-point unit that the program may
// use; SPIRALUX_NO_COPROCESSOR=1 in the environment withholds it.
DWORD GetWinFlags();

// Loads a library of the program by its old name ("plexgn87.dll" opens
// libplexgn87.so): only from the program's library folder (libraryFolder()),
// never through a search path. A result below 32 is an error code (2: not
// found, 11: not a valid library).
HINSTANCE LoadLibrary(const char* name);
void* GetProcAddress(HINSTANCE library, const char* name);
void FreeLibrary(HINSTANCE library);

// The folder of the running executable, with a trailing slash.
const char* executableFolder();

// The folder of the program's own shared libraries, ../lib/spiralux/ from the
// executable's folder (in the build tree as when installed), with a trailing slash.
const char* libraryFolder();

}  // namespace plat

namespace plat {

// Starts the running executable itself with the rest of the line (after the
// program's name) as its one argument. Returns 32 or more on success, else an
// error code: 2 file not found, 5 access denied, 8 not enough memory.
UINT WinExec(const char* commandLine, int show);

constexpr UINT HELP_QUIT = 0x0002;
constexpr UINT HELP_INDEX = 0x0003;
// Shows the help document for the file name (HELP_INDEX) or closes it (HELP_QUIT).
BOOL WinHelp(HWND hwnd, const char* helpFile, UINT command, DWORD data);

}  // namespace plat
