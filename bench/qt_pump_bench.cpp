// What the message pump costs on the Qt backend (offscreen): PeekMessage on
// an idle queue, as the generator calls it once per picture row, and a row
// of pixels drawn and then shown by the next PeekMessage.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QtGlobal>

#include "platform/gdi.h"
#include "platform/headless.h"
#include "platform/messages.h"
#include "platform/qt_backend.h"
#include "platform/window.h"

namespace {

using namespace plat;

void useHeadless() { headless::reset(); }

void useQt() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    headless::reset();
    static int argc = 1;
    static char name[] = "spiralux-qt-bench";
    static char* argv[] = {name, nullptr};
    qt::install(argc, argv);
}

LRESULT benchProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// A shown window with a client area of 340 x 250, all its paints done.
HWND shownWindow() {
    WNDCLASS wc;
    wc.lpfnWndProc = benchProc;
    wc.hbrBackground = GetStockBrush(WHITE_BRUSH);
    wc.lpszClassName = "PumpBench";
    RegisterClass(&wc);
    HWND hwnd = CreateWindow("PumpBench", "Pump", WS_OVERLAPPEDWINDOW, 10, 10, 340 + 2 * GetSystemMetrics(SM_CXFRAME),
                             250 + 2 * GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION), HWND{}, HMENU{},
                             HINSTANCE{}, nullptr);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    MSG msg;
    while (PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    return hwnd;
}

void idlePeek(benchmark::State& state) {
    MSG msg;
    for (auto _ : state) benchmark::DoNotOptimize(PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE));
}

void BM_PeekMessageIdle_Headless(benchmark::State& state) {
    useHeadless();
    shownWindow();
    idlePeek(state);
}
BENCHMARK(BM_PeekMessageIdle_Headless);

void BM_PeekMessageIdle_Qt(benchmark::State& state) {
    useQt();
    shownWindow();
    idlePeek(state);
}
BENCHMARK(BM_PeekMessageIdle_Qt);

// One picture row of SetPixel calls, then the pump that shows it.
void BM_PixelRowThenPeek_Qt(benchmark::State& state) {
    useQt();
    HWND hwnd = shownWindow();
    HDC dc = GetDC(hwnd);
    MSG msg;
    int row = 0;
    for (auto _ : state) {
        for (int x = 0; x < 340; ++x) SetPixel(dc, x, row, RGB(static_cast<BYTE>(x), static_cast<BYTE>(row), 90));
        benchmark::DoNotOptimize(PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE));
        row = (row + 1) % 250;
    }
    ReleaseDC(hwnd, dc);
    state.SetItemsProcessed(state.iterations() * 340);
}
BENCHMARK(BM_PixelRowThenPeek_Qt);

}  // namespace
