// The desktop's save dialog through its widgets, offscreen: what it lists,
// names typed into it, folders entered, the replace question, the type
// chosen, Esc, the folder it starts in, and the backend call around it.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include "platform/dialogs.h"
#include "platform/qt/save_dialog.h"
#include "tests/platform/qt/listing_fixture.h"
#include "tests/support/qt_fixture.h"

// Names in failure messages as text.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace plat::qttest {
namespace {

// A double click on the item as a user gives it: press, release, press again.
void doubleClick(QListWidget* list, QListWidgetItem* item) {
    // visualItemRect gives viewport coordinates, so the events below go to the viewport and not to
    // the list widget, whose own origin can differ by its frame.
    const QPoint at = list->visualItemRect(item).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

namespace fs = std::filesystem;

// Lets Qt deliver events until the condition holds, for up to 20 s.
bool settleUntil(const std::function<bool()>& done) {
    // The deadline uses the steady clock, so a change of the system time neither cuts the wait
    // short nor stretches it.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < end) {
        // Events are delivered before the first check, so even a condition that already holds gets
        // one round of them.
        QApplication::processEvents();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
}

// The path's bytes are read as UTF-8. Expected folders go through here so that they compare as
// QString with what the dialog reports.
QString text(const fs::path& path) { return QString::fromStdString(path.string()); }

// typeIndex counts from 1: 1 is the bitmap type, 2 the PNG type. The default extension stays "bmp"
// for both, so a result ending in .png shows that the chosen type's extension wins over it.
FileDialogRequest bitmapRequest(int typeIndex = 1, DWORD flags = OFN_OVERWRITEPROMPT) {
    FileDialogRequest request{};
    request.types = {{"Bitmap Files (*.BMP)", "*.bmp"}, {"PNG Picture (*.png)", "*.png"}};
    request.typeIndex = typeIndex;
    request.flags = flags;
    request.defaultExtension = "bmp";
    return request;
}

// Answers the next question box with the button, noting its text.
class QuestionAnswer {
public:
    // Create this before the key press that raises the question. The timer then fires inside
    // whatever event loop the box runs, even if that key press does not return until the box is
    // closed.
    explicit QuestionAnswer(QMessageBox::StandardButton button) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this, button] {
            // The cast gives null when no modal widget is up or when it is not a message box; the
            // next tick, 5 ms later, looks again.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            // The text is read and the count raised before the click, because the click closes the
            // box. The timer keeps running, so a further box would get the same answer and raise
            // the count again.
            text_ = box->text();
            ++asked_;
            box->button(button)->click();
        });
        timer_.start();
    }
    const QString& text() const { return text_; }
    int asked() const { return asked_; }

private:
    QTimer timer_;
    QString text_;
    int asked_ = 0;
};

// GoogleTest builds a new object of this class for each test, so each test has its own fixture
// folder and may delete from it. The tests reach the dialog's widgets by object name through
// part(), and wait for a folder to be read with settleUntil() on reading().
class QtSaveDialogTest : public QtBackendTest {
protected:
    void SetUp() override {
        QtBackendTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test works on an empty
        // path.
        ASSERT_FALSE(fixture.path().empty());
    }

