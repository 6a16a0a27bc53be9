#include "platform/qt/save_dialog.h"

#include <sys/stat.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QVBoxLayout>

#include <functional>
#include <thread>
#include <utility>

#include "platform/dialogs.h"

namespace plat::qt {

namespace {

constexpr int kindRole = Qt::UserRole;

std::string encoded(const QString& path) { return QFile::encodeName(path).toStdString(); }
QString decoded(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

}  // namespace

// What a reading thread found: the listing of the path it was given and,
// where asked, whether a second path exists (lstat).
struct SaveDialog::Result {
    std::uint64_t generation;
    FolderListing listing;
    bool probeExists;
};

// Where the reading threads hand their results in. The dialog owns it; a
// thread holds it weakly, so a result that comes after the dialog closed
// finds nobody and is dropped.
struct SaveDialog::Inbox {
    std::function<void(const Result&)> deliver;
};

SaveDialog::SaveDialog(const FileDialogRequest& request, const QString& startFolder, const QString& fallbackFolder,
                       QWidget* parent)
    : QDialog(parent), request_(request), inbox_(std::make_shared<Inbox>()) {
    inbox_->deliver = [this](const Result& result) { received(result); };
    setWindowTitle(QStringLiteral("Save As"));

    folderLabel_ = new QLabel(this);
    folderLabel_->setObjectName(QStringLiteral("folder"));
    folderLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    upButton_ = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogToParent), QStringLiteral("&Up"), this);
    upButton_->setObjectName(QStringLiteral("up"));
    upButton_->setToolTip(QStringLiteral("The folder that holds this one (Alt+Up)"));
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("folderList"));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setUniformItemSizes(true);  // folder, link and file rows alike
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("fileName"));
    types_ = new QComboBox(this);
    types_->setObjectName(QStringLiteral("fileTypes"));
    saveButton_ = new QPushButton(QStringLiteral("&Save"), this);
    cancelButton_ = new QPushButton(QStringLiteral("Cancel"), this);
    // Return is the dialog's own (keyPressEvent): it enters a folder or takes the name.
    for (QPushButton* button : {upButton_, saveButton_, cancelButton_}) button->setAutoDefault(false);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Folder:"), this));
    top->addWidget(folderLabel_, 1);
    top->addWidget(upButton_);
    auto* bottom = new QGridLayout;
    auto* nameLabel = new QLabel(QStringLiteral("File &name:"), this);
    nameLabel->setBuddy(name_);
    auto* typeLabel = new QLabel(QStringLiteral("Save as &type:"), this);
    typeLabel->setBuddy(types_);
    bottom->addWidget(nameLabel, 0, 0);
    bottom->addWidget(name_, 0, 1);
    bottom->addWidget(saveButton_, 0, 2);
    bottom->addWidget(typeLabel, 1, 0);
    bottom->addWidget(types_, 1, 1);
    bottom->addWidget(cancelButton_, 1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(list_, 1);
    layout->addLayout(bottom);
    setTabOrder(name_, types_);
    setTabOrder(types_, saveButton_);
    setTabOrder(saveButton_, cancelButton_);
    setTabOrder(cancelButton_, list_);
    setTabOrder(list_, upButton_);
    resize(560, 400);

    // Each type is shown by its description, which names its pattern already.
    for (const auto& [description, pattern] : request_.types) types_->addItem(decoded(description).trimmed());
    if (!request_.types.empty())
        types_->setCurrentIndex(request_.typeIndex >= 1 && request_.typeIndex <= types_->count() ? request_.typeIndex - 1
                                                                                                 : 0);
    name_->setText(decoded(request_.fileName));
    name_->selectAll();
    name_->setFocus();

    connect(upButton_, &QPushButton::clicked, this, [this] { goUp(); });
    auto* up = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Up), this);  // owned by the dialog
    connect(up, &QShortcut::activated, this, [this] { goUp(); });
    connect(saveButton_, &QPushButton::clicked, this, [this] { tryAccept(); });
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    connect(types_, &QComboBox::currentIndexChanged, this, [this] { showEntries(); });
    connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { activate(item); });
    // A file picked in the list, by the mouse or by the keys, is the name.
    auto pick = [this](QListWidgetItem* item) {
        if (item && item->data(kindRole).toInt() == static_cast<int>(EntryKind::file)) name_->setText(item->text());
    };
    connect(list_, &QListWidget::itemClicked, this, pick);
    connect(list_, &QListWidget::currentItemChanged, this, [this, pick](QListWidgetItem* item) {
        if (list_->hasFocus()) pick(item);
    });

    // The start folder, else the last one that could be read, else home;
    // the dialog shows the first while it is read.
    for (const QString& folder : {startFolder, fallbackFolder, QDir::homePath()})
        if (!folder.isEmpty()) startFolders_.push_back(QDir::cleanPath(folder));
    if (startFolders_.empty()) startFolders_.push_back(QDir::rootPath());
    folder_ = startFolders_.front();
    folderLabel_->setText(folder_);
    read(folder_, Intent::start);
}

SaveDialog::~SaveDialog() = default;

void SaveDialog::read(const QString& path, Intent intent, const QString& probe) {
    intent_ = intent;
    target_ = path;
    const std::uint64_t generation = ++generation_;
    // A thread of its own for each reading: one that hangs in a dead mount
    // cannot be waited for, so it is let go and its result, if it ever comes,
    // is dropped by its generation or by the dialog being gone.
    std::thread([inbox = std::weak_ptr<Inbox>(inbox_), folder = encoded(path), other = encoded(probe), generation] {
        Result result{generation, listFolder(folder), false};
        struct stat info {};
        if (!other.empty() && result.listing.status != ListingStatus::listed)
            result.probeExists = lstat(other.c_str(), &info) == 0;
        QCoreApplication* application = QCoreApplication::instance();
        if (!application) return;
        QMetaObject::invokeMethod(
            application,
            [inbox, result] {
                if (const std::shared_ptr<Inbox> box = inbox.lock()) box->deliver(result);
            },
            Qt::QueuedConnection);
    }).detach();
}

