/*
 * Builds Qt widgets from a dialog template and carries values between them and a transfer record.
 * The constructor measures the font first, because positions and sizes are counted in its units;
 * then Build makes the widgets and Write fills them from the record, if there is one. Build fills
 * two lookups together: widgets_ by the control's place in the template and controls_ by its id.
 * Button clicks, and choices in a list box with the Notify style, arrive in Press, which asks the
 * hook before it treats OK or Cancel itself. Read runs there on OK, before the dialog ends, so the
 * record is complete when exec returns.
 */
#include "platform/DialogBuilder.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSvgRenderer>
#include <QToolButton>

#include <algorithm>
#include <array>

#include "base/Ascii.h"
#include "text/CodePage.h"
#include "platform/DialogTitleBar.h"
#include "platform/HistoryCombo.h"
#include "resources/DialogLabels.h"
#include "resources/DialogResources.h"

namespace lorikeet {
namespace {

bool Has(const ControlTemplate& c, std::uint32_t style) { return (c.Style & style) != 0; }

bool IsButton(ControlClass k) {
    return k == ControlClass::PushButton || k == ControlClass::StandardButton || k == ControlClass::PictureButton;
}

// Draws the button's SVG into a transparent square of `size` pixels. Without a picture, or with a
// size of zero or less, the icon is empty and the button shows its text alone.
QIcon FaceIcon(int id, int size) {
    const std::string_view svg = ButtonFaceSvg(id);
    if (svg.empty() || size <= 0) return {};
    QSvgRenderer renderer(QByteArray(svg.data(), static_cast<qsizetype>(svg.size())));
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    // The painter has to let go of the pixmap before the icon takes a copy of it.
    painter.end();
    return QIcon(pixmap);
}

// A text with its mnemonic ampersands shown as ampersands, for labels that
// have no control to move to.
QString WithoutMnemonic(QString text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The ampersand is dropped and the character after it copied unseen, so "&File" gives
        // "File" and "A && B" gives "A & B". One at the very end has nothing to mark and stays.
        if (text[i] == '&' && i + 1 < text.size()) {
            ++i;
        }
        out += text[i];
    }
    return out;
}

}  // namespace

DialogUnits DialogUnitsOf(const QFont& font) {
    // The average over the letters, as dialog units have always been measured:
    // a font's own average width leans on narrow letters and spaces and
    // leaves texts too little room.
    const QFontMetrics metrics(font);
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // Adding 26, half of the 52 letters, rounds to the nearest pixel: an advance of 390 gives 416
    // / 52 = 8, one of 389 gives 415 / 52 = 7.
    const int width = (metrics.horizontalAdvance(letters) + 26) / 52;
    // Neither unit falls below 1, so a font without usable metrics can't shrink the dialog to
    // nothing.
    return {width > 0 ? width : 1, metrics.height() > 0 ? metrics.height() : 1};
}

// The bytes are copied into a QByteArray because translate wants a zero at the end, which a
// string_view doesn't promise.
QString TemplateText(std::string_view text) {
    if (text.empty()) return {};
    // The template's texts are marked in the "Dialogs" context of the translation template.
    return QCoreApplication::translate("Dialogs", QByteArray(text.data(), static_cast<qsizetype>(text.size())).constData());
}

