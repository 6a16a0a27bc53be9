/*
 * Takes at most one waiting message per finished row, on the scan's own thread, and turns a pause
 * command into a draw state that mustStop finds before the next row.
 */
#include "generator/message_pump.h"

#include "generator/draw_progress.h"

#include "platform/messages.h"
#include "protocol/generator_protocol.h"

namespace spiralux::gen {

void pumpOneMessage(GeneratorState& st) {
    plat::MSG msg;
    if (!plat::PeekMessage(&msg, plat::HWND{}, 0, 0, plat::PM_REMOVE)) return;
    if (msg.message == plat::WM_COMMAND && msg.wParam == pauseDrawingCommand) st.drawState = Paused;
    plat::TranslateMessage(&msg);
    plat::DispatchMessage(&msg);
}

void pumpAfterRow(GeneratorState& st) {
    progressCount().rowDone();
    pumpOneMessage(st);
}

}  // namespace spiralux::gen
