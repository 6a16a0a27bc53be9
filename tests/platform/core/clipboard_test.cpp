// The clipboard: palettes and DIBs put there and read back, ownership of
// what is handed over, contents from another program checked before use,
// and who may open it.
#include <cstring>
#include <string>

#include "platform/clipboard.h"
#include "platform/headless_system.h"
#include "platform/memory.h"
#include "tests/support/surface_fixture.h"

namespace plat::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds the stored form of a palette: version 0x0300 and the entry count, both low byte first,
// then four bytes per entry. Three entries give 4 + 12 = 16 bytes. The count is not limited here,
// so that oversized records can be made too.
Bytes paletteBytes(const std::vector<PALETTEENTRY>& entries) {
    Bytes b{0x00, 0x03, LOBYTE(static_cast<WORD>(entries.size())), HIBYTE(static_cast<WORD>(entries.size()))};
    for (const PALETTEENTRY& e : entries) b.insert(b.end(), {e.peRed, e.peGreen, e.peBlue, e.peFlags});
    return b;
}

// Writes v low byte first, so 40000 (0x9C40) becomes 40 9C 00 00. The four bytes from `at` on must
// already exist, since the vector is not grown.
void put32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A packed 8-bit DIB: header, `colours` table entries (0: 256), bits.
Bytes dibBytes(int width, int height, int colours = 0) {
    const std::size_t table = 4 * static_cast<std::size_t>(colours == 0 ? 256 : colours);
    // Lines are padded to a multiple of four bytes: width 5 gives 8. With the full table of 1024
    // bytes, a 5 by 3 DIB is 40 + 1024 + 24 = 1088 bytes long.
    const std::size_t stride = static_cast<std::size_t>((width + 3) / 4 * 4);
    Bytes b(40 + table + stride * static_cast<std::size_t>(height));
    put32(b, 0, 40);
    put32(b, 4, static_cast<std::uint32_t>(width));
    put32(b, 8, static_cast<std::uint32_t>(height));
    // Planes and bits per pixel are 16-bit fields. Setting the low byte is enough, as the vector
    // starts out zeroed.
    b[12] = 1;
    b[14] = 8;
    put32(b, 20, static_cast<std::uint32_t>(stride * static_cast<std::size_t>(height)));
    put32(b, 32, static_cast<std::uint32_t>(colours));
    // Varying bytes after the header, so that a block copied from the wrong offset would not
    // compare equal. The first one is 40 * 13 = 520, stored as 8.
    for (std::size_t i = 40; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(i * 13);
    return b;
}

// The first call passes no buffer and only asks for the count, which sizes the vector for the
// second. For a palette that has been deleted the count is 0 and the result is empty.
std::vector<PALETTEENTRY> entriesOf(HPALETTE palette) {
    std::vector<PALETTEENTRY> entries(GetPaletteEntries(palette, 0, 0, nullptr));
    GetPaletteEntries(palette, 0, static_cast<UINT>(entries.size()), entries.data());
    return entries;
}

// Sizes are compared first, so memcmp cannot run past the shorter vector. The flags are compared
// along with the colours.
bool same(const std::vector<PALETTEENTRY>& a, const std::vector<PALETTEENTRY>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), 4 * a.size()) == 0;
}

// The flags differ between entries, so losing them on the way through the store would be noticed.
const std::vector<PALETTEENTRY> three = {{255, 0, 0, 0}, {0, 255, 0, PC_RESERVED}, {9, 0, 0, PC_EXPLICIT}};

class Clipboard : public SurfaceTest {};

