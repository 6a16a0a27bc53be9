// Message boxes and the save file dialog, answered headless.
#include <cstring>

#include "tests/support/dialog_fixture.h"

namespace plat::test {
namespace {

// One row of the box table: the arguments for MessageBox and the button it should report when no
// handler has been installed. The same row supplies both the call and the expected record, so a
// field that is lost or changed on the way to the headless list shows up as a mismatch.
struct BoxCase {
    const char* text;
    const char* caption;
    UINT type;
    bool owned;
    int answer;  // the default answer for the buttons
};
// GoogleTest uses this operator to print the parameter when a case fails.
std::ostream& operator<<(std::ostream& os, const BoxCase& c) { return os << "type " << c.type << ": " << c.text; }

class MessageBoxTest : public DialogTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(MessageBoxTest, BoxIsRecordedWithIconAndCaptionAndAnswered) {
    const BoxCase c = GetParam();
    // HWND{} is the null handle, so hadOwner must come back false for that row.
    EXPECT_EQ(MessageBox(c.owned ? owner : HWND{}, c.text, c.caption, c.type), c.answer);
    // ASSERT rather than EXPECT, because the next line indexes the list and must not run when it
    // is empty.
    ASSERT_EQ(headless::messageBoxesShown().size(), 1u);
    const headless::MessageBoxCall& box = headless::messageBoxesShown()[0];
    EXPECT_EQ(box.text, c.text);
    EXPECT_EQ(box.caption, c.caption);
    EXPECT_EQ(box.type, c.type);
    EXPECT_EQ(box.hadOwner, c.owned);
}

// With no handler installed, MB_OK answers IDOK and MB_YESNO answers IDYES. The icon bits are part
// of the type and must not affect the answer.
INSTANTIATE_TEST_SUITE_P(
    Types, MessageBoxTest,
    ::testing::Values(BoxCase{"Not enough memory", "Spiralux", MB_OK | MB_ICONEXCLAMATION, true, IDOK},
                      BoxCase{"The default value have been set", "Spiralux", MB_OK | MB_ICONINFORMATION, true, IDOK},
                      BoxCase{"OK to set all the default values?", "", MB_YESNO | MB_ICONQUESTION, true, IDYES},
                      BoxCase{"No owner", "Caption", MB_OK, false, IDOK}));

// The handler runs while the box is up, which is the only moment the disabled owner can be
// observed. It samples the owner's state on each call, and the test checks afterwards that the
// owner was enabled again.
TEST_F(DialogTest, MessageBoxesAreAnsweredInTurnWithTheOwnerDisabled) {
    std::vector<bool> ownerEnabled;
    int calls = 0;
    headless::answerMessageBoxes([&](const headless::MessageBoxCall&) {
        ownerEnabled.push_back(IsWindowEnabled(owner) != FALSE);
        // The first call makes calls 1 and answers IDNO, the second makes it 2 and answers IDYES.
        // Different answers show that the handler is asked once per box and its result is passed
        // through.
        return ++calls == 1 ? IDNO : IDYES;
    });
    EXPECT_EQ(MessageBox(owner, "First?", "", MB_YESNO), IDNO);
    EXPECT_EQ(MessageBox(owner, "Second?", "", MB_YESNO), IDYES);
    EXPECT_EQ(ownerEnabled, (std::vector<bool>{false, false}));
    EXPECT_TRUE(IsWindowEnabled(owner));
    ASSERT_EQ(headless::messageBoxesShown().size(), 2u);
    EXPECT_EQ(headless::messageBoxesShown()[1].text, "Second?");
}

// Closing a box has to restore the owner's earlier state. Simply enabling the owner afterwards
// would pass the previous test but fail here.
TEST_F(DialogTest, MessageBoxLeavesADisabledOwnerDisabled) {
    EnableWindow(owner, FALSE);
    MessageBox(owner, "text", "caption", MB_OK);
    EXPECT_FALSE(IsWindowEnabled(owner));
}

// The program's way of asking: one buffer of 128 for the path, one for the title.
struct SaveCall {
    // Zeroed because the buffer is read as well as written: what it holds before the call is the
    // name proposed to the dialog.
    char file[128] = {};
    char title[128] = {};
    OPENFILENAME ofn;
    // The structure keeps pointers, not copies. The filter must outlive the call, and a copied
    // SaveCall would still point at the buffers of the object it was copied from.
    SaveCall(const char* filter, DWORD flags) {
        ofn.lStructSize = 72;
        ofn.lpstrFilter = filter;
        ofn.lpstrFile = file;
        // The size counts the terminating 0, so the longest path that fits is 127 characters.
        ofn.nMaxFile = sizeof file;
        ofn.lpstrFileTitle = title;
        ofn.nMaxFileTitle = sizeof title;
        ofn.Flags = flags;
    }
};

// Pairs of description and pattern, each ended by a 0. The last written \0 and the one the
// compiler appends together form the empty string that ends the list.
constexpr char twoTypes[] = "Bitmap Files (*.BMP)\0*.bmp\0Film File (*.FLM)   \0*.flm\0";

TEST_F(DialogTest, SaveDialogGetsTheTypesAndFillsTheBuffers) {
    headless::answerFileDialog([](const FileDialogRequest&) {
        return FileDialogAnswer{"/home/user/pics/zoom.bmp", 2};
    });
    SaveCall call(twoTypes, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY);
    call.ofn.hwndOwner = owner;
    // Zero goes in and must reach the request unchanged as typeIndex 0. The answer's 2 then
    // replaces it.
    call.ofn.nFilterIndex = 0;
    ASSERT_TRUE(GetSaveFileName(&call.ofn));
    EXPECT_STREQ(call.file, "/home/user/pics/zoom.bmp");
    EXPECT_STREQ(call.title, "zoom.bmp");
    // "/home/user/pics/" is 16 characters, so the name starts at index 16. "zoom" takes 16 to 19
    // and the period 20, which puts the extension at 21. The unary plus turns the field into a
    // plain int value for the comparison.
    EXPECT_EQ(+call.ofn.nFileOffset, 16);
    EXPECT_EQ(+call.ofn.nFileExtension, 21);
    EXPECT_EQ(call.ofn.nFilterIndex, 2u);

    ASSERT_EQ(headless::fileDialogsShown().size(), 1u);
    const FileDialogRequest& request = headless::fileDialogsShown()[0];
    using Types = std::vector<std::pair<std::string, std::string>>;
    // The three spaces after the second description must survive, as the strings are passed on
    // untrimmed.
    EXPECT_EQ(request.types, (Types{{"Bitmap Files (*.BMP)", "*.bmp"}, {"Film File (*.FLM)   ", "*.flm"}}));
    EXPECT_EQ(request.typeIndex, 0);
    EXPECT_EQ(request.flags, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY);
    EXPECT_EQ(request.owner, owner);
    EXPECT_EQ(request.fileName, "");
}

// A path and what should be derived from it. The extension is the index after the last period of
// the file name, the length of the path when there is no period, and 0 when the period is the last
// character.
struct NameCase {
    const char* path;
    int fileOffset;
    int extension;
    const char* title;
};
std::ostream& operator<<(std::ostream& os, const NameCase& c) { return os << c.path; }

class SaveNameTest : public DialogTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(SaveNameTest, OffsetsPointAtTheFileAndItsExtension) {
    const NameCase c = GetParam();
    // The lambda refers to the local c, which is still alive when GetSaveFileName calls it.
    headless::answerFileDialog([&](const FileDialogRequest&) { return FileDialogAnswer{c.path, 1}; });
    SaveCall call("Bitmap Files (*.BMP)\0*.bmp\0", 0);
    ASSERT_TRUE(GetSaveFileName(&call.ofn));
    EXPECT_STREQ(call.file, c.path);
    EXPECT_STREQ(call.title, c.title);
    EXPECT_EQ(+call.ofn.nFileOffset, c.fileOffset);
    EXPECT_EQ(+call.ofn.nFileExtension, c.extension);
}

// "/tmp/film.d/frames" has a period only in its directory, so the extension is 18, the path's
// length. "/a.b/c.tar.gz" counts from the last period, at index 10, giving 11. The first row shows
// that a backslash separates directories too.
INSTANTIATE_TEST_SUITE_P(Paths, SaveNameTest,
                         ::testing::Values(NameCase{"C:\\PICS\\ZOOM.BMP", 8, 13, "ZOOM.BMP"},
                                           NameCase{"frame", 0, 5, "frame"},
                                           NameCase{"/tmp/film.d/frames", 12, 18, "frames"},
                                           NameCase{"/tmp/name.", 5, 0, "name."},
                                           NameCase{"/a.b/c.tar.gz", 5, 11, "c.tar.gz"}));

// A typed name, the chosen type and the default extension, with the path expected in the buffer
// afterwards.
struct ExtensionCase {
    const char* typed;
    int type;  // the type chosen, 1-based
    const char* defaultExtension;
    const char* saved;
};
std::ostream& operator<<(std::ostream& os, const ExtensionCase& c) {
    // Streaming a null char pointer is undefined, and one row has no default extension.
    return os << c.typed << " as type " << c.type << " with " << (c.defaultExtension ? c.defaultExtension : "none");
}

class SaveExtensionTest : public DialogTest, public ::testing::WithParamInterface<ExtensionCase> {};

// A non-null lpstrDefExt switches the adding of extensions on. The chosen type's pattern then
// supplies the extension, and the default itself is used when that pattern is *.*.
TEST_P(SaveExtensionTest, NameWithoutExtensionGetsTheChosenTypes) {
    const ExtensionCase c = GetParam();
    headless::answerFileDialog([&](const FileDialogRequest&) { return FileDialogAnswer{c.typed, c.type}; });
    SaveCall call("Bitmap Files (*.BMP)\0*.bmp\0PNG Picture (*.png)\0*.png\0All files\0*.*\0", 0);
    call.ofn.lpstrDefExt = c.defaultExtension;
    ASSERT_TRUE(GetSaveFileName(&call.ofn));
    EXPECT_STREQ(call.file, c.saved);
    const std::string saved = c.saved;
    // The title must carry the added extension as well, so it is taken from the saved path and not
    // from the typed name.
    EXPECT_STREQ(call.title, saved.substr(saved.find_last_of('/') + 1).c_str());
}

// "/tmp/zoom" as type 2 becomes zoom.png although the default is bmp. A trailing period, as in
// "/tmp/name.", stops an extension from being added, while a period in a directory name does not.
INSTANTIATE_TEST_SUITE_P(
    Names, SaveExtensionTest,
    ::testing::Values(ExtensionCase{"/tmp/zoom", 1, "bmp", "/tmp/zoom.bmp"},
                      ExtensionCase{"/tmp/zoom", 2, "bmp", "/tmp/zoom.png"},
                      ExtensionCase{"/tmp/zoom", 3, "bmp", "/tmp/zoom.bmp"},      // a type naming no extension
                      ExtensionCase{"/tmp/zoom.BMP", 2, "bmp", "/tmp/zoom.BMP"},  // its own extension stays
                      ExtensionCase{"/tmp/a.b/zoom", 1, "bmp", "/tmp/a.b/zoom.bmp"},
                      ExtensionCase{"/tmp/name.", 1, "bmp", "/tmp/name."},
                      ExtensionCase{"/tmp/zoom", 2, nullptr, "/tmp/zoom"}));  // no default: as typed

TEST_F(DialogTest, SaveDialogRefusesAPathThatDoesNotFit) {
    std::string answer;
    // Captured by reference, so that assigning answer below changes what the next dialog returns.
    headless::answerFileDialog([&](const FileDialogRequest&) { return FileDialogAnswer{answer, 1}; });
    char file[16];
    SaveCall call("Bitmap Files (*.BMP)\0*.bmp\0", 0);
    call.ofn.lpstrFile = file;
    call.ofn.nMaxFile = sizeof file;

    answer = "/tmp/abcdef.bmp";  // 15 characters and the 0: fits exactly
    // The array has no initial value and is read as the proposed name, so it must be cleared
    // before the call.
    std::memset(file, 0, sizeof file);
    EXPECT_TRUE(GetSaveFileName(&call.ofn));
    EXPECT_STREQ(file, "/tmp/abcdef.bmp");

    // 16 characters and the 0 need 17 bytes, but the buffer has 16. The call must fail without
    // writing a shortened path.
    answer = "/tmp/abcdefg.bmp";  // one too many
    std::memset(file, 0, sizeof file);
    // Filling the title with a marker shows whether a refused call touches it. The last byte is
    // left alone as the terminator.
    std::memset(call.title, '#', sizeof call.title - 1);
    EXPECT_FALSE(GetSaveFileName(&call.ofn));
    EXPECT_STREQ(file, "");
    EXPECT_EQ(call.title[0], '#');
}

// Unlike a path that is too long, a long title does not fail the call. Four bytes hold three
// characters and the 0, so "zoom.bmp" becomes "zoo".
TEST_F(DialogTest, SaveDialogTitleIsCutToItsBuffer) {
    headless::answerFileDialog([](const FileDialogRequest&) { return FileDialogAnswer{"/tmp/zoom.bmp", 1}; });
    char title[4];
    SaveCall call("Bitmap Files (*.BMP)\0*.bmp\0", 0);
    call.ofn.lpstrFileTitle = title;
    call.ofn.nMaxFileTitle = sizeof title;
    EXPECT_TRUE(GetSaveFileName(&call.ofn));
    EXPECT_STREQ(title, "zoo");
    EXPECT_STREQ(call.file, "/tmp/zoom.bmp");
}

// The index a dialog answers with and the one stored in nFilterIndex, which is unsigned and
// 1-based.
struct IndexCase {
    int answered;
    DWORD stored;
};
std::ostream& operator<<(std::ostream& os, const IndexCase& c) { return os << "answered " << c.answered; }

class SaveTypeIndexTest : public DialogTest, public ::testing::WithParamInterface<IndexCase> {};

// An answer outside the list is moved to its nearest end. With the two types used here, 0 and -4
// become 1, and 3 becomes 2.
TEST_P(SaveTypeIndexTest, ChosenTypeIsOneOfTheList) {
    const IndexCase c = GetParam();
    headless::answerFileDialog([&](const FileDialogRequest&) { return FileDialogAnswer{"/tmp/x.flm", c.answered}; });
    SaveCall call(twoTypes, 0);
    ASSERT_TRUE(GetSaveFileName(&call.ofn));
    EXPECT_EQ(call.ofn.nFilterIndex, c.stored);
}

INSTANTIATE_TEST_SUITE_P(Indices, SaveTypeIndexTest,
                         ::testing::Values(IndexCase{1, 1}, IndexCase{2, 2}, IndexCase{0, 1}, IndexCase{3, 2},
                                           IndexCase{-4, 1}));

TEST_F(DialogTest, CancelledSaveDialogChangesNothing) {
    SaveCall call(twoTypes, OFN_PATHMUSTEXIST);
    std::strcpy(call.file, "previous");
    call.ofn.nFilterIndex = 1;
    // By default the dialog is cancelled.
    EXPECT_FALSE(GetSaveFileName(&call.ofn));
    // An explicit empty answer must act like the default cancel, so both calls are checked against
    // the same untouched buffers.
    headless::answerFileDialog([](const FileDialogRequest&) { return std::nullopt; });
    EXPECT_FALSE(GetSaveFileName(&call.ofn));
    EXPECT_STREQ(call.file, "previous");
    EXPECT_EQ(call.ofn.nFilterIndex, 1u);
    // Cancelled dialogs are recorded too, which lets the request be inspected although nothing was
    // chosen.
    ASSERT_EQ(headless::fileDialogsShown().size(), 2u);
    EXPECT_EQ(headless::fileDialogsShown()[0].fileName, "previous");
    EXPECT_EQ(headless::fileDialogsShown()[0].typeIndex, 1);
}

TEST_F(DialogTest, FilterListEndsAtItsEmptyString) {
    // The two zeros after *.x end the list. "Hidden" lies in the same literal, but must not be
    // reported as a type.
    SaveCall one("Only (*.x)\0*.x\0\0Hidden\0*.y\0", 0);
    // The result is ignored because the dialog is cancelled by default. Only the recorded request
    // matters.
    GetSaveFileName(&one.ofn);
    SaveCall none("", 0);
    GetSaveFileName(&none.ofn);
    ASSERT_EQ(headless::fileDialogsShown().size(), 2u);
    using Types = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(headless::fileDialogsShown()[0].types, (Types{{"Only (*.x)", "*.x"}}));
    EXPECT_TRUE(headless::fileDialogsShown()[1].types.empty());
}

TEST_F(DialogTest, FilterListWithoutItsEndIsReadOnlyUpToTheBound) {
    // One type, then a description that never ends within the first 4096 characters.
    std::vector<char> filter(4096, 'a');
    const char start[] = "Bitmap\0*.bmp";
    // sizeof counts the literal's own 0, so 13 bytes are copied and the pattern is terminated.
    // From index 13 on there are only 'a's, and reading on past 4096 would leave the vector.
    std::memcpy(filter.data(), start, sizeof start);
    SaveCall call(filter.data(), 0);
    GetSaveFileName(&call.ofn);
    ASSERT_EQ(headless::fileDialogsShown().size(), 1u);
    using Types = std::vector<std::pair<std::string, std::string>>;
    // The complete pair is kept and the unfinished description is dropped.
    EXPECT_EQ(headless::fileDialogsShown()[0].types, (Types{{"Bitmap", "*.bmp"}}));
}

}  // namespace
}  // namespace plat::test
