/*
 * Lets the user edit a LOGFONT and a colour through ordinary Qt controls and builds the result
 * from them on demand. The constructor fills the controls from start_, adding an entry where the
 * starting face, colour or character set is not in a list, and connects them to UpdateSample last.
 * Choice is the one place where the controls are turned back into a FontChoice: it copies start_
 * and writes the controls' values over it. The sample and TakeResult both go through it, so the
 * sample is drawn with the font that OK would return. dpi_ is fixed at construction and converts
 * between points and pixels in both directions.
 */
#include "platform/QtFontChooser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <string>

#include "text/CodePage.h"
#include "platform/QtColour.h"
#include "platform/DialogTitleBar.h"
#include "platform/QtFontRegistry.h"

namespace lorikeet {

namespace {

// The lowest weight that starts as Bold in the style list: 600 and 700 do, 500 starts as Regular.
constexpr std::int16_t SemiBold = 600;
constexpr std::uint8_t VariablePitch = 2;

// One entry of the script list: the value stored in lfCharSet and the untranslated name, which
// goes through tr() when the list is filled.
struct Script {
    std::uint8_t charSet;
    const char* name;
};

// The character sets a guide's DOS code page can be drawn with.
constexpr Script scripts[] = {
    {255, QT_TRANSLATE_NOOP("lorikeet::QtFontChooser", "OEM/DOS")},    {0, QT_TRANSLATE_NOOP("lorikeet::QtFontChooser", "Western")},  {1, QT_TRANSLATE_NOOP("lorikeet::QtFontChooser", "Default")}, {204, QT_TRANSLATE_NOOP("lorikeet::QtFontChooser", "Cyrillic")}, {238, QT_TRANSLATE_NOOP("lorikeet::QtFontChooser", "Central European")},
    {161, QT_TRANSLATE_NOOP("lorikeet::QtFontChooser", "Greek")},      {162, QT_TRANSLATE_NOOP("lorikeet::QtFontChooser", "Turkish")}, {177, QT_TRANSLATE_NOOP("lorikeet::QtFontChooser", "Hebrew")}, {186, QT_TRANSLATE_NOOP("lorikeet::QtFontChooser", "Baltic")},
};

// Marked for the template in the chooser's context, where tr() looks them up.
constexpr const char* colourNames[16] = {
    QT_TRANSLATE_NOOP("lorikeet::QtFontChooser", "Black"),   QT_TRANSLATE_NOOP("lorikeet::QtFontChooser", "Maroon"),
    QT_TRANSLATE_NOOP("lorikeet::QtFontChooser", "Green"),   QT_TRANSLATE_NOOP("lorikeet::QtFontChooser", "Olive"),
    QT_TRANSLATE_NOOP("lorikeet::QtFontChooser", "Navy"),    QT_TRANSLATE_NOOP("lorikeet::QtFontChooser", "Purple"),
    QT_TRANSLATE_NOOP("lorikeet::QtFontChooser", "Teal"),    QT_TRANSLATE_NOOP("lorikeet::QtFontChooser", "Gray"),
    QT_TRANSLATE_NOOP("lorikeet::QtFontChooser", "Silver"),  QT_TRANSLATE_NOOP("lorikeet::QtFontChooser", "Red"),
    QT_TRANSLATE_NOOP("lorikeet::QtFontChooser", "Lime"),    QT_TRANSLATE_NOOP("lorikeet::QtFontChooser", "Yellow"),
    QT_TRANSLATE_NOOP("lorikeet::QtFontChooser", "Blue"),    QT_TRANSLATE_NOOP("lorikeet::QtFontChooser", "Fuchsia"),
    QT_TRANSLATE_NOOP("lorikeet::QtFontChooser", "Aqua"),    QT_TRANSLATE_NOOP("lorikeet::QtFontChooser", "White")};

// The number is for the label alone. CP437 leaves the switch and shares the final return with any
// value that has no case.
int CodePageNumber(std::uint8_t charSet) {
    switch (CodePageForCharSet(charSet)) {
        case CodePage::CP866: return 866;
        case CodePage::CP852: return 852;
        case CodePage::CP737: return 737;
        case CodePage::CP857: return 857;
        case CodePage::CP862: return 862;
        case CodePage::CP775: return 775;
        case CodePage::CP437: break;
    }
    return 437;
}

// A free function has no tr() of the class, so the context is spelled out to find the chooser's
// translations.
QString ScriptLabel(const QString& name, std::uint8_t charSet) {
    return QCoreApplication::translate("lorikeet::QtFontChooser", "%1 (DOS %2)").arg(name).arg(CodePageNumber(charSet));
}

QIcon Swatch(COLORREF c) {
    QPixmap p(16, 12);
    p.fill(ToQColor(c));
    return QIcon(p);
}

QString FaceOf(const LOGFONT& font) {
    const std::string_view face = FaceName(font);
    return QString::fromLatin1(face.data(), static_cast<qsizetype>(face.size()));
}

// A family the face name field can hold: Latin-1 text of at most 31 bytes.
bool Storable(const QString& family) {
    // toLatin1 puts a substitute for each character it cannot hold, so a name with such a
    // character does not come back equal and is refused.
    return !family.isEmpty() && family.size() < LOGFONT::FaceSize &&
           QString::fromLatin1(family.toLatin1()) == family;
}

// Falls back to 96 when there is no screen or it reports no usable resolution, so the divisions by
// dpi in PointsOf stay defined.
int ScreenDpiFor(const QWidget* owner) {
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    const int dpi = screen ? static_cast<int>(std::lround(screen->logicalDotsPerInchY())) : 96;
    return dpi > 0 ? dpi : 96;
}

// The size a description asks for, in whole points at `dpi`.
int PointsOf(const LOGFONT& font, int dpi) {
    // A negative height is the character height; a positive one the cell's.
    long points = 0;
    if (font.lfHeight < 0) {
        // At 96 dpi a height of -16 gives 16 * 72 / 96 = 12 points, and Choice turns 12 points
        // back into -16.
        points = std::lround(-static_cast<double>(font.lfHeight) * 72.0 / dpi);
    } else {
        // The em inside the cell, in whole points cut down as the classic
        // chooser counts them: the default entry's cell of 16 reads as 10.
        QFont probe = QFontFromLogFont(font);
        // Height 0 asks for the default size, taken here as a cell of 16. The cap keeps the probe
        // font to a reasonable size; a height that large ends at MaxPoints on common screens
        // anyway.
        const int cell = font.lfHeight == 0 ? 16 : std::min<int>(font.lfHeight, 1000);
        probe.setPixelSize(cell);
        const int measured = QFontMetrics(probe).height();
        // Scales the cell by how much taller the font comes out than the pixel size it was given.
        // If the probe at 16 measures 19, the em is 16 * 16 / 19 = 13.47 pixels, which at 96 dpi
        // is 10.1 points, cut to 10.
        const double em = measured > 0 ? double(cell) * cell / measured : cell;
        points = static_cast<long>(em * 72.0 / dpi);
    }
    // Keeps the value inside the spin box's range: -1000 at 96 dpi would be 750 points and becomes
    // 500.
    return static_cast<int>(std::clamp<long>(points, QtFontChooser::MinPoints, QtFontChooser::MaxPoints));
}

}  // namespace

// The order must match colourNames: the constructor pairs colour and name by index.
const std::array<COLORREF, 16>& QtFontChooser::StandardColours() {
    static const std::array<COLORREF, 16> colours = {
        RGB(0, 0, 0),       RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0),
        RGB(0, 0, 128),     RGB(128, 0, 128), RGB(0, 128, 128), RGB(128, 128, 128),
        RGB(192, 192, 192), RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(255, 255, 0),
        RGB(0, 0, 255),     RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255),
    };
    return colours;
}

