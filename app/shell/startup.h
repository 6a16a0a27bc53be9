// Start-up of the program and its message loop.
#pragma once

#include "app/core/picture_settings.h"
#include "platform/types.h"

namespace spiralux {

// Starts the program with the command line (empty, a settings line, or the
// name of a location file, which it opens) and
// runs it until it quits. Returns the exit code: 1 when start-up fails, else
// the quit message's code.
int WinMain(plat::HINSTANCE instance, plat::HINSTANCE previous, const char* commandLine, int show);

// Start-up up to the shown main window; false (exit code 1) when it fails.
// Batch use can give the settings instead of a command line; they are then
// taken as the defaults would be.
bool startProgram(plat::HINSTANCE instance, plat::HINSTANCE previous, const char* commandLine, int show,
                  const PictureSettings* preset = nullptr);
// The main message loop: accelerators, translation, dispatch; returns the quit code.
int messageLoop();

}  // namespace spiralux
