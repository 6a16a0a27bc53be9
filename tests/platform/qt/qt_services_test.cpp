// The clipboard as other programs see it, the BMP framing of clipboard
// pictures, and the help window.
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QTextBrowser>

#include <cstring>
#include <optional>

#include "platform/clipboard.h"
#include "platform/memory.h"
#include "platform/qt/bmp_framing.h"
#include "platform/system.h"
#include "tests/support/qt_fixture.h"

namespace plat::qttest {
namespace {

// Writes the low byte first whatever the host's byte order, as BMP and DIB fields are stored, so
// 40 becomes 40, 0, 0, 0. It overwrites in place and does not grow the vector: at + 4 bytes must
// already be there.
void put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
// The same low-byte-first order for the two-byte fields. Bits above the lower 16 of v are dropped,
// and at + 2 bytes must already exist.
void put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// An 8-bit 3 x 2 picture with a full colour table: entry k is (k, 2k, 255 - k)
// as blue, green, red; pixel values 0..5 in rows padded to 4 bytes.
std::vector<std::uint8_t> smallDib() {
    // A 40-byte header, 256 colours of 4 bytes and two rows of 4 bytes make 1072 bytes. Fields not
    // set below stay zero; among them the colour count at offset 32, where zero means the full 256
    // entries of an 8-bit picture.
    std::vector<std::uint8_t> dib(40 + 1024 + 8, 0);
    put32(dib, 0, 40);
    put32(dib, 4, 3);
    // A positive height makes the DIB bottom-up: the first row in memory is the lowest on screen.
    put32(dib, 8, 2);
    put16(dib, 12, 1);
    put16(dib, 14, 8);
    put32(dib, 20, 8);
    for (int k = 0; k < 256; ++k) {
        dib[40 + 4 * k] = static_cast<std::uint8_t>(k);
        // The cast keeps the low byte, so green wraps from k = 128 on: k = 200 gives 400 - 256 =
        // 144.
        dib[40 + 4 * k + 1] = static_cast<std::uint8_t>(2 * k);
        dib[40 + 4 * k + 2] = static_cast<std::uint8_t>(255 - k);
    }
    // The bottom row 0, 1, 2 comes first, then the top row 3, 4, 5. The fourth byte of each row is
    // padding to a multiple of 4.
    const std::uint8_t bits[8] = {0, 1, 2, 0, 3, 4, 5, 0};
    std::memcpy(dib.data() + 40 + 1024, bits, sizeof bits);
    return dib;
}

// A palette record of `count` entries, (i, 10 + i, 20 + i).
std::vector<std::uint8_t> paletteBytes(int count) {
    // Laid out as a LOGPALETTE: version, entry count, then 4 bytes an entry with the flags byte
    // left zero. Four entries give 4 + 16 = 20 bytes.
    std::vector<std::uint8_t> bytes(4 + 4 * static_cast<std::size_t>(count), 0);
    put16(bytes, 0, 0x300);
    put16(bytes, 2, static_cast<std::uint32_t>(count));
    for (int i = 0; i < count; ++i) {
        bytes[4 + 4 * i] = static_cast<std::uint8_t>(i);
        bytes[5 + 4 * i] = static_cast<std::uint8_t>(10 + i);
        bytes[6 + 4 * i] = static_cast<std::uint8_t>(20 + i);
    }
    return bytes;
}

std::vector<std::uint8_t> bytesOf(const QByteArray& a) { return std::vector<std::uint8_t>(a.begin(), a.end()); }

TEST(QtBmpFraming, AFileHeaderGoesInFrontOfThePackedPicture) {
    const std::vector<std::uint8_t> dib = smallDib();
    // The result has 14 + 1072 = 1086 bytes, and the optional must be checked before the reads
    // through it below.
    const std::optional<std::vector<std::uint8_t>> file = qt::bmpFileFromDib(dib);
    ASSERT_TRUE(file.has_value());
    ASSERT_EQ(file->size(), 14 + dib.size());
    EXPECT_EQ((*file)[0], 'B');
    EXPECT_EQ((*file)[1], 'M');
    const auto read32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>((*file)[at] | ((*file)[at + 1] << 8) | ((*file)[at + 2] << 16) |
                                          ((*file)[at + 3] << 24));
    };
    EXPECT_EQ(read32(2), 14 + dib.size());
    // The file's offset 10 says where the pixel bits start, counted from the start of the file: 14
    // + 40 + 1024 = 1078.
    EXPECT_EQ(read32(10), 14u + 40u + 1024u);
    EXPECT_TRUE(std::equal(dib.begin(), dib.end(), file->begin() + 14));
}

// One damaged or altered BMP file: change edits a copy of a good file in place, and accepted says
// whether a DIB must still come out of it.
struct FileCase {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&)> change;
    bool accepted;
};

