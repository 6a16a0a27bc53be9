// The pieces the resource table is assembled from, one file each.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/resources.h"
#include "platform/window.h"

namespace spiralux::resources {

plat::MenuTemplate mainMenu();
std::vector<plat::AcceleratorTemplate> mandAccelTable();
std::map<plat::UINT, std::string> stringTable();
plat::ImageResource appIcon();
plat::ImageResource appCursor();

// The dialog templates, by menu; dialogTemplates() holds them all.
using DialogTemplates = std::map<std::string, plat::DialogTemplate>;
DialogTemplates optionsDialogs();
DialogTemplates coloursDialogs();
DialogTemplates filmDialogs();
DialogTemplates helpDialogs();
DialogTemplates dialogTemplates();

// One control of a template: class, text, number, position and size in dialog units, style.
inline plat::ControlTemplate control(const char* className, const char* text, int id, int x, int y, int cx, int cy,
                                     plat::DWORD style) {
    return plat::ControlTemplate{className, text, id, x, y, cx, cy, style};
}

// A modal dialog with a caption (8-point "MS Sans Serif"): position and size in dialog units.
inline plat::DialogTemplate modalDialog(const char* caption, int x, int y, int cx, int cy,
                                        std::vector<plat::ControlTemplate> controls) {
    plat::DialogTemplate t;
    t.caption = caption;
    t.x = x;
    t.y = y;
    t.cx = cx;
    t.cy = cy;
    t.style = plat::WS_POPUP | plat::WS_CAPTION | plat::DS_MODALFRAME;
    t.controls = std::move(controls);
    return t;
}

}  // namespace spiralux::resources
