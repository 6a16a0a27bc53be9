// A small program on the Qt backend: a window with a menu bar and a picture
// drawn through the layer, and a dialog with the usual controls.
// `qt_demo --seconds N` closes itself after N seconds; `--dialog` opens the
// dialog at once.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/dialogs.h"
#include "platform/gdi.h"
#include "platform/menu.h"
#include "platform/messages.h"
#include "platform/qt_backend.h"
#include "platform/resources.h"
#include "platform/window.h"

using namespace plat;

namespace {

constexpr UINT cmdExit = 1, cmdStripes = 2, cmdLocked = 3, cmdAbout = 4, cmdSettings = 5;
constexpr int idDepth = 101, idDepthBar = 102, idSmooth = 103, idPlace = 104, idList = 105;
constexpr UINT closeTimer = 1;
constexpr int pictureWidth = 360, pictureHeight = 240;

bool stripes = false;
// One block holds all three parts: 40 bytes of header, 1024 bytes of colour table (256 entries of
// 4) and then the rows. demoProc passes pointers into it when painting, so it must be filled
// before the window first paints.
std::vector<std::uint8_t> dib;  // header, colour table, bits

// An 8-bit picture of the Mandelbrot set, its colour table by the scheme.
void buildPicture() {
    // A row of a DIB takes a multiple of four bytes. The width of 360 needs no padding; 361 would
    // give 364.
    const int stride = (pictureWidth + 3) / 4 * 4;
    // Here that is 40 + 1024 + 360 * 240 = 87464 bytes. Assigning clears what an earlier build
    // left, so the function can run again after each change of scheme.
    dib.assign(40 + 1024 + static_cast<std::size_t>(stride) * pictureHeight, 0);
    BITMAPINFOHEADER header{};
    header.biSize = 40;
    header.biWidth = pictureWidth;
    // A positive height means that the rows are stored from the bottom up: row 0 of the bits is
    // the lowest line on the screen.
    header.biHeight = pictureHeight;
    header.biPlanes = 1;
    header.biBitCount = 8;
    header.biSizeImage = static_cast<DWORD>(stride * pictureHeight);
    std::memcpy(dib.data(), &header, sizeof header);
    for (int k = 0; k < 256; ++k) {
        // An entry is blue, green, red and a reserved byte that stays 0. With stripes on, blue
        // jumps between 0 for even and 255 for odd entries, while green and red keep their waves.
        std::uint8_t* quad = dib.data() + 40 + 4 * k;
        const double t = k / 63.0;
        quad[0] = static_cast<std::uint8_t>(stripes ? (k % 2) * 255 : 255 * (0.5 + 0.5 * std::sin(t * 3.0)));
        quad[1] = static_cast<std::uint8_t>(255 * (0.5 + 0.5 * std::sin(t * 5.0 + 1.0)));
        quad[2] = static_cast<std::uint8_t>(255 * (0.5 + 0.5 * std::sin(t * 7.0 + 2.0)));
    }
    // Entry 255 was given a colour by the loop above, so black has to be set after it.
    std::uint8_t* quad = dib.data() + 40 + 4 * 255;  // inside the set
    quad[0] = quad[1] = quad[2] = 0;
    std::uint8_t* bits = dib.data() + 40 + 1024;
    for (int y = 0; y < pictureHeight; ++y) {
        for (int x = 0; x < pictureWidth; ++x) {
            // The columns run from -2.3 to just below 0.9 and the rows from -1.1 to just below
            // 1.1.
            const double cr = -2.3 + 3.2 * x / pictureWidth;
            const double ci = -1.1 + 2.2 * y / pictureHeight;
            double zr = 0, zi = 0;
            int n = 0;
            // Stopping at 254 keeps index 255 free for points that have not escaped by then. At
            // the left edge cr is -2.3, whose square 5.29 is already over 4 after one step, so n
            // is 1 there.
            while (n < 254 && zr * zr + zi * zi < 4.0) {
                // The new real part waits in t because the next line still needs the old zr.
                const double t = zr * zr - zi * zi + cr;
                zi = 2 * zr * zi + ci;
                zr = t;
                ++n;
            }
            bits[static_cast<std::size_t>(y) * stride + x] = static_cast<std::uint8_t>(n >= 254 ? 255 : n);
        }
    }
}

DialogTemplate settingsDialog() {
    DialogTemplate t;
    t.caption = "Picture settings";
    t.cx = 200;
    t.cy = 112;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    // Positions and sizes are in dialog units, not pixels; the style bits choose the kind of
    // button, static or scroll bar within a class.
    auto add = [&](const char* cls, const char* text, int id, int x, int y, int cx, int cy, DWORD style) {
        t.controls.push_back(ControlTemplate{cls, text, id, x, y, cx, cy, style});
    };
    add(BUTTON, "Detail", 110, 4, 4, 112, 48, BS_GROUPBOX);
    add(STATIC, "&Depth:", 111, 10, 18, 30, 8, SS_LEFT);
    add(EDIT, "", idDepth, 42, 16, 30, 12, ES_LEFT | WS_BORDER | WS_TABSTOP);
    add(SCROLLBAR, "", idDepthBar, 74, 14, 10, 16, SBS_VERT | WS_TABSTOP);
    add(BUTTON, "&Smooth edges", idSmooth, 10, 36, 80, 10, BS_AUTOCHECKBOX | WS_TABSTOP);
    add(STATIC, "Places", 112, 124, 4, 60, 8, SS_LEFT);
    add(LISTBOX, "", idList, 124, 14, 70, 38, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP);
    add(BUTTON, "&Whole set", idPlace, 10, 58, 60, 10, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP);
    add(BUTTON, "S&eahorse valley", idPlace + 10, 74, 58, 80, 10, BS_AUTORADIOBUTTON);
    add(SCROLLBAR, "", 113, 10, 74, 184, 10, SBS_HORZ | WS_TABSTOP);
    add(STATIC, "", 114, 4, 54, 192, 34, SS_BLACKFRAME);
    add(BUTTON, "OK", IDOK, 46, 94, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP);
    add(BUTTON, "Cancel", IDCANCEL, 104, 94, 50, 14, BS_PUSHBUTTON | WS_TABSTOP);
    return t;
}

BOOL settingsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG: {
            // SWP_NOSIZE makes the two zeros count for nothing: the dialog is moved and keeps its
            // size.
            SetWindowPos(dialog, HWND{}, 520, 140, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            SetDlgItemInt(dialog, idDepth, 250, FALSE);
            // The range is set before the position, because a position is held within the range in
            // force.
            SetScrollRange(GetDlgItem(dialog, idDepthBar), SB_CTL, 50, 999, FALSE);
            SetScrollPos(GetDlgItem(dialog, idDepthBar), SB_CTL, 250, FALSE);
            SetScrollRange(GetDlgItem(dialog, 113), SB_CTL, 0, 100, FALSE);
            SetScrollPos(GetDlgItem(dialog, 113), SB_CTL, 40, FALSE);
            for (const char* place : {"Elephants", "Seahorses", "Spirals", "Tendrils"})
                SendDlgItemMessage(dialog, idList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(place));
            // The index counts from 0 and the list is not sorted, so 2 selects "Spirals".
            SendDlgItemMessage(dialog, idList, LB_SETCURSEL, 2, 0);
            CheckDlgButton(dialog, idSmooth, BST_CHECKED);
            CheckRadioButton(dialog, idPlace, idPlace + 10, idPlace);
            return TRUE;
        }
        case WM_COMMAND:
            // wParam carries just the control's id here, so it can be compared whole. The id
            // becomes the result of DialogBox.
            if (wParam == IDOK || wParam == IDCANCEL) EndDialog(dialog, static_cast<int>(wParam));
            return TRUE;
        default:
            return FALSE;
    }
}

