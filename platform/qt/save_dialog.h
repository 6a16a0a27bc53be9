// The desktop's file dialog: a folder list, a name field and a type list. The
// folder is read on a thread of its own (platform/qt/folder_listing.h), so a
// slow or hung folder never holds up the window; one that cannot be read
// shows empty.
#pragma once

#include <QDialog>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/qt/folder_listing.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace plat::qt {

class SaveDialog : public QDialog {
public:
    // Opens in the start folder, or, when that cannot be read, in the
    // fallback, else in the home folder.
    SaveDialog(const FileDialogRequest& request, const QString& startFolder, const QString& fallbackFolder,
               QWidget* parent);
    ~SaveDialog() override;

    // The chosen file and type once the dialog was accepted.
    const std::optional<FileDialogAnswer>& answer() const { return answer_; }
    // The folder shown, and the last one that could be read.
    const QString& folder() const { return folder_; }
    const QString& lastListedFolder() const { return lastListed_; }
    // Whether a folder is being read.
    bool reading() const { return intent_ != Intent::none; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // What a listing under way was asked for.
    enum class Intent { none, start, enter, link, typed };
    struct Result;
    struct Inbox;

    void read(const QString& path, Intent intent, const QString& probe = {});
    void received(const Result& result);
    void showFolder(const QString& folder, const FolderListing& listing);
    void showEntries();
    void activate(QListWidgetItem* item);
    void goUp();
    void tryAccept();
    void choose(const QString& path, bool exists);
    std::string patternsOfType() const;

    FileDialogRequest request_;
    std::vector<QString> startFolders_;  // the folders the start tries, in turn
    std::size_t startTry_ = 0;
    QString folder_;
    QString lastListed_;
    QString target_;  // the folder, link or typed path being read
    QString typedPath_;
    Intent intent_ = Intent::none;
    std::uint64_t generation_ = 0;
    std::vector<FolderEntry> entries_;
    std::shared_ptr<Inbox> inbox_;
    std::optional<FileDialogAnswer> answer_;

    QLabel* folderLabel_;  // the widgets are owned by the dialog
    QPushButton* upButton_;
    QListWidget* list_;
    QLineEdit* name_;
    QComboBox* types_;
    QPushButton* saveButton_;
    QPushButton* cancelButton_;
};

}  // namespace plat::qt
