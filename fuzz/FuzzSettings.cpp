// Loads the fuzz input as LKT.INI, normalises and saves the record, and loads
// the saved file again: it must give the very record that was saved.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "settings/Settings.h"

using namespace lorikeet;

namespace {

// Handed to both loads, so whatever LoadSettings takes from it is the same in the two records
// compared.
constexpr std::string_view StartDirectory = "/home/fuzz/start";

// The field name comes from the macro's # operator, so a finding names the member that differs.
void Same(bool same, const char* field) {
    if (same) return;
    const std::string what = std::string("the saved record loads back with another ") + field;
    fuzz::Finding(what.c_str());
}

// Compares member by member, so a member added to Settings is checked here only once it has its
// own line.
void CheckSame(const Settings& a, const Settings& b) {
#define LORIKEET_SAME(field) Same(a.field == b.field, #field)
    LORIKEET_SAME(KeepAllOpen);
    LORIKEET_SAME(KeepAppSize);
    LORIKEET_SAME(SAInMenu);
    LORIKEET_SAME(SAAppended);
    LORIKEET_SAME(CUAMenus);
    LORIKEET_SAME(AltMenus);
    LORIKEET_SAME(NGDir);
    LORIKEET_SAME(IconDir);
    LORIKEET_SAME(FontDir);
    LORIKEET_SAME(UserZoom1);
    LORIKEET_SAME(UserZoom2);
    LORIKEET_SAME(UserZoom3);
    LORIKEET_SAME(AutoZoom1);
    LORIKEET_SAME(AutoZoom2);
    LORIKEET_SAME(AutoZoom3);
    LORIKEET_SAME(AreWeMax);
    LORIKEET_SAME(MxdX);
    LORIKEET_SAME(MxdY);
    LORIKEET_SAME(Left);
    LORIKEET_SAME(Top);
    LORIKEET_SAME(Right);
    LORIKEET_SAME(Bottom);
    LORIKEET_SAME(OpenFiles);
    LORIKEET_SAME(FileFonts);
    LORIKEET_SAME(Recent);
    LORIKEET_SAME(Positions);
    LORIKEET_SAME(LastOpen);
#undef LORIKEET_SAME
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Made once for the process; each input then overwrites the same file.
    static const std::filesystem::path path = fuzz::ScratchDir() / "LKT.INI";
    if (!fuzz::WriteInput(path, data, size)) return 0;

    Settings loaded;
    LoadSettings(loaded, path, StartDirectory);
    // Loading normalises already; doing it again must change nothing.
    Settings normalised = loaded;
    NormaliseSettings(normalised);
    CheckSame(loaded, normalised);

    // Saved over the fuzz input itself, so the save meets whatever odd lines the input holds.
    if (!SaveSettings(normalised, path)) fuzz::Finding("a loaded settings file could not be saved");
    Settings again;
    LoadSettings(again, path, StartDirectory);
    // Compared with the record that was saved, not with the input, whose odd values need not
    // survive the first load.
    CheckSame(normalised, again);
    return 0;
}