void SaveDialog::received(const Result& result) {
    if (result.generation != generation_ || intent_ == Intent::none) return;  // a reading that was overtaken
    const Intent intent = std::exchange(intent_, Intent::none);
    const ListingStatus status = result.listing.status;
    switch (intent) {
        case Intent::start:
            if (status != ListingStatus::listed && ++startTry_ < startFolders_.size()) {
                folder_ = startFolders_[startTry_];
                folderLabel_->setText(folder_);
                read(folder_, Intent::start);
                return;
            }
            showFolder(status == ListingStatus::listed ? target_ : startFolders_.front(), result.listing);
            return;
        case Intent::enter:
            showFolder(target_, result.listing);
            return;
        case Intent::link:
            // A link to a folder is entered; one to anything else, or to
            // nothing, is a name to save under.
            if (status == ListingStatus::notFolder || status == ListingStatus::missing)
                name_->setText(QFileInfo(target_).fileName());
            else
                showFolder(target_, result.listing);
            return;
        case Intent::typed:
            if (status == ListingStatus::listed) {
                showFolder(target_, result.listing);
                name_->clear();
                name_->setFocus();
                return;
            }
            choose(typedPath_, result.probeExists);
            return;
        case Intent::none:
            return;
    }
}

void SaveDialog::showFolder(const QString& folder, const FolderListing& listing) {
    folder_ = folder;
    folderLabel_->setText(folder_);
    entries_ = listing.entries;
    if (listing.status == ListingStatus::listed) lastListed_ = folder_;
    showEntries();
}

std::string SaveDialog::patternsOfType() const {
    const int index = types_->currentIndex();
    if (index < 0 || index >= static_cast<int>(request_.types.size())) return "*";
    return request_.types[static_cast<std::size_t>(index)].second;
}

void SaveDialog::showEntries() {
    list_->clear();
    const std::string patterns = patternsOfType();
    QStyle* look = style();
    for (const FolderEntry& entry : entries_) {
        if (entry.kind == EntryKind::file && !matchesPatterns(entry.name, patterns)) continue;
        const QStyle::StandardPixmap icon = entry.kind == EntryKind::folder ? QStyle::SP_DirIcon
                                            : entry.kind == EntryKind::link ? QStyle::SP_DirLinkIcon
                                                                            : QStyle::SP_FileIcon;
        auto* item = new QListWidgetItem(look->standardIcon(icon), decoded(entry.name), list_);  // the list owns it
        item->setData(kindRole, static_cast<int>(entry.kind));
        if (entry.kind == EntryKind::link) item->setToolTip(QStringLiteral("A link"));
    }
}

void SaveDialog::activate(QListWidgetItem* item) {
    if (!item) return;
    const QString path = QDir(folder_).filePath(item->text());
    switch (static_cast<EntryKind>(item->data(kindRole).toInt())) {
        case EntryKind::folder:
            // Shown at once, empty until it has been read.
            folder_ = path;
            folderLabel_->setText(folder_);
            entries_.clear();
            showEntries();
            read(path, Intent::enter);
            return;
        case EntryKind::link:
            read(path, Intent::link);
            return;
        case EntryKind::file:
            name_->setText(item->text());
            tryAccept();
            return;
    }
}

void SaveDialog::goUp() {
    const QString parent = QFileInfo(folder_).path();
    if (parent == folder_) return;
    folder_ = QDir::cleanPath(parent);
    folderLabel_->setText(folder_);
    entries_.clear();
    showEntries();
    read(folder_, Intent::enter);
}

void SaveDialog::tryAccept() {
    const QString text = name_->text();
    if (text.isEmpty()) return;
    const QString typed = QDir::cleanPath(QDir::isAbsolutePath(text) ? text : QDir(folder_).filePath(text));
    // A name without an extension gets the chosen type's, before the
    // question whether to replace the file.
    QString path = typed;
    if (!hasExtension(encoded(path)) && !text.endsWith(QLatin1Char('/'))) {
        const std::string extension = typeExtension(request_, types_->currentIndex() + 1);
        if (!extension.empty()) path += QLatin1Char('.') + decoded(extension);
    }
    typedPath_ = path;
    // A folder is entered; anything else is the file chosen.
    read(typed, Intent::typed, path);
}

void SaveDialog::choose(const QString& path, bool exists) {
    if (exists && (request_.flags & OFN_OVERWRITEPROMPT) != 0) {
        const QMessageBox::StandardButton replace = QMessageBox::question(
            this, windowTitle(),
            QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(path).fileName()),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (replace != QMessageBox::Yes) {
            name_->setFocus();
            return;
        }
    }
    FileDialogAnswer answer;
    answer.path = encoded(path);
    answer.typeIndex = types_->currentIndex() >= 0 ? types_->currentIndex() + 1 : 1;
    answer_ = std::move(answer);
    QDialog::accept();
}

void SaveDialog::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && event->modifiers() == Qt::NoModifier) {
        // Return enters the folder picked in the list, and else takes the name.
        QWidget* focus = focusWidget();
        if (focus == cancelButton_)
            reject();
        else if (focus == upButton_)
            goUp();
        else if (focus == list_ && list_->currentItem() &&
                 list_->currentItem()->data(kindRole).toInt() != static_cast<int>(EntryKind::file))
            activate(list_->currentItem());
        else
            tryAccept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace plat::qt