QString DialogText(std::string_view bytes, bool dos) {
    if (dos) return QString::fromStdString(ToUtf8(bytes, CodePage::CP437));
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string DialogBytes(const QString& text, bool dos) {
    if (!dos) return text.toStdString();
    // The code page turned round: made on the first DOS text and kept, it gives the character of
    // each byte, and the loop below searches it for the byte of a character.
    static const std::array<char32_t, 256> page = [] {
        std::array<char32_t, 256> p{};
        for (int b = 0; b < 256; ++b) p[static_cast<std::size_t>(b)] = ToUnicode(CodePage::CP437, static_cast<uint8_t>(b));
        return p;
    }();
    std::string out;
    for (const char32_t cp : text.toStdU32String()) {
        char byte = '?';
        if (cp >= 0x20 && cp < 0x7F) {
            byte = static_cast<char>(cp);
        } else {
            // The first byte with this character wins. The search starts at 1, so no zero byte
            // gets into the text, and a character the page lacks, such as the euro sign, stays
            // '?'. One code point gives one byte, even where QString holds it as two units.
            for (std::size_t b = 1; b < page.size(); ++b)
                if (page[b] == cp) {
                    byte = static_cast<char>(b);
                    break;
                }
        }
        out += byte;
    }
    return out;
}

// The template is kept by reference and the record by pointer, so both must outlive the dialog.
TemplateDialog::TemplateDialog(QWidget* owner, const DialogTemplate& dialog, TransferRecord* record,
                               DialogButtonHook onButton)
    : QDialog(owner), dialog_(dialog), record_(record), onButton_(std::move(onButton)) {
    UseDialogTitleBar(*this);
    setWindowTitle(TemplateText(dialog.Caption));
    setModal(true);
    QFont font = QApplication::font();
    if (!dialog.FontFace.empty()) {
        font.setFamily(DialogText(dialog.FontFace, false));
        font.setPointSize(dialog.FontPoints > 0 ? dialog.FontPoints : 8);
    }
    // Set before Build, so that the controls inherit the font their places are measured in.
    setFont(font);
    units_ = DialogUnitsOf(font);
    Build();
    if (record_) Write(*record_);
    setFixedSize(units_.X(dialog.Width), units_.Y(dialog.Height));
    // The template's position counts from the owner's top left corner, so it is mapped to the
    // screen. Without an owner the placing is left to the window system.
    if (owner) move(owner->mapToGlobal(QPoint(units_.X(dialog.X), units_.Y(dialog.Y))));
}

QRect TemplateDialog::Place(const ControlTemplate& c) const {
    return {units_.X(c.X), units_.Y(c.Y), units_.X(c.Width), units_.Y(c.Height)};
}

void TemplateDialog::Build() {
    const auto& controls = dialog_.Controls;
    std::vector<QWidget*> background;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const ControlTemplate& c = controls[i];
        QWidget* w = Make(c);
        // A null is stored too: widgets_ must keep the same indexes as the template's controls, as
        // ShownText and SetBuddies rely on it.
        widgets_.push_back(w);
        if (!w) continue;
        w->setGeometry(Place(c));
        // A combo box keeps the template's width but takes the height its style asks for.
        if (c.Class == ControlClass::ComboBox) w->resize(w->width(), w->sizeHint().height());
        if (Has(c, ControlStyle::Disabled)) w->setEnabled(false);
        // Controls with id -1 can't be found by Control, so Write and Read pass them by. If two
        // share another id, the later one is found.
        if (c.Id != -1) {
            w->setObjectName(QStringLiteral("control_%1").arg(c.Id));
            controls_[c.Id] = w;
        }
        // Gathered in template order and lowered from last to first: the first ends at the very
        // back, and frames that overlap keep their order among themselves.
        if (c.Class == ControlClass::ShadedFrame || c.Class == ControlClass::GroupFrame ||
            c.Class == ControlClass::Divider)
            background.push_back(w);
        // Qt would treat all radio buttons of one parent as a single choice, so each run gets a
        // button group of its own. The button at the start of its range opens the group and those
        // after it join the newest one.
        if (c.Class == ControlClass::RadioButton) {
            const ControlRange range = RadioGroupOf(dialog_, i);
            if (range.First == i) {
                groups_.push_back({new QButtonGroup(this), {}});
                groups_.back().buttons->setExclusive(true);
            }
            if (!groups_.empty()) {
                groups_.back().buttons->addButton(static_cast<QAbstractButton*>(w));
                groups_.back().ids.push_back(c.Id);
            }
        }
        if (IsButton(c.Class)) {
            auto* button = static_cast<QAbstractButton*>(w);
            const int id = c.Id;
            connect(button, &QAbstractButton::clicked, this, [this, id] { Press(id); });
        }
    }
    // Panels and frames stand behind the controls they hold, whatever their place in the template.
    for (auto it = background.rbegin(); it != background.rend(); ++it) (*it)->lower();
    // Waits until all widgets exist, since a label may belong to a control further on in the
    // template.
    SetBuddies();
    // A combo box with CaseFrom follows that check box in how its history minds case. The
    // connection is there before the constructor calls Write, so a box the record turns on reaches
    // the combo box as well.
    for (const ControlTemplate& c : controls) {
        auto* combo = qobject_cast<QComboBox*>(Control(c.Id));
        auto* box = qobject_cast<QCheckBox*>(Control(c.CaseFrom));
        if (c.CaseFrom == 0 || !combo || !box) continue;
        connect(box, &QCheckBox::toggled, combo, [combo](bool on) { SetHistoryCase(*combo, on); });
    }
}

