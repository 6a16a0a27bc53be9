// Message boxes, the save dialog, the clipboard, the help window, the
// cursor and the beep of the Qt backend.
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QPixmap>
#include <QPointer>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>

#include <algorithm>
#include <memory>

#include "platform/backend_view.h"
#include "platform/dialogs.h"
#include "platform/qt/bmp_framing.h"
#include "platform/qt/qt_backend_impl.h"
#include "platform/qt/resource_image.h"
#include "platform/qt/save_dialog.h"
#include "platform/qt/top_window.h"
#include "platform/resources.h"
#include "platform/window.h"

#ifndef SPIRALUX_DOCS_DIR
#define SPIRALUX_DOCS_DIR ""
#endif

namespace plat::qt {

namespace {

const QString paletteMimeType = QStringLiteral("application/x-spiralux-palette");
const QString bmpMimeType = QStringLiteral("image/bmp");
const QString pngMimeType = QStringLiteral("image/png");

// Larger clipboard data is not a picture or palette of the program's kind.
constexpr qsizetype maxPaletteBytes = 4 + 256 * 4;
// Text longer than the longest location file is not one of the program's.
constexpr qsizetype maxTextBytes = 1 << 20;
constexpr qsizetype maxBmpBytes = qsizetype{256} * 1024 * 1024;

constexpr UINT MB_ICONHAND = 0x0010;
constexpr UINT MB_ICONMASK = 0x00F0;
constexpr UINT MB_TYPEMASK = 0x000F;

QString fromModel(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QByteArray toBytes(const std::vector<std::uint8_t>& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

std::vector<std::uint8_t> fromBytes(const QByteArray& bytes) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    return std::vector<std::uint8_t>(p, p + bytes.size());
}

}  // namespace

int QtBackend::messageBox(const MessageBoxRequest& request) {
    flushPaints();
    // A box shown while a dialog is open stands over the dialog, and the
    // keyboard goes back to the window that had it when the box closes, so
    // that the focus the program then sets (a refused field) is where one types.
    const QPointer<QWidget> before = QApplication::activeWindow();
    QWidget* modal = QApplication::activeModalWidget();
    QMessageBox box(modal ? modal : windowWidget(request.owner));
    struct GiveBack {
        const QPointer<QWidget>& window;
        ~GiveBack() {
            if (!window) return;
            window->raise();
            window->activateWindow();
        }
    } giveBack{before};
    box.setWindowTitle(fromModel(request.caption));
    box.setTextFormat(Qt::PlainText);
    box.setText(fromModel(request.text));
    switch (request.type & MB_ICONMASK) {
        case MB_ICONHAND:
            box.setIcon(QMessageBox::Critical);
            break;
        case MB_ICONQUESTION:
            box.setIcon(QMessageBox::Question);
            break;
        case MB_ICONEXCLAMATION:
            box.setIcon(QMessageBox::Warning);
            break;
        case MB_ICONINFORMATION:
            box.setIcon(QMessageBox::Information);
            break;
        default:
            box.setIcon(QMessageBox::NoIcon);
            break;
    }
    if ((request.type & MB_TYPEMASK) == MB_YESNO) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    // A box is modal: exec() blocks as the old call did.
    switch (box.exec()) {
        case QMessageBox::Yes:
            return IDYES;
        case QMessageBox::No:
            return IDNO;
        default:
            return IDOK;
    }
}

std::optional<FileDialogAnswer> QtBackend::saveFileName(const FileDialogRequest& request) {
    flushPaints();
    SaveDialog dialog(request, QDir::currentPath(), lastListedFolder_, windowWidget(request.owner));
    const bool chosen = dialog.exec() == QDialog::Accepted && dialog.answer();
    if (!dialog.lastListedFolder().isEmpty()) lastListedFolder_ = dialog.lastListedFolder();
    if (!chosen) return std::nullopt;
    // The save dialog leaves the current directory where the user went.
    QDir::setCurrent(QFileInfo(QFile::decodeName(QByteArray::fromStdString(dialog.answer()->path))).absolutePath());
    return dialog.answer();
}

void QtBackend::setClipboard(const ClipboardContents& contents) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    auto data = std::make_unique<QMimeData>();
    bool any = false;
    if (contents.dib) {
        // Other programs paste a BMP file or a PNG.
        if (std::optional<std::vector<std::uint8_t>> file = bmpFileFromDib(*contents.dib)) {
            const QByteArray bmp = toBytes(*file);
            data->setData(bmpMimeType, bmp);
            const QImage image = QImage::fromData(bmp, "BMP");
            if (!image.isNull()) {
                QByteArray png;
                QBuffer buffer(&png);
                buffer.open(QIODevice::WriteOnly);
                if (image.save(&buffer, "PNG")) data->setData(pngMimeType, png);
            }
            any = true;
        }
    }
    if (contents.palette) {
        data->setData(paletteMimeType, toBytes(*contents.palette));
        any = true;
    }
    if (contents.text) {
        data->setText(QString::fromUtf8(contents.text->data(), static_cast<qsizetype>(contents.text->size())));
        any = true;
    }
    if (any)
        clipboard->setMimeData(data.release());  // the clipboard owns it
    else
        clipboard->clear();
}

ClipboardContents QtBackend::clipboard() {
    ClipboardContents contents;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data) return contents;
    if (data->hasFormat(bmpMimeType)) {
        const QByteArray bmp = data->data(bmpMimeType);
        if (bmp.size() <= maxBmpBytes)
            contents.dib = dibFromBmpFile(reinterpret_cast<const std::uint8_t*>(bmp.constData()),
                                          static_cast<std::size_t>(bmp.size()));
    }
    if (data->hasFormat(paletteMimeType)) {
        const QByteArray palette = data->data(paletteMimeType);
        if (palette.size() <= maxPaletteBytes) contents.palette = fromBytes(palette);
    }
    if (data->hasText()) {
        const QByteArray text = data->text().toUtf8();
        if (text.size() <= maxTextBytes) contents.text = text.toStdString();
    }
    return contents;
}