TEST_F(Clipboard, APaletteGoesToTheStoreAsARecordAndComesBack) {
    HPALETTE palette = makePalette(three);
    ASSERT_TRUE(OpenClipboard(window));
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_TRUE(SetClipboardData(CF_PALETTE, palette));
    // Success in SetClipboardData passes ownership on, and from then on the program's own
    // DeleteObject must fail.
    EXPECT_FALSE(DeleteObject(palette)) << "the clipboard owns it now";
    ASSERT_TRUE(CloseClipboard());

    // The store holds bytes, not handles, so the palette is compared in its record form.
    const ClipboardContents stored = headless::clipboardContents();
    ASSERT_TRUE(stored.palette.has_value());
    EXPECT_EQ(*stored.palette, paletteBytes(three));
    EXPECT_FALSE(stored.dib.has_value());

    EXPECT_TRUE(IsClipboardFormatAvailable(CF_PALETTE));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB));
    ASSERT_TRUE(OpenClipboard(window));
    HPALETTE back = GetClipboardPalette();
    EXPECT_EQ(back, palette) << "still the clipboard's own object";
    EXPECT_TRUE(same(entriesOf(back), three));
    CloseClipboard();
}

// setClipboardContents plays the other program. No palette object exists at that point, so the
// first GetClipboardPalette has to create one from the record, and later calls must return the
// same one.
TEST_F(Clipboard, APaletteFromAnotherProgramIsMadeFromItsBytes) {
    headless::setClipboardContents(ClipboardContents{std::nullopt, paletteBytes(three)});
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_PALETTE));
    ASSERT_TRUE(OpenClipboard(window));
    HPALETTE palette = GetClipboardPalette();
    ASSERT_FALSE(isNull(palette));
    EXPECT_TRUE(same(entriesOf(palette), three));
    EXPECT_EQ(GetClipboardPalette(), palette) << "made once";
    EXPECT_FALSE(DeleteObject(palette));
    CloseClipboard();

    // Another program replaces the contents: the old object goes.
    headless::setClipboardContents(ClipboardContents{std::nullopt, paletteBytes({{1, 2, 3, 0}})});
    ASSERT_TRUE(OpenClipboard(window));
    HPALETTE replaced = GetClipboardPalette();
    ASSERT_FALSE(isNull(replaced));
    EXPECT_EQ(GetPaletteEntries(replaced, 0, 0, nullptr), 1u);
    // A handle value may be used again for the new palette. The old handle can only be checked as
    // dead when the two differ.
    if (replaced != palette) {
        EXPECT_EQ(GetPaletteEntries(palette, 0, 0, nullptr), 0u) << "the old one is gone";
    }
    CloseClipboard();
}

// Each record breaks one rule of the format. Both the availability query and the read must refuse
// it, so a program that asks first is not promised a palette it cannot get.
TEST_F(Clipboard, MalformedPaletteBytesAreRefused) {
    // The length matches the count here, so only the limit of 256 entries can refuse it.
    Bytes tooMany = paletteBytes(std::vector<PALETTEENTRY>(257, PALETTEENTRY{1, 1, 1, 0}));
    Bytes oldVersion = paletteBytes(three);
    // Byte 1 is the high byte of the version, which turns 0x0300 into 0x0200.
    oldVersion[1] = 0x02;
    Bytes shortByOne = paletteBytes(three);
    shortByOne.pop_back();
    Bytes longByOne = paletteBytes(three);
    longByOne.push_back(0);
    Bytes countTooHigh = paletteBytes(three);
    // Four entries need 16 bytes after the header, but only 12 follow.
    countTooHigh[2] = 4;
    struct Case {
        std::string what;
        Bytes bytes;
    };
    for (const Case& c :
         {Case{"no bytes", {}}, Case{"header cut", {0x00, 0x03, 0x01}}, Case{"no entries", {0x00, 0x03, 0, 0}},
          Case{"257 entries", tooMany}, Case{"version 0x200", oldVersion}, Case{"last entry cut", shortByOne},
          Case{"a byte too many", longByOne}, Case{"count beyond the data", countTooHigh}}) {
        headless::setClipboardContents(ClipboardContents{std::nullopt, c.bytes});
        EXPECT_FALSE(IsClipboardFormatAvailable(CF_PALETTE)) << c.what;
        ASSERT_TRUE(OpenClipboard(window));
        EXPECT_TRUE(isNull(GetClipboardPalette())) << c.what;
        CloseClipboard();
    }
}

