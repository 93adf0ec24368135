#include "platform/QtServices.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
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

// Every upper- and lower-case spelling of a short extension.
void CaseVariants(const QString& ext, int i, QString& current, QStringList& out) {
    if (i == ext.size()) {
        out << current;
        return;
    }
    const QChar c = ext[i];
    current[i] = c.toLower();
    CaseVariants(ext, i + 1, current, out);
    if (c.toUpper() != c.toLower()) {
        current[i] = c.toUpper();
        CaseVariants(ext, i + 1, current, out);
    }
}

}  // namespace

QString FileDialogFilter(std::string_view pattern) {
    if (const std::size_t semicolon = pattern.find(';'); semicolon != std::string_view::npos) {
        const QString first = FileDialogFilter(pattern.substr(0, semicolon));
        const QString rest = FileDialogFilter(pattern.substr(semicolon + 1));
        return first.isEmpty() ? rest : rest.isEmpty() ? first : first + ";;" + rest;
    }
    const QString p = FromUtf8(pattern);
    if (p.isEmpty()) return QString();
    if (!p.startsWith("*.") || p.size() > 6) return p;
    QString ext = p.mid(2);
    QStringList variants;
    QString current = ext;
    CaseVariants(ext, 0, current, variants);
    for (QString& v : variants) v.prepend("*.");
    return QString("%1 (%2)").arg(p, variants.join(' '));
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
    const QString path = QFileDialog::getOpenFileName(WidgetOf(owner), FromUtf8(request.Caption), StartPath(request),
                                                      FileDialogFilter(request.Pattern));
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
}

std::optional<std::string> QtServices::SaveFileDialog(WindowId owner, const FileDialogRequest& request) {
    // The overwrite question is the caller's, with its own text.
    const QString path =
        QFileDialog::getSaveFileName(WidgetOf(owner), FromUtf8(request.Caption), StartPath(request),
                                     FileDialogFilter(request.Pattern), nullptr, QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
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
    const QString path = QFileDialog::getExistingDirectory(WidgetOf(owner), FromUtf8(request.Caption), StartPath(request));
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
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