QtFontChooser::QtFontChooser(const FontChoice& start, QWidget* owner)
    : QDialog(owner), start_(start), dpi_(ScreenDpiFor(owner)) {
    UseDialogTitleBar(*this);
    setWindowTitle(tr("Font"));
    const LOGFONT& lf = start_.Font;

    family_ = new QComboBox(this);
    const QString face = FaceOf(lf);
    for (const QString& f : QFontDatabase::families())
        if (Storable(f)) family_->addItem(f);
    // A face that is not installed stays offered, so OK alone keeps it.
    int at = family_->findText(face, Qt::MatchFixedString);
    if (at < 0 && !face.isEmpty()) {
        family_->insertItem(0, face);
        at = 0;
    }
    // When the LOGFONT names no face, at is -1 and the first family is selected.
    family_->setCurrentIndex(std::max(at, 0));

    style_ = new QComboBox(this);
    style_->addItems({tr("Regular"), tr("Italic"), tr("Bold"), tr("Bold Italic")});
    // The style values are bits and also the positions in the list above: Bold (2) with Italic (1)
    // is 3, the index of Bold Italic. Reordering the list would break this, SetStyle and Choice.
    startStyle_ = static_cast<Style>((lf.lfWeight >= SemiBold ? Bold : Regular) | (lf.lfItalic ? Italic : Regular));
    style_->setCurrentIndex(startStyle_);

    size_ = new QSpinBox(this);
    size_->setRange(MinPoints, MaxPoints);
    size_->setValue(PointsOf(lf, dpi_));

    underline_ = new QCheckBox(tr("&Underline"), this);
    underline_->setChecked(lf.lfUnderline != 0);
    strikeOut_ = new QCheckBox(tr("Stri&keout"), this);
    strikeOut_->setChecked(lf.lfStrikeOut != 0);

    colour_ = new QComboBox(this);
    for (std::size_t i = 0; i < StandardColours().size(); ++i)
        colour_->addItem(Swatch(StandardColours()[i]), tr(colourNames[i]), QVariant::fromValue(StandardColours()[i]));
    // A colour outside the sixteen gets an entry of its own; otherwise the list would stay on its
    // first colour and Choice would return black.
    if (!SetColour(start_.Colour)) {
        colour_->addItem(Swatch(start_.Colour), tr("Custom"), QVariant::fromValue(start_.Colour));
        colour_->setCurrentIndex(colour_->count() - 1);
    }

    script_ = new QComboBox(this);
    for (const Script& s : scripts) script_->addItem(ScriptLabel(tr(s.name), s.charSet), s.charSet);
    // The same for a character set that is not in the table: its own entry keeps the starting
    // value, which Choice reads back from the list.
    if (!SetCharSet(lf.lfCharSet)) {
        script_->addItem(ScriptLabel(tr("Other %1").arg(lf.lfCharSet), lf.lfCharSet), lf.lfCharSet);
        script_->setCurrentIndex(script_->count() - 1);
    }

    sample_ = new QLabel(this);
    sample_->setAlignment(Qt::AlignCenter);
    sample_->setFixedSize(300, 72);  // a large size must not grow the dialog

    auto* form = new QFormLayout;
    form->addRow(tr("&Font:"), family_);
    form->addRow(tr("Font st&yle:"), style_);
    form->addRow(tr("&Size:"), size_);
    auto* effects = new QGroupBox(tr("Effects"), this);
    auto* effectsLayout = new QHBoxLayout(effects);
    effectsLayout->addWidget(strikeOut_);
    effectsLayout->addWidget(underline_);
    form->addRow(effects);
    form->addRow(tr("&Colour:"), colour_);
    form->addRow(tr("Sc&ript:"), script_);
    auto* sampleBox = new QGroupBox(tr("Sample"), this);
    auto* sampleLayout = new QVBoxLayout(sampleBox);
    sampleLayout->addWidget(sample_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(sampleBox);
    layout->addWidget(buttons);

    const bool effectsOffered = (start_.Flags & CF_EFFECTS) != 0;
    // Hiding the group hides both check boxes in it. The colour's label is a separate widget, so
    // it has to be hidden as well.
    effects->setVisible(effectsOffered);
    colour_->setVisible(effectsOffered);
    if (auto* label = form->labelForField(colour_)) label->setVisible(effectsOffered);

    // Connected only now, when every control exists and is filled: UpdateSample reads them all
    // through Choice, and an earlier signal would reach controls that are still null.
    for (QComboBox* box : {family_, style_, colour_, script_})
        connect(box, &QComboBox::currentIndexChanged, this, &QtFontChooser::UpdateSample);
    connect(size_, &QSpinBox::valueChanged, this, &QtFontChooser::UpdateSample);
    connect(underline_, &QCheckBox::toggled, this, &QtFontChooser::UpdateSample);
    connect(strikeOut_, &QCheckBox::toggled, this, &QtFontChooser::UpdateSample);
    UpdateSample();
}

// The setters work on the same controls as the user does, so a change made here also redraws the
// sample. The family is matched without regard to case.
bool QtFontChooser::SetFamily(const QString& family) {
    const int at = family_->findText(family, Qt::MatchFixedString);
    if (at < 0) return false;
    family_->setCurrentIndex(at);
    return true;
}

void QtFontChooser::SetStyle(Style style) { style_->setCurrentIndex(style); }

// The spin box brings a value outside its range to the nearest limit: 600 becomes 500.
void QtFontChooser::SetPointSize(int points) { size_->setValue(points); }

void QtFontChooser::SetUnderline(bool on) { underline_->setChecked(on); }

void QtFontChooser::SetStrikeOut(bool on) { strikeOut_->setChecked(on); }

bool QtFontChooser::SetColour(COLORREF colour) {
    const int at = colour_->findData(QVariant::fromValue(colour));
    if (at < 0) return false;
    colour_->setCurrentIndex(at);
    return true;
}

bool QtFontChooser::SetCharSet(std::uint8_t charSet) {
    const int at = script_->findData(charSet);
    if (at < 0) return false;
    script_->setCurrentIndex(at);
    return true;
}

QString QtFontChooser::Family() const { return family_->currentText(); }

int QtFontChooser::PointSize() const { return size_->value(); }

// Fields that no control covers pass through from start_ unchanged.
FontChoice QtFontChooser::Choice() const {
    FontChoice choice = start_;
    LOGFONT& lf = choice.Font;

    const QString family = Family();
    // An untouched family leaves the face and lfPitchAndFamily as they came. A new one replaces
    // the whole pitch and family byte with the pitch alone.
    if (family.compare(FaceOf(start_.Font), Qt::CaseInsensitive) != 0 && Storable(family)) {
        SetFaceName(lf, family.toLatin1().toStdString());
        lf.lfPitchAndFamily = QFontDatabase::isFixedPitch(family) ? FIXED_PITCH : VariablePitch;
    }

    // A weight or slant the styles cannot name survives until the style is changed.
    const int style = style_->currentIndex();
    const bool bold = style & Bold, italic = style & Italic;
    // A start at weight 900 shows as Bold and keeps 900 while the style stays bold. Regular gives
    // FW_NORMAL, and going back to a bold style gives 900 again, because the comparison is with
    // the starting style.
    if (bold != bool(startStyle_ & Bold)) lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    if (italic != bool(startStyle_ & Italic)) lf.lfItalic = italic ? 1 : 0;

    const int points = PointSize();
    // Computed even when the size was not touched, so a starting cell height comes back as a
    // negative character height. At 96 dpi, 10 points are 13.33 pixels, stored as -13, with 100
    // tenths. The limit of 32767 keeps the cast to 16 bits from overflowing.
    const long height = std::lround(points * static_cast<double>(dpi_) / 72.0);
    lf.lfHeight = static_cast<std::int16_t>(-std::min<long>(height, 32767));
    choice.PointSizeTenths = points * 10;

    // Without CF_EFFECTS these controls are hidden, and the values copied from start_ stand.
    if (start_.Flags & CF_EFFECTS) {
        lf.lfUnderline = underline_->isChecked() ? 1 : 0;
        lf.lfStrikeOut = strikeOut_->isChecked() ? 1 : 0;
        choice.Colour = colour_->currentData().value<COLORREF>();
    }
    lf.lfCharSet = static_cast<std::uint8_t>(script_->currentData().toUInt());
    return choice;
}

QString QtFontChooser::SampleText() const {
    // Letters, then bytes that differ between the DOS code pages.
    static constexpr char bytes[] = "AaBbYyZz \x80\x9A\xA4\xE1\xE4";
    // The same bytes are read in the code page of the selected script, so the last letters of the
    // sample change with it.
    const auto page = CodePageForCharSet(static_cast<std::uint8_t>(script_->currentData().toUInt()));
    // The size is taken less one to leave out the literal's closing zero.
    return QString::fromStdString(ToUtf8(std::string_view(bytes, sizeof bytes - 1), page));
}

QFont QtFontChooser::SampleFont() const { return QFontFromLogFont(Choice().Font); }

void QtFontChooser::UpdateSample() {
    const FontChoice choice = Choice();
    sample_->setFont(QFontFromLogFont(choice.Font));
    QPalette palette = sample_->palette();
    // Without CF_EFFECTS this is the starting colour, since Choice does not read the colour list
    // then.
    palette.setColor(QPalette::WindowText, ToQColor(choice.Colour));
    sample_->setPalette(palette);
    sample_->setText(SampleText());
}

// After Cancel the caller's choice is left untouched.
bool QtFontChooser::TakeResult(FontChoice& choice) const {
    if (result() != QDialog::Accepted) return false;
    choice = Choice();
    return true;
}

bool RunFontChooser(QWidget* owner, FontChoice& choice) {
    QtFontChooser chooser(choice, owner);
    // Blocks until the dialog closes; its result is what TakeResult tests next.
    chooser.exec();
    return chooser.TakeResult(choice);
}

}  // namespace lorikeet
