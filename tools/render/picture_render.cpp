/*
 * Draws a single picture into memory through the entry mand_main of one of two generator
 * libraries. The settings become a palette and a bitmap header, the pixel buffer is sized from
 * that header, and the generator gets the buffer together with the device context of a window made
 * for this one call. A library that cannot be used ends in false and error, but a pixel size below
 * the minimum ends in true and refusal, so a caller has to look at both.
 */
#include "tools/render/picture_render.h"

#include <vector>

#include "app/colours/palette_build.h"
#include "app/drawing/frame_buffer.h"
#include "app/drawing/generator_arguments.h"
#include "generator/mand_main.h"
#include "platform/platform.h"

namespace spiralux::render {

namespace {

plat::LRESULT renderWindowProc(plat::HWND hwnd, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) {
    return plat::DefWindowProc(hwnd, message, wParam, lParam);
}

// A library handle freed when the render ends.
struct LoadedLibrary {
    plat::HINSTANCE handle;
    ~LoadedLibrary() {
        // LoadLibrary reports failure as a value below 32, as in 16-bit Windows; such a value
        // names no library and must not be freed.
        if (plat::handleValue(handle) >= 32) plat::FreeLibrary(handle);
    }
};

}  // namespace

bool renderPicture(const RenderOptions& options, RenderedPicture& picture, std::string& error,
                   std::string& refusal) {
    const PictureSettings& s = options.settings;
    const char* name = options.generator == 86 ? "plexgn86.dll" : "plexgn87.dll";
    LoadedLibrary library{plat::LoadLibrary(name)};
    if (plat::handleValue(library.handle) < 32) {
        error = std::string("cannot load the generator library ") + name;
        return false;
    }
    auto mandMain = reinterpret_cast<gen::MandMainFunction>(plat::GetProcAddress(library.handle, "mand_main"));
    if (!mandMain) {
        error = std::string("the generator library ") + name + " has no entry mand_main";
        return false;
    }

    // The palette: the picture's ramps and the system entries of a 256-colour display.
    std::vector<plat::PALETTEENTRY> entries(static_cast<std::size_t>(s.deviceColours));
    buildPalette(s, entries.data(), s.deviceColours);

    picture.header.assign(bitmapHeaderBlockSize, 0);
    initBitmapHeader(picture.header.data(), s.pictureWidth, s.pictureHeight, 8);
    fillColourTableRgb(picture.header.data(), entries.data(), s.deviceColours);
    // The image size is read back from the header, so initBitmapHeader must have run. Filling with
    // the background before the pixel size check is what gives a refused picture its plain
    // content.
    picture.bits.assign(headerImageSize(picture.header.data()), static_cast<std::uint8_t>(s.backgroundIndex & 0xFF));

    const GeneratorArguments args = generatorArguments(s, fixedPointTolerance);
    if (args.pixelSize < minimumPixelSize) {
        refusal = "Sorry, cannot zoom so deep";
        return true;
    }
    switch (options.numberFormat) {
        case NumberFormat::Auto: picture.fixedPoint = args.fixedPoint && areaInFixedRange(args, s); break;
        case NumberFormat::Fixed: picture.fixedPoint = true; break;
        case NumberFormat::Float: picture.fixedPoint = false; break;
    }

    static bool registered = false;
    // A window class name can be registered once per process, so later pictures skip this; after a
    // failed attempt the flag stays false and the next call tries again.
    if (!registered) {
        plat::WNDCLASS wc;
        wc.lpfnWndProc = renderWindowProc;
        wc.lpszClassName = "SpiraluxRender";
        registered = plat::RegisterClass(&wc) != 0;
    }
    plat::HWND window = plat::CreateWindow("SpiraluxRender", "spiralux-render", plat::WS_POPUP, 0, 0,
                                           s.pictureWidth, s.pictureHeight, plat::HWND{}, plat::HMENU{},
                                           plat::HINSTANCE{}, nullptr);
    plat::HDC dc = plat::GetDC(window);
    // A LOGPALETTE is two 16-bit words followed by its entries of 4 bytes: 256 entries take 4 +
    // 1024 = 1028 bytes.
    std::vector<std::uint8_t> record(4 + entries.size() * sizeof(plat::PALETTEENTRY));
    auto* logPalette = reinterpret_cast<plat::LOGPALETTE*>(record.data());
    logPalette->palVersion = 0x300;
    logPalette->palNumEntries = static_cast<plat::WORD>(entries.size());
    std::copy(entries.begin(), entries.end(), logPalette->palPalEntry);
    plat::HPALETTE palette = plat::CreatePalette(logPalette);
    plat::SelectPalette(dc, palette, plat::FALSE);
    plat::RealizePalette(dc);

    mandMain(args.leftRe, args.bottomIm, args.pixelSize, s.iterations, s.paletteSize, 1, dc,
             picture.fixedPoint ? 1 : 0, &s, gen::stateDrawing, picture.bits.data());

    // The palette is still selected into dc, so dc is released before the palette is deleted.
    plat::ReleaseDC(window, dc);
    plat::DeleteObject(palette);
    plat::DestroyWindow(window);
    return true;
}

}  // namespace spiralux::render
