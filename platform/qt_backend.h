// The Qt 6 desktop backend: the model's windows, menus and dialogs shown as
// Qt widgets, and the user's input turned into the layer's messages.
#pragma once

#include "platform/types.h"

class QDialog;
class QMainWindow;
class QWidget;

namespace plat::qt {

// Creates the application object and installs the Qt backend.
void install(int& argc, char** argv);

// The widgets that show the model, for tests and tools that look at them;
// null when the window is not shown by the Qt backend.
QMainWindow* topLevelWidget(HWND hwnd);
// The widget that shows a top-level window's or a dialog's surface.
QWidget* surfaceWidget(HWND hwnd);
QDialog* dialogWidget(HWND hwnd);
QWidget* controlWidget(HWND control);
// The help window while it is open.
QWidget* helpWidget();

}  // namespace plat::qt