TEST(QtBmpFraming, ThePictureIsTakenOutOfAFileOnlyWhenItAllLiesWithin) {
    const std::vector<std::uint8_t> dib = smallDib();
    const std::vector<std::uint8_t> file = *qt::bmpFileFromDib(dib);
    // Offsets here count from the start of the file, so a DIB field lies 14 further on: the header
    // size at 14, the colour count at 14 + 32 = 46. The colour table covers bytes 54 to 1077,
    // hence a bits offset of 14 + 40 + 8 = 62 points into it, while size + 1 = 1087 points past
    // the end.
    const FileCase cases[] = {
        {"the file as written", [](std::vector<std::uint8_t>&) {}, true},
        {"bits after a gap",
         [](std::vector<std::uint8_t>& f) {
             // Six filler bytes go in just where the bits began, and the offset field moves to
             // 1084 to match. The picture read back must equal the packed one, so the gap may not
             // be copied along.
             f.insert(f.begin() + 1078, 6, 0xEE);
             put32(f, 10, 1078 + 6);
         },
         true},
        {"no file header", [](std::vector<std::uint8_t>& f) { f.resize(13); }, false},
        {"not BM", [](std::vector<std::uint8_t>& f) { f[1] = 'X'; }, false},
        {"an old 12-byte header", [](std::vector<std::uint8_t>& f) { put32(f, 14, 12); }, false},
        {"a header larger than the data", [](std::vector<std::uint8_t>& f) { put32(f, 14, 0x7FFFFFFF); }, false},
        {"more colours than 8 bits hold", [](std::vector<std::uint8_t>& f) { put32(f, 14 + 32, 257); }, false},
        {"colour table cut short", [](std::vector<std::uint8_t>& f) { f.resize(14 + 40 + 100); }, false},
        {"bits beyond the end",
         [](std::vector<std::uint8_t>& f) { put32(f, 10, static_cast<std::uint32_t>(f.size() + 1)); }, false},
        {"bits inside the colour table", [](std::vector<std::uint8_t>& f) { put32(f, 10, 14 + 40 + 8); }, false},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case keeps one case's damage from reaching the next.
        std::vector<std::uint8_t> changed = file;
        c.change(changed);
        const std::optional<std::vector<std::uint8_t>> got = qt::dibFromBmpFile(changed.data(), changed.size());
        // A mismatch ends the test here, so the optional is read below only when it holds a value.
        ASSERT_EQ(got.has_value(), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(*got, dib);
        }
    }
    // The other direction refuses a short picture too: 500 bytes hold the whole 40-byte header but
    // not the colour table, which ends at 1064.
    EXPECT_FALSE(qt::bmpFileFromDib(std::vector<std::uint8_t>(dib.begin(), dib.begin() + 500)).has_value());
}

using QtClipboardTest = QtBackendTest;

TEST_F(QtClipboardTest, CopiedPictureAndPaletteAreThereForOtherPrograms) {
    HWND hwnd = makeWindow(100, 80);
    const std::vector<std::uint8_t> dib = smallDib();
    // A moveable block is reached through its handle, so it has to be locked to get a pointer and
    // unlocked before it is handed over.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, dib.size());
    std::memcpy(GlobalLock(block), dib.data(), dib.size());
    GlobalUnlock(block);
    const std::vector<std::uint8_t> record = paletteBytes(16);
    // The bytes from paletteBytes already have the layout of a LOGPALETTE, so they are passed as
    // one without conversion.
    HPALETTE palette = CreatePalette(reinterpret_cast<const LOGPALETTE*>(record.data()));
    ASSERT_TRUE(OpenClipboard(hwnd));
    // Emptying comes between opening and setting, as Win32 asks: it makes the opener the owner.
    // The block and the palette handed over afterwards belong to the clipboard, which is why the
    // test does not free them.
    EmptyClipboard();
    SetClipboardData(CF_DIB, block);
    SetClipboardData(CF_PALETTE, palette);
    CloseClipboard();

    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    const QByteArray bmp = data->data(QStringLiteral("image/bmp"));
    ASSERT_EQ(static_cast<std::size_t>(bmp.size()), 14 + dib.size());
    EXPECT_TRUE(bmp.startsWith("BM"));
    // The PNG shows the picture: top row is the bottom-up DIB's second row.
    const QImage png = QImage::fromData(data->data(QStringLiteral("image/png")), "PNG");
    ASSERT_EQ(png.size(), QSize(3, 2));
    // The colour table stores blue, green, red while qRgb takes red first, so entry k appears with
    // its parts reversed: entry 3 is red 252, green 6, blue 3.
    const auto colour = [](int k) { return qRgb(255 - k, 2 * k, k); };
    EXPECT_EQ(png.pixel(0, 0), colour(3));
    EXPECT_EQ(png.pixel(2, 0), colour(5));
    // Index 1 is the middle of the DIB's first stored row, which must come out as the lower row of
    // the PNG.
    EXPECT_EQ(png.pixel(1, 1), colour(1));
    // The palette travels as the whole record, version and count included, so the bytes must match
    // exactly.
    EXPECT_EQ(bytesOf(data->data(QStringLiteral("application/x-spiralux-palette"))), record);
}

