#pragma once

#include <cstdint>
#include <string_view>

#include "dialogs/Services.h"
#include "fonts/FontFactory.h"
#include "fonts/FontSet.h"
#include "guide/GuideFile.h"
#include "base/SortedStringList.h"

namespace lorikeet {

class EntryView;
struct Settings;

// What the Font Setup dialog needs of the guide window it works on, and of
// the program around it.
class FontSetupHost {
public:
    virtual ~FontSetupHost() = default;

    virtual FontSet& Fonts() = 0;
    virtual PathString& FontFileName() = 0;
    // The path name under which the window opened its guide.
    virtual std::string_view GuidePathName() const = 0;
    virtual std::uint8_t PaintingMode() const = 0;
    virtual void SetPaintingMode(std::uint8_t mode) = 0;
    // After a font or colour change: line 1 selected, the lines laid out
    // again from the top, the whole client area repainted.
    virtual void Refresh() = 0;

    virtual FontFactory& Factory() = 0;
    virtual Services& ModalServices() = 0;
    virtual std::string_view FontDir() const = 0;
    virtual SortedStringList& FileFonts() = 0;
    // The colour chooser's custom colours, one table for the whole run.
    virtual CustomColours& CustomColourTable() = 0;
};

// The host over the parts a guide window is made of.
class GuideWindowFontSetupHost final : public FontSetupHost {
public:
    GuideWindowFontSetupHost(GuideFile& guide, EntryView& view, FontSet& fonts, FontFactory& factory,
                             Services& services, Settings& settings, CustomColours& customColours)
        : guide_(guide), view_(view), fonts_(fonts), factory_(factory), services_(services),
          settings_(settings), customColours_(customColours) {}

    FontSet& Fonts() override { return fonts_; }
    PathString& FontFileName() override { return guide_.FontFileName; }
    std::string_view GuidePathName() const override { return guide_.FileName.text(); }
    std::uint8_t PaintingMode() const override;
    void SetPaintingMode(std::uint8_t mode) override;
    void Refresh() override;
    FontFactory& Factory() override { return factory_; }
    Services& ModalServices() override { return services_; }
    std::string_view FontDir() const override;
    SortedStringList& FileFonts() override;
    CustomColours& CustomColourTable() override { return customColours_; }

private:
    GuideFile& guide_;
    EntryView& view_;
    FontSet& fonts_;
    FontFactory& factory_;
    Services& services_;
    Settings& settings_;
    CustomColours& customColours_;
};

}  // namespace lorikeet