void QtBackend::beep(UINT) { QApplication::beep(); }

void QtBackend::setCursor(HCURSOR cursor) {
    const view::CursorInfo info = view::cursorInfo(cursor);
    if (info.exists && info.system && info.name == IDC_WAIT) {
        if (!waitCursor_) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        waitCursor_ = true;
        return;
    }
    if (waitCursor_) QGuiApplication::restoreOverrideCursor();
    waitCursor_ = false;

    // The program's own cursor from its image; a cursor that cannot be
    // shown as it is becomes a cross, which serves for aiming at the picture.
    QCursor shape(Qt::CrossCursor);
    if (!info.exists) {
        shape = QCursor(Qt::ArrowCursor);
    } else if (info.system) {
        shape = QCursor(info.name == IDC_CROSS ? Qt::CrossCursor : Qt::ArrowCursor);
    } else {
        const auto& cursors = registeredResources().cursors;
        if (auto it = cursors.find(info.name); it != cursors.end()) {
            const QImage picture = toImage(it->second);
            if (!picture.isNull()) shape = QCursor(QPixmap::fromImage(picture), it->second.hotX, it->second.hotY);
        }
    }
    cursor_ = shape;
    for (auto& [hwnd, top] : tops_)
        if (top) top->surface()->setCursor(cursor_);
}

void QtBackend::showHelp(const std::string& helpFile) {
    // "Name.HLP" is shown as Name.html from the program's share folder, or
    // from the source tree's docs/ folder in a build tree.
    QString name = fromModel(helpFile);
    name = name.mid(std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\'))) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot > 0) name.truncate(dot);
    const QString document = name + QStringLiteral(".html");
    const QStringList folders{QCoreApplication::applicationDirPath() + QStringLiteral("/../share/spiralux"),
                              QString::fromUtf8(SPIRALUX_DOCS_DIR)};
    QString path;
    for (const QString& folder : folders) {
        if (folder.isEmpty()) continue;
        const QFileInfo candidate(QDir(folder), document);
        if (!name.isEmpty() && candidate.isFile()) {
            path = candidate.absoluteFilePath();
            break;
        }
    }
    if (!help_) {
        help_ = OwnedWidget<QTextBrowser>(new QTextBrowser);
        help_->setOpenExternalLinks(true);
        help_->resize(640, 560);
        // The help window is a viewer: Esc closes it, as in other programs' viewers.
        auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), help_.get());  // owned by the viewer
        QObject::connect(escape, &QShortcut::activated, help_.get(), &QWidget::close);
        const QImage icon = programIcon();
        if (!icon.isNull()) help_->setWindowIcon(QIcon(QPixmap::fromImage(icon)));
    }
    if (!path.isEmpty()) {
        help_->setSource(QUrl::fromLocalFile(path));
        const QString title = help_->documentTitle();
        help_->setWindowTitle(title.isEmpty() ? name : title);
    } else {
        help_->setPlainText(QStringLiteral("The help document %1 was not found.").arg(document));
        help_->setWindowTitle(name);
    }
    help_->show();
    help_->raise();
    help_->activateWindow();
}

void QtBackend::closeHelp() {
    help_ = OwnedWidget<QTextBrowser>();
    pendingDeletes_ = true;
}

QWidget* QtBackend::helpWindow() const { return help_.get(); }

}  // namespace plat::qt