TEST_F(QtClipboardTest, WhatAnotherProgramPutThereIsReadAndChecked) {
    struct Case {
        const char* what;
        std::function<void(QMimeData&)> fill;
        bool palette;
        bool picture;
    };
    const Case cases[] = {
        {"text only", [](QMimeData& m) { m.setText(QStringLiteral("hello")); }, false, false},
        {"our palette",
         [](QMimeData& m) {
             const std::vector<std::uint8_t> p = paletteBytes(4);
             m.setData(QStringLiteral("application/x-spiralux-palette"),
                       QByteArray(reinterpret_cast<const char*>(p.data()), static_cast<qsizetype>(p.size())));
         },
         true, false},
        {"a palette record of the wrong length",
         [](QMimeData& m) {
             std::vector<std::uint8_t> p = paletteBytes(4);
             // The count field still says 4 entries, but 19 bytes are left instead of 20; a reader
             // that trusted the count would run past the end.
             p.pop_back();
             m.setData(QStringLiteral("application/x-spiralux-palette"),
                       QByteArray(reinterpret_cast<const char*>(p.data()), static_cast<qsizetype>(p.size())));
         },
         false, false},
        {"a BMP picture",
         [](QMimeData& m) {
             const std::vector<std::uint8_t> f = *qt::bmpFileFromDib(smallDib());
             m.setData(QStringLiteral("image/bmp"),
                       QByteArray(reinterpret_cast<const char*>(f.data()), static_cast<qsizetype>(f.size())));
         },
         false, true},
        {"something calling itself BMP",
         [](QMimeData& m) { m.setData(QStringLiteral("image/bmp"), QByteArray("BM not really a picture")); }, false,
         false},
    };
    HWND hwnd = makeWindow(100, 80);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto data = std::make_unique<QMimeData>();
        c.fill(*data);
        // The clipboard takes ownership of the mime data, hence release(). Each round replaces the
        // former contents, so an earlier case's palette or picture must no longer be reported.
        QGuiApplication::clipboard()->setMimeData(data.release());
        ASSERT_TRUE(OpenClipboard(hwnd));
        EXPECT_EQ(IsClipboardFormatAvailable(CF_PALETTE) != FALSE, c.palette);
        EXPECT_EQ(IsClipboardFormatAvailable(CF_DIB) != FALSE, c.picture);
        if (c.palette) {
            HPALETTE palette = GetClipboardPalette();
            ASSERT_FALSE(isNull(palette));
            PALETTEENTRY entries[4] = {};
            ASSERT_EQ(GetPaletteEntries(palette, 0, 4, entries), 4u);
            // Entry 3 has green 10 + 3 = 13, which also shows that entries are read from behind
            // the 4-byte record head.
            EXPECT_EQ(entries[3].peGreen, 13);
        }
        if (c.picture) {
            HGLOBAL block = GetClipboardData(CF_DIB);
            ASSERT_FALSE(isNull(block));
            // The size must be exactly 1072, the DIB without its 14-byte file header. Checking it
            // first also keeps the comparison below within both buffers.
            ASSERT_EQ(GlobalSize(block), smallDib().size());
            const auto* bytes = static_cast<const std::uint8_t*>(GlobalLock(block));
            EXPECT_TRUE(std::equal(bytes, bytes + GlobalSize(block), smallDib().begin()));
            GlobalUnlock(block);
        }
        CloseClipboard();
    }
}

TEST_F(QtBackendTest, HelpOpensTheDocumentAndCloses) {
    HWND hwnd = makeWindow(100, 80);
    ASSERT_TRUE(WinHelp(hwnd, "Spiralux.HLP", HELP_INDEX, 0));
    // The cast gives null both when there is no help widget and when it is of another type, so the
    // one check below covers both.
    auto* browser = dynamic_cast<QTextBrowser*>(qt::helpWidget());
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->isVisible());
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Zoom")));
    EXPECT_FALSE(browser->documentTitle().isEmpty());

    WinHelp(hwnd, "Spiralux.HLP", HELP_QUIT, 0);
    EXPECT_EQ(qt::helpWidget(), nullptr);

    // A help file without a document says so instead of showing nothing.
    WinHelp(hwnd, "C:\\HELP\\NOSUCH.HLP", HELP_INDEX, 0);
    browser = dynamic_cast<QTextBrowser*>(qt::helpWidget());
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("NOSUCH.html was not found")));
}

}  // namespace
}  // namespace plat::qttest