    // The dialog shown over the fixture folder, once it has been read.
    std::unique_ptr<qt::SaveDialog> open(const FileDialogRequest& request, const QString& start = {},
                                         const QString& fallback = {}) {
        // An empty start stands for the fixture folder here, so a test cannot hand an empty start
        // on to the dialog through this helper.
        auto dialog =
            std::make_unique<qt::SaveDialog>(request, start.isEmpty() ? text(folder()) : start, fallback, nullptr);
        // show() returns at once, unlike exec(), which leaves the test to drive the events itself.
        dialog->show();
        dialog->activateWindow();
        // This is an EXPECT because an ASSERT cannot be used in a function that returns a value.
        // After a timeout the dialog is still handed back, with the failure recorded.
        EXPECT_TRUE(settleUntil([&] { return !dialog->reading(); })) << "the start folder is never read";
        return dialog;
    }
    template <typename W>
    static W* part(qt::SaveDialog& dialog, const char* name) {
        W* widget = dialog.findChild<W*>(QString::fromUtf8(name));
        // The failure does not stop the test, and most callers use the pointer directly. Renaming
        // a widget's object name in the dialog therefore gives this message and then a null
        // dereference.
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    static QStringList listed(qt::SaveDialog& dialog) {
        QStringList names;
        auto* list = part<QListWidget>(dialog, "folderList");
        for (int i = 0; i < list->count(); ++i) names << list->item(i)->text();
        return names;
    }
    static QListWidgetItem* row(qt::SaveDialog& dialog, const char* name) {
        const QList<QListWidgetItem*> found =
            part<QListWidget>(dialog, "folderList")->findItems(QString::fromUtf8(name), Qt::MatchExactly);
        // Callers have to check for null: a missing name is reported here but the test runs on.
        EXPECT_EQ(found.size(), 1) << name;
        return found.isEmpty() ? nullptr : found.front();
    }
    // Types into the name field and presses Return; true once the dialog closed.
    static bool typeAndReturn(qt::SaveDialog& dialog, const QString& typed) {
        auto* name = part<QLineEdit>(dialog, "fileName");
        // The keys add to what the field already holds, so callers start with an empty field. A
        // second call on the same dialog relies on the field being cleared when a folder is
        // entered.
        QTest::keyClicks(name, typed);
        QTest::keyClick(name, Qt::Key_Return);
        // Two outcomes end the wait: the dialog closes, or a typed folder has been read and the
        // field emptied. The empty field matters because right after Return the read may not have
        // begun, and reading() alone would look finished. The check after it tells the two apart:
        // "sub" ends the wait with the dialog visible, giving false. If the name just stays in the
        // field, false comes after the full 20 s.
        return settleUntil([&] { return !dialog.isVisible() || (!dialog.reading() && name->text().isEmpty()); }) &&
               !dialog.isVisible();
    }

    const fs::path& folder() const { return fixture.path(); }
    ListingFixtureFolder fixture;
};

TEST_F(QtSaveDialogTest, ListsFoldersAndLinksFirstThenTheFilesOfTheChosenType) {
    FileDialogRequest request = bitmapRequest();
    request.fileName = "prefilled";
    auto dialog = open(request);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Save As"));
    EXPECT_EQ(part<QLabel>(*dialog, "folder")->text(), text(folder()));
    // MANDEL.BMP is expected under the pattern *.bmp, so the match ignores case, while picture.png
    // is left out. Folders and links appear whatever the type.
    EXPECT_EQ(listed(*dialog), (QStringList{"dangling", "sub", "to-pipe", "to-sub", "MANDEL.BMP", "small.bmp"}));
    // The name field has the keys, with the name given selected so that typing replaces it.
    auto* name = part<QLineEdit>(*dialog, "fileName");
    // Focus needs an active window, which is why open() calls activateWindow().
    EXPECT_EQ(QApplication::focusWidget(), name);
    EXPECT_EQ(name->selectedText(), QStringLiteral("prefilled"));
    auto* types = part<QComboBox>(*dialog, "fileTypes");
    EXPECT_EQ(types->itemText(0), QStringLiteral("Bitmap Files (*.BMP)"));
    types->setCurrentIndex(1);
    // There is no wait between the change of type and this check, so the list has to be filtered
    // again before setCurrentIndex() returns.
    EXPECT_EQ(listed(*dialog), (QStringList{"dangling", "sub", "to-pipe", "to-sub", "picture.png"}));
}

TEST_F(QtSaveDialogTest, ATypedNameIsTakenInTheFolderWithTheTypesExtension) {
    struct Case {
        const char* what;
        int typeIndex;
        bool typeByKeys;  // Down in the type list before the name is typed
        QString typed;
        fs::path chosen;
        int chosenType;
    };
    // The parent folder is not expected to exist. The dialog is to hand the path back without
    // requiring that.
    const fs::path elsewhere = fs::temp_directory_path() / "spiralux-no-such-folder" / "x";
    // In the last row, a folder named abc gives "../abc/plain", which leads out of the folder and
    // back in. The dots there must not count as an extension, and the answer must come out tidied
    // as abc/plain.bmp.
    const Case cases[] = {
        {"a name without an extension gets the type's", 1, false, "new", folder() / "new.bmp", 1},
        {"the type given first is the one chosen", 2, false, "new", folder() / "new.png", 2},
        {"a type chosen by the keys", 1, true, "new", folder() / "new.png", 2},
        {"a name with an extension keeps it", 2, false, "new.bmp", folder() / "new.bmp", 2},
        {"a relative path is in the folder", 1, false, "sub/inner", folder() / "sub" / "inner.bmp", 1},
        {"an absolute path is taken as it is", 1, false, text(elsewhere), elsewhere.string() + ".bmp", 1},
        {"a name with a dot in the folder part only", 1, false, "../" + text(folder().filename()) + "/plain",
         folder() / "plain.bmp", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto dialog = open(bitmapRequest(c.typeIndex));
        // Down moves the box from its first entry to its second, so typeIndex 1 becomes 2 in the
        // answer.
        if (c.typeByKeys) QTest::keyClick(part<QComboBox>(*dialog, "fileTypes"), Qt::Key_Down);
        ASSERT_TRUE(typeAndReturn(*dialog, c.typed)) << "the dialog stays open";
        ASSERT_TRUE(dialog->answer().has_value());
        // The paths are compared as text, so a different spelling of the same file fails.
        EXPECT_EQ(dialog->answer()->path, c.chosen.string());
        EXPECT_EQ(dialog->answer()->typeIndex, c.chosenType);
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
    }
}

TEST_F(QtSaveDialogTest, ATypedFolderOrLinkToOneIsEnteredAndTheNextNameIsInIt) {
    for (const char* typed : {"sub", "to-sub", "sub/"}) {
        SCOPED_TRACE(typed);
        auto dialog = open(bitmapRequest());
        EXPECT_FALSE(typeAndReturn(*dialog, QString::fromUtf8(typed))) << "a folder's name is not a file's";
        // cleanPath drops the slash at the end of "sub/". For "to-sub" the link's own name is
        // expected, not the folder it points to.
        EXPECT_EQ(dialog->folder(), QDir::cleanPath(text(folder() / typed)));
        // An unreadable folder shows an empty list too, so this check is what proves that the
        // folder was really read.
        EXPECT_EQ(dialog->lastListedFolder(), dialog->folder());
        EXPECT_TRUE(listed(*dialog).isEmpty());
        ASSERT_TRUE(typeAndReturn(*dialog, "inner"));
        EXPECT_EQ(dialog->answer()->path, QDir::cleanPath(text(folder() / typed)).toStdString() + "/inner.bmp");
    }
}

TEST_F(QtSaveDialogTest, ListedFoldersAndLinksAreEnteredFilesPickedAndUpGoesBack) {
    auto dialog = open(bitmapRequest());
    auto* list = part<QListWidget>(*dialog, "folderList");
    // A click on a file puts its name in the field.
    QListWidgetItem* file = row(*dialog, "small.bmp");
    ASSERT_NE(file, nullptr);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(file).center());
    EXPECT_EQ(part<QLineEdit>(*dialog, "fileName")->text(), QStringLiteral("small.bmp"));
    // A double click on a folder enters it.
    QListWidgetItem* sub = row(*dialog, "sub");
    ASSERT_NE(sub, nullptr);
    doubleClick(list, sub);
    ASSERT_TRUE(settleUntil([&] { return !dialog->reading(); }));
    EXPECT_EQ(dialog->folder(), text(folder() / "sub"));
    // Up goes back; Return on a link to a folder enters it.
    part<QPushButton>(*dialog, "up")->click();
    ASSERT_TRUE(settleUntil([&] { return !dialog->reading(); }));
    EXPECT_EQ(dialog->folder(), text(folder()));
    list->setFocus();
    list->setCurrentItem(row(*dialog, "to-sub"));
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_TRUE(settleUntil([&] { return !dialog->reading(); }));
    EXPECT_EQ(dialog->folder(), text(folder() / "to-sub"));
    // Return on a list row must enter the folder without also accepting the dialog.
    EXPECT_TRUE(dialog->isVisible());
    // A link to a FIFO or to nothing is a name, not a folder.
    QTest::keyClick(list, Qt::Key_Up, Qt::AltModifier);
    // Alt+Up has left to-sub for the fixture folder, where the two links below are listed.
    ASSERT_TRUE(settleUntil([&] { return !dialog->reading(); }));
    for (const char* link : {"to-pipe", "dangling"}) {
        SCOPED_TRACE(link);
        QListWidgetItem* item = row(*dialog, link);
        ASSERT_NE(item, nullptr);
        doubleClick(list, item);
        ASSERT_TRUE(settleUntil([&] { return !dialog->reading(); }));
        EXPECT_EQ(dialog->folder(), text(folder()));
        // The name replaces the field's text: on the second pass the field still holds "to-pipe"
        // and must end up as just "dangling".
        EXPECT_EQ(part<QLineEdit>(*dialog, "fileName")->text(), QString::fromUtf8(link));
    }
}

TEST_F(QtSaveDialogTest, ReplacingAFileIsAskedWhenTheCallerWantsIt) {
    struct Case {
        const char* what;
        DWORD flags;
        QMessageBox::StandardButton answer;
        bool asked;
        bool chosen;
    };
    const Case cases[] = {
        {"asked, yes", OFN_OVERWRITEPROMPT, QMessageBox::Yes, true, true},
        {"asked, no", OFN_OVERWRITEPROMPT, QMessageBox::No, true, false},
        {"not asked", 0, QMessageBox::No, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto dialog = open(bitmapRequest(1, c.flags));
        QuestionAnswer answer(c.answer);
        auto* name = part<QLineEdit>(*dialog, "fileName");
        // Only "small" is typed, so the question has to be about the completed name, small.bmp,
        // which exists.
        QTest::keyClicks(name, "small");
        QTest::keyClick(name, Qt::Key_Return);
        settleUntil([&] { return !dialog->isVisible() || answer.asked() > 0; });
        // The count rises before the button is clicked, so the wait above can end while the dialog
        // is still open. After a No it is meant to stay open, so there is no closing to wait for.
        if (c.chosen) settleUntil([&] { return !dialog->isVisible(); });
        EXPECT_EQ(answer.asked() > 0, c.asked);
        if (c.asked) {
            EXPECT_TRUE(answer.text().contains(QStringLiteral("small.bmp already exists")))
                << answer.text().toStdString();
        }
        EXPECT_EQ(!dialog->isVisible(), c.chosen);
        EXPECT_EQ(dialog->answer().has_value(), c.chosen);
        if (c.chosen) {
            EXPECT_EQ(dialog->answer()->path, (folder() / "small.bmp").string());
        }
    }
}

TEST_F(QtSaveDialogTest, EscCancels) {
    auto dialog = open(bitmapRequest());
    QTest::keyClicks(part<QLineEdit>(*dialog, "fileName"), "picture");
    QTest::keyClick(part<QLineEdit>(*dialog, "fileName"), Qt::Key_Escape);
    // Nothing is waited for here, so the dialog must be closed by the time the key press returns.
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(dialog->answer().has_value());
}

TEST_F(QtSaveDialogTest, AFolderThatCannotBeReadShowsEmptyAndTheStartFallsBack) {
    // Nothing creates this folder, so reading it fails.
    const QString missing = text(folder() / "removed");
    struct Case {
        const char* what;
        QString start;
        QString fallback;
        QString opened;
    };
    const Case cases[] = {
        {"the start folder", text(folder()), text(folder() / "sub"), text(folder())},
        {"a start that cannot be read: the fallback", missing, text(folder() / "sub"), text(folder() / "sub")},
        {"a start that is a FIFO: the fallback", text(folder() / "pipe"), text(folder()), text(folder())},
        {"neither: home", missing, missing, QDir::cleanPath(QDir::homePath())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto dialog = open(bitmapRequest(), c.start, c.fallback);
        EXPECT_EQ(dialog->folder(), c.opened);
        EXPECT_EQ(dialog->lastListedFolder(), c.opened);
    }
    // A folder gone after it was listed shows empty, and the last folder read stays.
    auto dialog = open(bitmapRequest());
    // fs::remove deletes a directory only when it is empty, as sub is. The dialog has already read
    // its listing, so the row for sub is still there to double click.
    fs::remove(folder() / "sub");
    auto* list = part<QListWidget>(*dialog, "folderList");
    QListWidgetItem* sub = row(*dialog, "sub");
    ASSERT_NE(sub, nullptr);
    doubleClick(list, sub);
    ASSERT_TRUE(settleUntil([&] { return !dialog->reading(); }));
    // The fallback serves only the start: a folder entered later becomes the current one even
    // though it cannot be read.
    EXPECT_EQ(dialog->folder(), text(folder() / "sub"));
    EXPECT_TRUE(listed(*dialog).isEmpty());
    EXPECT_EQ(dialog->lastListedFolder(), text(folder()));
}

TEST_F(QtSaveDialogTest, TheChosenFileComesBackAndTheCurrentFolderFollowsIt) {
    const QString before = QDir::currentPath();
    // The request names no start folder, and the relative name typed below is expected to land
    // here, so the dialog has to start in the current folder.
    ASSERT_TRUE(QDir::setCurrent(text(folder())));
    HWND hwnd = makeWindow(100, 80);
    char file[260] = "";
    OPENFILENAME ofn{};
    ofn.hwndOwner = hwnd;
    // Each label and pattern ends with a null, and the literal's own terminator adds the second
    // null that closes the list.
    ofn.lpstrFilter = "Bitmap Files (*.BMP)\0*.bmp\0PNG Picture (*.png)\0*.png\0";
    ofn.nFilterIndex = 2;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.Flags = OFN_OVERWRITEPROMPT;
    ofn.lpstrDefExt = "bmp";
    // GetSaveFileName does not return until the dialog is done, so the typing has to come from a
    // timer that runs inside its event loop and is started before the call.
    QTimer typist;
    typist.setInterval(5);
    QObject::connect(&typist, &QTimer::timeout, [&typist] {
        auto* dialog = dynamic_cast<qt::SaveDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog->reading()) return;
        // Stopped before typing, so that a tick delivered during the key presses cannot type the
        // name a second time.
        typist.stop();
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileName"));
        QTest::keyClicks(name, "sub/chosen");
        QTest::keyClick(name, Qt::Key_Return);
    });
    typist.start();
    const BOOL chosen = GetSaveFileName(&ofn);
    const QString after = QDir::currentPath();
    // The current folder belongs to the whole process, so it is put back before the assertions,
    // which could leave the test early.
    QDir::setCurrent(before);
    ASSERT_TRUE(chosen);
    // The PNG type was picked by index 2, so its extension is added although lpstrDefExt says
    // "bmp".
    EXPECT_EQ(std::string(file), (folder() / "sub" / "chosen.png").string());
    EXPECT_EQ(ofn.nFilterIndex, 2u);
    EXPECT_EQ(after, text(folder() / "sub"));
}

}  // namespace
}  // namespace plat::qttest
