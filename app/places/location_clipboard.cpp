/*
 * Moves a location between the running program and the system clipboard as CF_TEXT. Copying turns
 * the program's state into text and hands a global memory block to the clipboard. Pasting takes
 * its own copy of the text, has it parsed, and passes the record to takeLocation only when it was
 * accepted. The clipboard is closed again before parsing or messages begin.
 */
#include "app/places/location_clipboard.h"

#include <cstring>
#include <optional>
#include <string>

#include "app/core/locked_block.h"
#include "app/core/messages.h"
#include "app/core/program_state.h"
#include "app/core/resource_ids.h"
#include "app/places/location.h"
#include "app/places/place.h"
#include "platform/clipboard.h"
#include "platform/memory.h"

namespace spiralux {

namespace {

// The clipboard's text, at most one byte past the longest location; none
// when the clipboard cannot be opened or holds no text.
std::optional<std::string> clipboardText(plat::HWND window) {
    if (!plat::OpenClipboard(window)) return std::nullopt;
    std::optional<std::string> text;
    if (plat::IsClipboardFormatAvailable(plat::CF_TEXT)) {
        const plat::HGLOBAL block = plat::GetClipboardData(plat::CF_TEXT);
        LockedBlock data(block);
        if (data) {
            // The extra byte lets an overlong text reach readLocation as 1048577 characters, to be
            // refused as too long, instead of being cut to a length that could pass. The search
            // for the terminator stays within this size, so a block without one is not read past
            // its end.
            const std::size_t size = std::min(plat::GlobalSize(block), maxLocationFileSize + 1);
            const auto* start = reinterpret_cast<const char*>(data.get());
            const void* end = std::memchr(start, '\0', size);
            text.emplace(start, end ? static_cast<const char*>(end) - start : size);
        }
    }
    // The handle belongs to the clipboard, so the text is copied and the lock released before
    // closing, and the block is not freed here.
    plat::CloseClipboard();
    return text;
}

}  // namespace

void copyLocationCommand(plat::HWND window) {
    const std::string text = writeLocation(locationOfProgram(program()));
    // SetClipboardData needs a movable block, and CF_TEXT needs the terminating null, hence the
    // extra byte.
    const plat::HGLOBAL block = plat::GlobalAlloc(plat::GMEM_MOVEABLE, text.size() + 1);
    if (plat::isNull(block)) {
        showWarning(loadMessage(strings::notEnoughMemory));
        return;
    }
    {
        // The inner scope ends the lock before the block is handed over.
        LockedBlock data(block);
        if (data) std::memcpy(data.get(), text.c_str(), text.size() + 1);
    }
    if (!plat::OpenClipboard(window)) {
        plat::GlobalFree(block);
        return;
    }
    plat::EmptyClipboard();
    // A successful call passes ownership to the system; only after a failure is the block still
    // ours to free.
    if (!plat::SetClipboardData(plat::CF_TEXT, block)) plat::GlobalFree(block);
    plat::CloseClipboard();
}

void pasteLocationCommand(plat::HWND window) {
    const std::optional<std::string> text = clipboardText(window);
    // Without text the default reading has fault None and no location, so the test below must look
    // at text as well.
    const LocationReading reading = text ? readLocation(*text) : LocationReading{};
    if (!text || reading.fault == LocationFault::NotALocation) {
        showWarning(loadMessage(strings::noLocationOnClipboard));
        return;
    }
    if (!reading.location) {
        showWarning(locationRefusalMessage(reading).c_str());
        return;
    }
    takeLocation(window, *reading.location);
}

}  // namespace spiralux
