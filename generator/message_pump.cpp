#include "generator/message_pump.h"

#include "generator/mand_main.h"
#include "platform/messages.h"

namespace spiralux::gen {

void pumpOneMessage(GeneratorState& st) {
    plat::MSG msg;
    if (!plat::PeekMessage(&msg, plat::HWND{}, 0, 0, plat::PM_REMOVE)) return;
    if (msg.message == plat::WM_COMMAND && msg.wParam == pauseCommand) st.drawState = statePaused;
    plat::TranslateMessage(&msg);
    plat::DispatchMessage(&msg);
}

}  // namespace spiralux::gen