TEST_F(Clipboard, ADibFromAnotherProgramBecomesABlockOfItsBytes) {
    // A padded width with a full table, a tiny one with two colours, and the greatest width
    // accepted. The last has lines of 32768 bytes and one table entry, 32812 bytes in all.
    for (const Bytes& dib : {dibBytes(5, 3), dibBytes(1, 1, 2), dibBytes(32767, 1, 1)}) {
        headless::setClipboardContents(ClipboardContents{dib, std::nullopt});
        EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB));
        ASSERT_TRUE(OpenClipboard(window));
        HGLOBAL block = GetClipboardData(CF_DIB);
        ASSERT_FALSE(isNull(block));
        ASSERT_EQ(GlobalSize(block), dib.size());
        const auto* bytes = static_cast<const std::uint8_t*>(GlobalLock(block));
        // The bytes are copied into a vector while the block is locked, as the pointer is only
        // good until GlobalUnlock.
        EXPECT_EQ(Bytes(bytes, bytes + dib.size()), dib);
        GlobalUnlock(block);
        // GlobalFree returns the handle itself on failure and null on success, so this expects a
        // refusal.
        EXPECT_EQ(GlobalFree(block), block) << "the clipboard's block";
        CloseClipboard();
    }
}

TEST_F(Clipboard, MalformedDibBytesAreRefused) {
    // A single 32-bit overwrite of an otherwise valid header.
    struct Field {
        std::string what;
        std::size_t offset;
        std::uint32_t value;
    };
    std::vector<std::pair<std::string, Bytes>> cases;
    // Offset 12 holds two 16-bit fields, planes in the low half and bits per pixel in the high
    // half. 0x00080002 is therefore 2 planes at 8 bits, and 0x00180001 is 1 plane at 24 bits.
    for (const Field& f : {Field{"header size 12", 0, 12}, Field{"width 0", 4, 0}, Field{"width 32768", 4, 32768},
                           Field{"negative height", 8, static_cast<std::uint32_t>(-3)}, Field{"height 40000", 8, 40000},
                           Field{"two planes", 12, 0x00080002}, Field{"24 bits per pixel", 12, 0x00180001},
                           Field{"compressed", 16, 1}, Field{"300 colours", 32, 300}}) {
        Bytes b = dibBytes(5, 3);
        put32(b, f.offset, f.value);
        cases.emplace_back(f.what, b);
    }
    Bytes bitsCut = dibBytes(5, 3);
    bitsCut.pop_back();
    cases.emplace_back("last bit cut", bitsCut);
    Bytes tableCut = dibBytes(5, 3);
    // Header and full table need 1064 bytes, so 1040 ends inside the table.
    tableCut.resize(40 + 1000);
    cases.emplace_back("colour table cut", tableCut);
    Bytes headerOnly = dibBytes(5, 3);
    headerOnly.resize(39);
    cases.emplace_back("header cut", headerOnly);
    Bytes tallDib = dibBytes(8, 2);
    // Lines of 8 bytes make 16 for the two present, while three would need 24.
    put32(tallDib, 8, 3);  // one line more than the data holds
    cases.emplace_back("height beyond the data", tallDib);

    for (const auto& [what, bytes] : cases) {
        headless::setClipboardContents(ClipboardContents{bytes, std::nullopt});
        EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB)) << what;
        ASSERT_TRUE(OpenClipboard(window));
        EXPECT_TRUE(isNull(GetClipboardData(CF_DIB))) << what;
        CloseClipboard();
    }
}

