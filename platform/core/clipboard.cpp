// The clipboard: a DIB block and a palette, kept in the backend's store as
// bytes (the system clipboard on a desktop). The layer's own objects stand
// for what the store holds; contents that another program or process put
// there are checked before an object is made from them.
#include <cstring>
#include <new>

#include "platform/clipboard.h"
#include "platform/core/state.h"
#include "platform/gdi.h"
#include "platform/memory.h"

namespace plat {

namespace {

using Bytes = std::vector<std::uint8_t>;

core::ClipboardSystem& clipboard() { return core::state().clipboard; }

WORD word(const Bytes& b, std::size_t at) { return static_cast<WORD>(b[at] | (b[at + 1] << 8)); }

DWORD dword(const Bytes& b, std::size_t at) {
    return static_cast<DWORD>(b[at]) | (static_cast<DWORD>(b[at + 1]) << 8) | (static_cast<DWORD>(b[at + 2]) << 16) |
           (static_cast<DWORD>(b[at + 3]) << 24);
}

// A palette record: version 0x300, 1 to 256 entries, nothing more or less.
bool validPalette(const Bytes& b) {
    if (b.size() < 4 || word(b, 0) != 0x300) return false;
    const std::size_t count = word(b, 2);
    return count >= 1 && count <= 256 && b.size() == 4 + 4 * count;
}

// A packed DIB the layer can draw: a 40-byte header, 8 bits per pixel,
// uncompressed, width and height 1 to 32767, colour table and bits inside the data.
bool validDib(const Bytes& b) {
    if (b.size() < 40 || dword(b, 0) != 40) return false;
    const auto width = static_cast<std::int32_t>(dword(b, 4));
    const auto height = static_cast<std::int32_t>(dword(b, 8));
    if (width < 1 || width > 32767 || height < 1 || height > 32767) return false;
    if (word(b, 12) != 1 || word(b, 14) != 8 || dword(b, 16) != 0) return false;
    const DWORD colours = dword(b, 32);
    if (colours > 256) return false;
    const std::uint64_t table = 4 * static_cast<std::uint64_t>(colours == 0 ? 256 : colours);
    const std::uint64_t stride = (static_cast<std::uint64_t>(width) + 3) / 4 * 4;
    return 40 + table + stride * static_cast<std::uint64_t>(height) <= b.size();
}

void dropDib() {
    core::ClipboardSystem& c = clipboard();
    if (!isNull(c.dib)) core::destroyGlobalBlock(c.dib);
    c.dib = HGLOBAL{};
}

void dropText() {
    core::ClipboardSystem& c = clipboard();
    if (!isNull(c.text)) core::destroyGlobalBlock(c.text);
    c.text = HGLOBAL{};
}

void dropPalette() {
    core::ClipboardSystem& c = clipboard();
    if (!isNull(c.palette)) core::destroyPalette(c.palette);
    c.palette = HPALETTE{};
}

// When the store holds something else than the objects stand for, another
// program changed it: the old objects go, new ones come from its bytes.
void followStore() {
    core::ClipboardSystem& c = clipboard();
    ClipboardContents now = backend().clipboard();
    if (now.dib == c.known.dib && now.palette == c.known.palette && now.text == c.known.text) return;
    dropDib();
    dropPalette();
    dropText();
    c.known = std::move(now);
}

bool dibAvailable() {
    const core::ClipboardSystem& c = clipboard();
    return !isNull(c.dib) || (c.known.dib && validDib(*c.known.dib));
}

bool paletteAvailable() {
    const core::ClipboardSystem& c = clipboard();
    return !isNull(c.palette) || (c.known.palette && validPalette(*c.known.palette));
}

Bytes dibBytes(HGLOBAL block) {
    const core::MemoryBlock* b = core::globalBlock(block);
    if (!b) return {};
    const auto* data = reinterpret_cast<const std::uint8_t*>(b->data.get());
    return Bytes(data, data + b->size);
}

// The block's text up to its first 0 (or its end).
std::string textOf(HGLOBAL block) {
    const core::MemoryBlock* b = core::globalBlock(block);
    if (!b) return {};
    const char* data = reinterpret_cast<const char*>(b->data.get());
    std::size_t length = 0;
    while (length < b->size && data[length] != '\0') ++length;
    return std::string(data, length);
}

Bytes paletteBytes(HPALETTE palette) {
    const core::Palette* p = core::state().gdi.palettes.find(handleValue(palette));
    if (!p) return {};
    const auto count = static_cast<WORD>(p->entries.size());
    Bytes b{0x00, 0x03, LOBYTE(count), HIBYTE(count)};
    for (const PALETTEENTRY& e : p->entries) b.insert(b.end(), {e.peRed, e.peGreen, e.peBlue, e.peFlags});
    return b;
}

}  // namespace

BOOL OpenClipboard(HWND) {
    core::ClipboardSystem& c = clipboard();
    if (c.open || c.lockedElsewhere) return FALSE;
    followStore();
    c.open = true;
    c.changed = false;
    return TRUE;
}

BOOL EmptyClipboard() {
    core::ClipboardSystem& c = clipboard();
    if (!c.open) return FALSE;
    dropDib();
    dropPalette();
    dropText();
    c.known = ClipboardContents{};
    c.changed = true;
    return TRUE;
}

BOOL CloseClipboard() {
    core::ClipboardSystem& c = clipboard();
    if (!c.open) return FALSE;
    c.open = false;
    if (c.changed) {
        try {
            // A format that was not given anew keeps what the store held.
            ClipboardContents contents = c.known;
            if (!isNull(c.dib)) contents.dib = dibBytes(c.dib);
            if (!isNull(c.palette)) contents.palette = paletteBytes(c.palette);
            if (!isNull(c.text)) contents.text = textOf(c.text);
            backend().setClipboard(contents);
            c.known = std::move(contents);
        } catch (const std::bad_alloc&) {
            // No memory for the store's copy of a large picture: the store keeps what it held.
        }
    }
    return TRUE;
}

BOOL IsClipboardFormatAvailable(UINT format) {
    if (!clipboard().open) followStore();
    switch (format) {
        case CF_DIB:
            return dibAvailable() ? TRUE : FALSE;
        case CF_PALETTE:
            return paletteAvailable() ? TRUE : FALSE;
        case CF_TEXT:
            return !isNull(clipboard().text) || clipboard().known.text ? TRUE : FALSE;
        default:
            return FALSE;
    }
}

BOOL SetClipboardData(UINT format, HGLOBAL block) {
    core::ClipboardSystem& c = clipboard();
    core::MemoryBlock* b = core::globalBlock(block);
    if (!c.open || (format != CF_DIB && format != CF_TEXT) || !b) return FALSE;
    HGLOBAL& held = format == CF_DIB ? c.dib : c.text;
    if (block == held) return TRUE;
    if (b->clipboardOwned) return FALSE;
    if (format == CF_DIB) {
        dropDib();
        c.known.dib.reset();
    } else {
        dropText();
        c.known.text.reset();
    }
    b->clipboardOwned = true;
    held = block;
    c.changed = true;
    return TRUE;
}

BOOL SetClipboardData(UINT format, HPALETTE palette) {
    core::ClipboardSystem& c = clipboard();
    core::Palette* p = core::state().gdi.palettes.find(handleValue(palette));
    if (!c.open || format != CF_PALETTE || !p || p->stock) return FALSE;
    if (palette == c.palette) return TRUE;
    if (p->clipboardOwned) return FALSE;
    dropPalette();
    p->clipboardOwned = true;
    c.palette = palette;
    c.known.palette.reset();
    c.changed = true;
    return TRUE;
}

HGLOBAL GetClipboardData(UINT format) {
    core::ClipboardSystem& c = clipboard();
    if (!c.open) return HGLOBAL{};
    if (format == CF_TEXT) {
        if (isNull(c.text) && c.known.text) {
            c.text = core::globalBlockFrom(c.known.text->c_str(), c.known.text->size() + 1);
            if (core::MemoryBlock* b = core::globalBlock(c.text)) b->clipboardOwned = true;
        }
        return c.text;
    }
    if (format != CF_DIB) return HGLOBAL{};
    if (isNull(c.dib) && c.known.dib && validDib(*c.known.dib)) {
        c.dib = core::globalBlockFrom(c.known.dib->data(), c.known.dib->size());
        if (core::MemoryBlock* b = core::globalBlock(c.dib)) b->clipboardOwned = true;
    }
    return c.dib;
}

HPALETTE GetClipboardPalette() {
    core::ClipboardSystem& c = clipboard();
    if (!c.open) return HPALETTE{};
    if (isNull(c.palette) && c.known.palette && validPalette(*c.known.palette)) {
        const Bytes& b = *c.known.palette;
        core::Palette p;
        p.clipboardOwned = true;
        for (std::size_t at = 4; at + 4 <= b.size(); at += 4)
            p.entries.push_back(PALETTEENTRY{b[at], b[at + 1], b[at + 2], b[at + 3]});
        c.palette = HPALETTE{core::state().gdi.palettes.add(std::move(p))};
    }
    return c.palette;
}

}  // namespace plat