LRESULT demoProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            // BeginPaint and EndPaint must stay a pair around the drawing: they mark the area as
            // painted, and without them WM_PAINT would keep coming.
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            SetDIBitsToDevice(dc, 0, 0, pictureWidth, pictureHeight, 0, 0, 0, pictureHeight, dib.data() + 40 + 1024,
                              dib.data(), DIB_RGB_COLORS);
            EndPaint(hwnd, &ps);
            return 0;
        }
        // The marks are set each time a menu is about to open, so the commands that change the
        // state need not touch the menu.
        case WM_INITMENU:
            CheckMenuItem(GetMenu(hwnd), cmdStripes, MF_BYCOMMAND | (stripes ? MF_CHECKED : MF_UNCHECKED));
            EnableMenuItem(GetMenu(hwnd), cmdLocked, MF_BYCOMMAND | MF_GRAYED);
            return 0;
        case WM_COMMAND:
            switch (wParam) {
                case cmdExit:
                    DestroyWindow(hwnd);
                    break;
                case cmdStripes:
                    stripes = !stripes;
                    // The picture is rebuilt before the window is invalidated, since painting
                    // reads dib. The background need not be erased, as the picture covers its own
                    // area in full.
                    buildPicture();
                    InvalidateRect(hwnd, nullptr, FALSE);
                    break;
                case cmdSettings:
                    DialogBox(HINSTANCE{}, "SETTINGS", hwnd, settingsProc);
                    break;
                case cmdAbout:
                    MessageBox(hwnd, "A window of the layer, shown by Qt.", "About", MB_OK | MB_ICONINFORMATION);
                    break;
                default:
                    break;
            }
            return 0;
        case WM_TIMER:
            // The timer takes the same way out as Exit: destroying the window brings WM_DESTROY,
            // which posts the quit message that ends the loop in main.
            if (wParam == closeTimer) DestroyWindow(hwnd);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace

int main(int argc, char** argv) {
    int seconds = 0;
    bool openDialog = false;
    for (int i = 1; i < argc; ++i) {
        // Without a number after it the option is passed over, and text that is no number gives 0;
        // either way no timer is set.
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) seconds = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--dialog") == 0) openDialog = true;
    }
    // The toolkit is shown the program name alone and so does not see the demo's own options.
    int toolkitArgc = 1;
    qt::install(toolkitArgc, argv);

    ResourceTable resources;
    auto item = [](const char* text, UINT id) { return MenuItemTemplate{text, id, false, {}}; };
    auto popup = [](const char* text, std::vector<MenuItemTemplate> items) {
        return MenuItemTemplate{text, 0, false, std::move(items)};
    };
    resources.menus["DemoMenu"] = MenuTemplate{{
        popup("&File", {item("E&xit\tALT+F4", cmdExit)}),
        popup("&Picture", {item("&Stripes", cmdStripes), item("S&ettings...", cmdSettings),
                           MenuItemTemplate{"", 0, true, {}}, item("&Locked", cmdLocked)}),
        popup("&Help", {item("&About", cmdAbout)}),
    }};
    resources.dialogs["SETTINGS"] = settingsDialog();
    // The menu and the dialog are looked up by name later, so the table is registered before the
    // window class and the window that use it.
    registerResources(resources);
    buildPicture();

    WNDCLASS wc;
    wc.lpfnWndProc = demoProc;
    wc.hbrBackground = GetStockBrush(WHITE_BRUSH);
    wc.lpszMenuName = "DemoMenu";
    wc.lpszClassName = "QtDemo";
    if (!RegisterClass(&wc)) return 1;
    // The window's outer size is the picture plus a frame on both sides, a caption and one menu
    // line, which leaves a client area as large as the picture.
    const int width = pictureWidth + 2 * GetSystemMetrics(SM_CXFRAME);
    const int height =
        pictureHeight + 2 * GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYMENU);
    HWND hwnd = CreateWindow("QtDemo", "Qt backend demo", WS_OVERLAPPEDWINDOW, 120, 100, width, height, HWND{}, HMENU{},
                             HINSTANCE{}, nullptr);
    if (isNull(hwnd)) return 1;
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
    if (seconds > 0) SetTimer(hwnd, closeTimer, static_cast<UINT>(seconds) * 1000, nullptr);
    // The command is posted, not sent, so the modal dialog opens from the message loop, by the
    // same path as the menu item.
    if (openDialog) PostMessage(hwnd, WM_COMMAND, cmdSettings, 0);

    MSG msg;
    while (GetMessage(&msg, HWND{}, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    // On the quit message wParam is the value given to PostQuitMessage, here 0.
    return static_cast<int>(msg.wParam);
}