// Makes the widget as a child of the dialog, which deletes it. Place, state and id are left to
// Build. Other methods cast the widget by its template class without a check, so a change of
// widget type here must be followed in Build, SetBuddies, Write and Read.
QWidget* TemplateDialog::Make(const ControlTemplate& c) {
    const bool dos = Has(c, ControlStyle::DosText);
    // DOS text is a guide's or the user's, never the template's own words.
    const QString text = dos ? DialogText(c.Text, true) : TemplateText(c.Text);
    switch (c.Class) {
        case ControlClass::Static: {
            auto* label = new QLabel(this);
            // Keeps Qt from taking a text with angle brackets for markup.
            label->setTextFormat(Qt::PlainText);
            label->setText(text);
            label->setAlignment((Has(c, ControlStyle::Centre) ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
            label->setWordWrap(Has(c, ControlStyle::WordWrap));
            return label;
        }
        case ControlClass::Edit: {
            auto* edit = new QLineEdit(this);
            // The limit comes before the text, so it holds for the template's own text too.
            if (c.TextLimit > 0) edit->setMaxLength(c.TextLimit);
            edit->setText(text);
            return edit;
        }
        case ControlClass::ComboBox: {
            auto* combo = new QComboBox(this);
            combo->setEditable(true);
            OfferHistory(*combo);
            // No length limit in the edit: Qt would cut a pasted text without a word. Read says it was cut.
            combo->setEditText(text);
            return combo;
        }
        case ControlClass::ListBox: {
            auto* list = new QListWidget(this);
            list->setSelectionMode(QAbstractItemView::SingleSelection);
            if (Has(c, ControlStyle::Notify)) {
                const int id = c.Id;
                connect(list, &QListWidget::currentRowChanged, this, [this, id] {
                    if (!writing_) Press(id);
                });
            }
            return list;
        }
        case ControlClass::CheckBox: return new QCheckBox(text, this);
        case ControlClass::RadioButton: return new QRadioButton(text, this);
        case ControlClass::PushButton: {
            auto* button = new QPushButton(text, this);
            // In a dialog Qt lets a push button with the focus take over Enter; switched off,
            // Enter stays with the button that has the Default style.
            button->setAutoDefault(false);
            button->setDefault(Has(c, ControlStyle::Default));
            // A hot spot takes no focus, so a click on it leaves the caret where it was.
            if (Has(c, ControlStyle::HotSpot)) {
                // Drawn by the style, even a flat button shows a frame when pressed or hovered.
                button->setFocusPolicy(Qt::NoFocus);
                button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
            }
            return button;
        }
        case ControlClass::StandardButton: {
            const std::string_view own = c.Text.empty() ? StandardButtonText(c.Id) : c.Text;
            auto* button = new QPushButton(TemplateText(own), this);
            // Sizes in pixels: a button 38 high gives a side of 30, and the picture drawn at 30 is
            // shown at 30 / 2 + 4 = 19.
            const int side = units_.Y(c.Height) - 8;
            button->setIcon(FaceIcon(c.Id, side));
            button->setIconSize(QSize(side / 2 + 4, side / 2 + 4));
            button->setAutoDefault(false);
            button->setDefault(Has(c, ControlStyle::Default));
            return button;
        }
        case ControlClass::PictureButton: {
            auto* button = new QToolButton(this);
            button->setText(text);
            button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            const int side = units_.X(c.Width) - 8;
            // The picture must leave room for the line of text below it: in a button of 80 by 70
            // pixels with a font 16 high, the smaller of 72 and 70 - 16 - 8 = 46 is taken.
            const int picture = std::min(side, units_.Y(c.Height) - QFontMetrics(font()).height() - 8);
            button->setIcon(FaceIcon(c.Id, 64));
            button->setIconSize(QSize(picture, picture));
            return button;
        }
        case ControlClass::ShadedFrame: {
            auto* frame = new QFrame(this);
            frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
            frame->setLineWidth(1);
            // Without this the frame wouldn't paint the darker window colour set below. The
            // controls on it are children of the dialog, not of the frame, so they keep their own
            // colours.
            frame->setAutoFillBackground(true);
            QPalette p = frame->palette();
            p.setColor(QPalette::Window, p.color(QPalette::Window).darker(106));
            frame->setPalette(p);
            return frame;
        }
        case ControlClass::GroupFrame: return new QGroupBox(text, this);
        case ControlClass::Divider: {
            auto* line = new QFrame(this);
            line->setFrameStyle((c.Height > c.Width ? QFrame::VLine : QFrame::HLine) | QFrame::Sunken);
            return line;
        }
    }
    return nullptr;
}

QString TemplateDialog::ShownText(std::size_t index) const {
    QWidget* w = index < widgets_.size() ? widgets_[index] : nullptr;
    if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
    if (auto* group = qobject_cast<QGroupBox*>(w)) return group->title();
    return {};
}

void TemplateDialog::SetBuddies() {
    const auto& controls = dialog_.Controls;
    // ControlName gets the texts as the widgets show them, translated, not as the template spells
    // them.
    const auto shown = [this](std::size_t i) { return ShownText(i).toStdString(); };
    // Named from their labels once here, for every dialog: a screen reader
    // says a text box's label with it, as a button's own text.
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (widgets_[i] && LabelOf(dialog_, i))
            widgets_[i]->setAccessibleName(QString::fromStdString(ControlName(dialog_, i, shown)));
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const ControlTemplate& c = controls[i];
        if (c.Class != ControlClass::Static || c.Text.find('&') == std::string_view::npos) continue;
        // The control the label names, else the next one that takes the focus.
        QWidget* buddy = nullptr;
        for (std::size_t k = 0; !buddy && k < controls.size(); ++k)
            if (LabelOf(dialog_, k) == i) buddy = widgets_[k];
        // Controls without an id aren't in controls_ and are passed over.
        for (std::size_t k = i + 1; !buddy && k < controls.size(); ++k) {
            const ControlClass kind = controls[k].Class;
            if (kind != ControlClass::Static && kind != ControlClass::ShadedFrame &&
                kind != ControlClass::GroupFrame && kind != ControlClass::Divider && controls_.count(controls[k].Id))
                buddy = controls_[controls[k].Id];
        }
        auto* label = static_cast<QLabel*>(widgets_[i]);
        if (buddy)
            label->setBuddy(buddy);
        else
            label->setText(WithoutMnemonic(label->text()));
    }
}

void TemplateDialog::Write(const TransferRecord& record) {
    // What the program writes is no choice of the user's: a list box tells no one of it.
    writing_ = true;
    // An exclusive group refuses to switch off its checked button, so a record with another
    // choice, or none, could not be shown one button at a time.
    for (Group& g : groups_) g.buttons->setExclusive(false);
    // ShowRadioGroups works on a copy, as the caller's record must not change.
    TransferRecord shown = record;
    ShowRadioGroups(dialog_, shown);
    for (const ControlTemplate& c : dialog_.Controls) {
        const TransferField* f = shown.Field(c.Id);
        QWidget* w = Control(c.Id);
        if (!f || !w) continue;
        const bool dos = Has(c, ControlStyle::DosText);
        switch (c.Class) {
            case ControlClass::CheckBox:
            case ControlClass::RadioButton: static_cast<QAbstractButton*>(w)->setChecked(f->Word == 1); break;
            case ControlClass::Edit: static_cast<QLineEdit*>(w)->setText(DialogText(f->Text, dos)); break;
            case ControlClass::Static: static_cast<QLabel*>(w)->setText(DialogText(f->Text, dos)); break;
            case ControlClass::ComboBox: {
                auto* combo = static_cast<QComboBox*>(w);
                combo->clear();
                for (const std::string& item : f->List) combo->addItem(DialogText(item, dos));
                // Comes after the items: the first item added to an empty combo box becomes its
                // current text and would replace this one.
                combo->setEditText(DialogText(f->Text, dos));
                // Typing replaces the last text; an arrow key keeps it.
                combo->lineEdit()->selectAll();
                break;
            }
            case ControlClass::ListBox: {
                auto* list = static_cast<QListWidget*>(w);
                list->clear();
                for (const std::string& item : f->List) list->addItem(DialogText(item, dos));
                // Word counts from 1: 3 in a list of five selects row 2, while 0 or a number past
                // the end selects nothing.
                list->setCurrentRow(f->Word >= 1 && f->Word <= f->List.size() ? f->Word - 1 : -1);
                break;
            }
            default: break;
        }
    }
    for (Group& g : groups_) g.buttons->setExclusive(true);
    writing_ = false;
}

// Takes the controls' values into the fields that share their ids; other fields stay as they are.
// A combo box gives back its text only, not its list.
void TemplateDialog::Read(TransferRecord& record) const {
    for (const ControlTemplate& c : dialog_.Controls) {
        TransferField* f = record.Field(c.Id);
        QWidget* w = Control(c.Id);
        if (!f || !w) continue;
        const bool dos = Has(c, ControlStyle::DosText);
        auto text = [&](const QString& s) {
            const std::string bytes = DialogBytes(s, dos);
            // Capacity limits the bytes, not the characters, so the text is converted first and
            // then fitted. Whatever is lost on the way, even one character, sets Cut.
            const std::string_view fitted = FitText(bytes, f->Capacity);
            // UTF-8 text is never cut inside a character.
            f->Text = dos ? fitted : CutUtf8(bytes, fitted.size());
            f->Cut = f->Text.size() < bytes.size();
        };
        switch (c.Class) {
            case ControlClass::CheckBox:
            case ControlClass::RadioButton: f->Word = static_cast<QAbstractButton*>(w)->isChecked() ? 1 : 0; break;
            case ControlClass::Edit: text(static_cast<QLineEdit*>(w)->text()); break;
            case ControlClass::Static: text(static_cast<QLabel*>(w)->text()); break;
            case ControlClass::ComboBox: text(static_cast<QComboBox*>(w)->currentText()); break;
            case ControlClass::ListBox: {
                const auto* list = static_cast<QListWidget*>(w);
                f->List.clear();
                // List items are taken whole; the capacity is not applied to them.
                for (int i = 0; i < list->count(); ++i) f->List.push_back(DialogBytes(list->item(i)->text(), dos));
                // The reverse of Write: row 2 gives 3, and no selection, row -1, gives 0.
                f->Word = static_cast<std::uint16_t>(list->currentRow() + 1);
                break;
            }
            default: break;
        }
    }
}

// Works for a text box or the edit of a combo box and does nothing for other controls. The
// selection Write leaves in a combo box is dropped, and a position past the end goes to the end:
// 50 in a text of 12 becomes 12.
void TemplateDialog::PlaceCaret(int control, std::size_t position) {
    QLineEdit* edit = nullptr;
    if (auto* combo = qobject_cast<QComboBox*>(Control(control))) edit = combo->lineEdit();
    if (!edit) edit = qobject_cast<QLineEdit*>(Control(control));
    if (!edit) return;
    edit->setFocus(Qt::OtherFocusReason);
    edit->deselect();
    edit->setCursorPosition(static_cast<int>(std::min<std::size_t>(position, static_cast<std::size_t>(edit->text().size()))));
}

// A hook that answers Handled ends the matter, even for OK: the record is then not read here and
// the dialog stays open unless the hook closes it. Ids other than OK and Cancel do nothing more.
void TemplateDialog::Press(int id) {
    if (onButton_ && onButton_(id, *this) == ButtonResult::Handled) return;
    if (id == DialogOkId) {
        if (record_) Read(*record_);
        done(DialogOkId);
    } else if (id == DialogCancelId) {
        done(DialogCancelId);
    }
}

QWidget* TemplateDialog::Control(int id) const {
    const auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : it->second;
}

// QDialog's own reject would end with its own result code, not the Cancel id. This way doesn't
// pass through Press, so the hook isn't asked.
void TemplateDialog::reject() { done(DialogCancelId); }

// The cast to QWidget comes first so that the number is the address of that base and can be turned
// back into a QWidget pointer.
WindowId TemplateDialog::Window() const { return reinterpret_cast<WindowId>(static_cast<const QWidget*>(this)); }

int RunTemplateDialog(QWidget* owner, const DialogTemplate& dialog, TransferRecord* record,
                      const DialogButtonHook& onButton) {
    TemplateDialog d(owner, dialog, record, onButton);
    // A result other than OK counts as Cancel, also one that a hook ended the dialog with.
    return d.exec() == DialogOkId ? DialogOkId : DialogCancelId;
}

}  // namespace lorikeet
