#pragma once

#include <QDialog>
#include <QFont>
#include <QString>

#include <array>
#include <cstdint>

#include "dialogs/Services.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;

namespace lorikeet {

// The font chooser: family, style, size in points, underline, strike-out, a
// colour of the sixteen standard ones, the script (lfCharSet) and a sample.
// It starts from the choice's LOGFONT and colour; without CF_EFFECTS the
// effects and the colour are not offered and stay as they were.
class QtFontChooser final : public QDialog {
    Q_OBJECT
public:
    enum Style { Regular = 0, Italic = 1, Bold = 2, BoldItalic = 3 };
    static constexpr int MinPoints = 1;
    static constexpr int MaxPoints = 500;

    QtFontChooser(const FontChoice& start, QWidget* owner = nullptr);

    // The user's part, also for tests: each returns false when the value is not offered.
    bool SetFamily(const QString& family);
    void SetStyle(Style style);
    void SetPointSize(int points);
    void SetUnderline(bool on);
    void SetStrikeOut(bool on);
    bool SetColour(COLORREF colour);
    bool SetCharSet(std::uint8_t charSet);

    QString Family() const;
    int PointSize() const;
    // The dots per inch that turn points into lfHeight.
    int ScreenDpi() const { return dpi_; }
    // The choice as OK gives it: the starting LOGFONT with the user's changes,
    // lfHeight from the point size, the colour and the size in tenths.
    FontChoice Choice() const;
    QString SampleText() const;
    QFont SampleFont() const;

    // After the dialog has ended: true when it was accepted; `choice` is then the choice.
    bool TakeResult(FontChoice& choice) const;

    // The sixteen standard colours, black to white.
    static const std::array<COLORREF, 16>& StandardColours();

private:
    void UpdateSample();

    FontChoice start_;
    int dpi_ = 96;
    Style startStyle_ = Regular;
    QComboBox* family_ = nullptr;
    QComboBox* style_ = nullptr;
    QSpinBox* size_ = nullptr;
    QCheckBox* underline_ = nullptr;
    QCheckBox* strikeOut_ = nullptr;
    QComboBox* colour_ = nullptr;
    QComboBox* script_ = nullptr;
    QLabel* sample_ = nullptr;
};

// Shows the font chooser modally. True when the user confirmed; `choice`
// then holds the LOGFONT, the colour and PointSizeTenths.
bool RunFontChooser(QWidget* owner, FontChoice& choice);

}  // namespace lorikeet