TEST_F(Clipboard, AHandedOverBlockIsTheClipboardsUntilItIsEmptied) {
    const Bytes dib = dibBytes(4, 2);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, dib.size());
    std::memcpy(GlobalLock(block), dib.data(), dib.size());
    // Unlocked before it is handed over, as the clipboard takes the block and not the pointer.
    GlobalUnlock(block);
    HPALETTE palette = makePalette(three);
    ASSERT_TRUE(OpenClipboard(window));
    EmptyClipboard();
    ASSERT_TRUE(SetClipboardData(CF_DIB, block));
    ASSERT_TRUE(SetClipboardData(CF_PALETTE, palette));
    // While the clipboard is still open, reading returns the very handle that was set, not a copy.
    EXPECT_EQ(GetClipboardData(CF_DIB), block);
    EXPECT_EQ(GlobalFree(block), block) << "the clipboard owns it";
    CloseClipboard();
    EXPECT_EQ(headless::clipboardContents().dib, dib);
    EXPECT_EQ(headless::clipboardContents().palette, paletteBytes(three));

    ASSERT_TRUE(OpenClipboard(window));
    EmptyClipboard();
    // A size of 0 and a count of 0 show that the handles no longer name anything. Emptying ends
    // the life of both objects, so a program must not use them afterwards.
    EXPECT_EQ(GlobalSize(block), 0u) << "freed with the contents";
    EXPECT_EQ(GetPaletteEntries(palette, 0, 0, nullptr), 0u) << "deleted with the contents";
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB));
    CloseClipboard();
    EXPECT_EQ(headless::clipboardContents().dib, std::nullopt);
    EXPECT_EQ(headless::clipboardContents().palette, std::nullopt);
}

// EmptyClipboard is deliberately not called here. Setting a palette on its own must add to the DIB
// already in the store instead of replacing the whole contents.
TEST_F(Clipboard, SettingOneFormatKeepsTheOtherOne) {
    headless::setClipboardContents(ClipboardContents{dibBytes(4, 2), std::nullopt});
    ASSERT_TRUE(OpenClipboard(window));
    SetClipboardData(CF_PALETTE, makePalette(three));
    CloseClipboard();
    EXPECT_EQ(headless::clipboardContents().dib, dibBytes(4, 2));
    EXPECT_EQ(headless::clipboardContents().palette, paletteBytes(three));
}

TEST_F(Clipboard, OpeningIsRefusedWhileItIsOpenOrHeldElsewhere) {
    ASSERT_TRUE(OpenClipboard(window));
    // Refused even for the window that has it open. The failed attempt does not nest either: one
    // CloseClipboard is enough, and a second one fails.
    EXPECT_FALSE(OpenClipboard(window)) << "already open";
    EXPECT_TRUE(CloseClipboard());
    EXPECT_FALSE(CloseClipboard()) << "not open";

    // Imitates another program holding the clipboard, which refuses opening until the lock is
    // released.
    headless::lockClipboard(true);
    EXPECT_FALSE(OpenClipboard(window));
    headless::lockClipboard(false);
    EXPECT_TRUE(OpenClipboard(window));
    CloseClipboard();

    HPALETTE palette = makePalette(three);
    EXPECT_FALSE(EmptyClipboard()) << "only while open";
    EXPECT_FALSE(SetClipboardData(CF_PALETTE, palette)) << "only while open";
    // A failed SetClipboardData leaves the palette with the caller, who still has to delete it.
    EXPECT_TRUE(DeleteObject(palette)) << "not taken";
    // The store is filled first, so the null results below come from the clipboard being closed
    // and not from missing data.
    headless::setClipboardContents(ClipboardContents{dibBytes(4, 2), paletteBytes(three)});
    EXPECT_TRUE(isNull(GetClipboardData(CF_DIB))) << "only while open";
    EXPECT_TRUE(isNull(GetClipboardPalette())) << "only while open";
}

// reset must clear both formats, or contents set by one test could be seen by the next.
TEST_F(Clipboard, ResetEmptiesTheStore) {
    headless::setClipboardContents(ClipboardContents{dibBytes(4, 2), paletteBytes(three)});
    headless::reset();
    EXPECT_EQ(headless::clipboardContents().dib, std::nullopt);
    EXPECT_EQ(headless::clipboardContents().palette, std::nullopt);
}

}  // namespace
}  // namespace plat::test
