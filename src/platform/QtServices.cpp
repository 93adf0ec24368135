#include "platform/QtServices.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QPushButton>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QFileInfo>
#include <QGuiApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QProgressDialog>
#include <QStringList>

#include <climits>

#include "platform/DialogBuilder.h"
#include "platform/DialogTitleBar.h"
#include "platform/EntryPrinter.h"
#include "platform/QtColourChooser.h"
#include "platform/QtFontChooser.h"

namespace lorikeet {

WindowId IdOf(const QWidget* widget) { return reinterpret_cast<WindowId>(widget); }

QWidget* WidgetOf(WindowId id) { return reinterpret_cast<QWidget*>(id); }

namespace {

QString FromUtf8(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Room for a caption in a title bar, whose font the window manager chooses:
// a bold one a little larger than the box's own, and the buttons beside it.
int CaptionWidth(const QWidget& box, std::string_view caption) {
    QFont font = box.font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(FromUtf8(caption)) * 5 / 4 + 96;
}

QMessageBox::Icon IconOf(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Stop: return QMessageBox::Critical;
    case MessageIcon::Exclamation: return QMessageBox::Warning;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QString StartPath(const FileDialogRequest& r) {
    if (r.FileName.empty()) return FromUtf8(r.Directory);
    if (r.Directory.empty() || r.FileName.front() == '/') return FromUtf8(r.FileName);
    return QDir(FromUtf8(r.Directory)).filePath(FromUtf8(r.FileName));
}

// The folder chooser takes a folder that is not there yet: the export makes it.
class FolderDialog final : public QFileDialog {
public:
    explicit FolderDialog(QWidget* owner) : QFileDialog(owner) {
        setFileMode(QFileDialog::Directory);
        setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
        // Qt keeps the button off for a name not there; a new folder in a folder that is there will do.
        if (auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            connect(name, &QLineEdit::textChanged, this, [this] {
                if (auto* buttons = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox")))
                    if (QPushButton* open = buttons->button(QDialogButtonBox::Open); open && IsNewFolder())
                        open->setEnabled(true);
            });
    }

private:
    bool IsNewFolder() const {
        const QStringList chosen = selectedFiles();
        return chosen.size() == 1 && !QFileInfo::exists(chosen.front()) && QFileInfo(chosen.front()).dir().exists();
    }

protected:
    void accept() override {
        if (IsNewFolder()) {
            QDialog::accept();
            return;
        }
        QFileDialog::accept();
    }
};

std::optional<std::string> Chosen(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

}  // namespace

void SetUpFileDialog(QFileDialog& dialog, const FileDialogRequest& request) {
    if (!request.Caption.empty()) dialog.setWindowTitle(FromUtf8(request.Caption));
    const QString start = StartPath(request);
    if (request.FileName.empty()) {
        dialog.setDirectory(start);
    } else {
        dialog.selectFile(start);
    }
    // Names here are case-sensitive, the filters' matching is not.
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
    if (request.Pattern.empty()) return;
    const QStringList filters = FromUtf8(request.Pattern).split(QStringLiteral(";;"), Qt::SkipEmptyParts);
    dialog.setNameFilters(filters);
    const QString name = QFileInfo(FromUtf8(request.FileName)).fileName();
    for (const QString& filter : filters) {
        const QString extension = QString::fromStdString(FilterExtension(filter.toStdString()));
        for (const QString& pattern : filter.mid(filter.lastIndexOf('(') + 1).chopped(1).split(' '))
            if (!extension.isEmpty() && pattern.size() > 1 && name.endsWith(pattern.mid(1), Qt::CaseInsensitive)) {
                dialog.selectNameFilter(filter);
                return;
            }
    }
}

MessageAnswer QtServices::MessageBox(WindowId owner, std::string_view text, std::string_view caption,
                                     MessageIcon icon, MessageButtons buttons) {
    QMessageBox box(IconOf(icon), FromUtf8(caption), FromUtf8(text), QMessageBox::NoButton, WidgetOf(owner));
    UseDialogTitleBar(box);
    // A box is as wide as its text, and the window manager cuts a caption wider
    // than that in the middle: the box makes room for it and the close button.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(CaptionWidth(box, caption), 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    switch (buttons) {
    case MessageButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case MessageButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MessageButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MessageButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Ok: return MessageAnswer::Ok;
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    default: break;
    }
    // Closed with Escape or the close box: the cancelling answer.
    return buttons == MessageButtons::YesNo ? MessageAnswer::No
           : buttons == MessageButtons::Ok  ? MessageAnswer::Ok
                                            : MessageAnswer::Cancel;
}

std::optional<std::string> QtServices::OpenFileDialog(WindowId owner, const FileDialogRequest& request) {
    QFileDialog dialog(WidgetOf(owner));
    dialog.setFileMode(QFileDialog::ExistingFile);
    SetUpFileDialog(dialog, request);
    return Chosen(dialog);
}

std::optional<std::string> QtServices::SaveFileDialog(WindowId owner, const FileDialogRequest& request) {
    QFileDialog dialog(WidgetOf(owner));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The overwrite question is the caller's, with its own text.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    SetUpFileDialog(dialog, request);
    const std::optional<std::string> path = Chosen(dialog);
    if (!path) return std::nullopt;
    return WithFilterExtension(*path, dialog.selectedNameFilter().toStdString());
}

bool QtServices::ChooseFont(WindowId owner, FontChoice& choice) { return RunFontChooser(WidgetOf(owner), choice); }

bool QtServices::ChooseColor(WindowId owner, ColourChoice& choice) {
    return RunColourChooser(WidgetOf(owner), choice);
}

int QtServices::RunDialog(WindowId owner, const DialogTemplate& dialog, TransferRecord* record,
                          const DialogButtonHook& onButton) {
    return RunTemplateDialog(WidgetOf(owner), dialog, record, onButton);
}

std::optional<std::string> QtServices::ChooseFolder(WindowId owner, const FileDialogRequest& request) {
    // Qt's own dialog: the desktop's refuses a folder that does not exist.
    FolderDialog dialog(WidgetOf(owner));
    SetUpFileDialog(dialog, request);
    return Chosen(dialog);
}

void QtServices::SetClipboardText(std::string_view text) {
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(FromUtf8(text));
}

namespace {

// Qt's progress dialog, shown after a moment and redrawn a few times a
// second: a step costs next to nothing between redraws. Events are handled
// only while it is shown, modal to the whole program: Search All and the Guide
// Directory are windows of their own, and a click there in the middle of the
// task could open or close what it reads. Until then no key or click comes.
class QtProgressBox final : public ProgressBox {
public:
    QtProgressBox(QWidget* owner, std::string_view caption, std::string_view text)
        : dialog_(FromUtf8(text), QCoreApplication::translate("Dialogs", "Cancel"), 0, 0, owner) {
        dialog_.setWindowTitle(FromUtf8(caption));
        dialog_.setWindowModality(Qt::ApplicationModal);
        // It is shown here, not by its own timer.
        dialog_.setMinimumDuration(INT_MAX);
        dialog_.setAutoReset(false);
        dialog_.setAutoClose(false);
        clock_.start();
    }
    bool Step(std::size_t done, std::size_t total) override {
        if (clock_.elapsed() < (dialog_.isVisible() ? RedrawMs : ShowAfterMs)) return !dialog_.wasCanceled();
        clock_.restart();
        const int most = static_cast<int>(std::min<std::size_t>(total, INT_MAX));
        if (dialog_.maximum() != most) dialog_.setRange(0, most);
        if (most > 0) dialog_.setValue(static_cast<int>(std::min<std::size_t>(done, static_cast<std::size_t>(most))));
        if (!dialog_.isVisible()) dialog_.show();
        QCoreApplication::processEvents();
        return !dialog_.wasCanceled();
    }

private:
    static constexpr int ShowAfterMs = 300;
    static constexpr int RedrawMs = 50;
    QProgressDialog dialog_;
    QElapsedTimer clock_;
};

}  // namespace

std::unique_ptr<ProgressBox> QtServices::StartProgress(WindowId owner, std::string_view caption, std::string_view text) {
    return std::make_unique<QtProgressBox>(WidgetOf(owner), caption, text);
}

PrintOutcome QtServices::PrintEntry(WindowId owner, const PrintRequest& request) {
    return RunPrintDialog(WidgetOf(owner), request);
}

}  // namespace lorikeet
