#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "base/FixedString.h"
#include "base/Path.h"
#include "settings/GuidePositions.h"
#include "settings/RecentGuides.h"
#include "base/SortedStringList.h"

namespace lorikeet {

// A directory of the settings: a path like any other, up to 255 bytes (a
// shorter field turned a deep working directory into a wrong default).
inline constexpr int DirCapacity = PathCapacity;
using DirString = FixedString<DirCapacity>;

// Every lasting choice of the viewer. The Setup dialogs transfer their
// controls straight into stretches of this record, so the field order is
// part of the contract: the ten General words, the three directories, the
// six zoom words.
struct Settings {
    static constexpr std::size_t OpenFilesCapacity = 50;
    static constexpr std::size_t FileFontsCapacity = 100;

    std::uint16_t KeepAllOpen = 0;
    std::uint16_t KeepAppSize = 0;
    std::uint16_t SAInMenu = 0;
    std::uint16_t SAAppended = 0;
    std::uint16_t CUAMenus = 0;
    std::uint16_t AltMenus = 0;  // never stored in the file
    // ^A and ^R paint DOS colours and reverse (0: ^A toggles bold, ^R shows nothing).
    std::uint16_t DosColours = 1;
    // Page Up and Page Down move 6 lines, as they always did (0: the lines the window shows, less one).
    std::uint16_t SixLinePages = 0;
    // Guide windows are drawn as a DOS screen was, light grey on black (0: in the desktop's colours).
    std::uint16_t DosScreen = 0;
    // The guide windows are tabs of the frame rather than windows in it.
    std::uint16_t TabbedWindows = 0;
    DirString NGDir;
    DirString IconDir;
    DirString FontDir;
    std::uint16_t UserZoom1 = 0;
    std::uint16_t UserZoom2 = 0;
    std::uint16_t UserZoom3 = 0;
    std::uint16_t AutoZoom1 = 0;
    std::uint16_t AutoZoom2 = 0;
    std::uint16_t AutoZoom3 = 0;
    std::uint8_t AreWeMax = 0;
    std::int16_t MxdX = 0;
    std::int16_t MxdY = 0;
    std::int16_t Left = 0;
    std::int16_t Top = 0;
    std::int16_t Right = 0;
    std::int16_t Bottom = 0;
    std::uint16_t StatusBar = 1;  // the frame shows its status bar
    SortedStringList OpenFiles{OpenFilesCapacity};
    SortedStringList FileFonts{FileFontsCapacity};
    RecentGuides Recent;
    GuidePositions Positions;
    // The folder of the last guide opened, where the Open dialog starts; empty until one is.
    std::string LastOpen;
};

// The settings file's name and where it lives: $XDG_CONFIG_HOME/lorikeet/LKT.INI,
// with ~/.config standing in for an unset or relative XDG_CONFIG_HOME.
inline constexpr std::string_view SettingsFileName = "LKT.INI";
std::filesystem::path DefaultSettingsPath();

// The longest list entry read back: a guide path, a comma and a font file path.
inline constexpr std::size_t MaxListEntry = 2 * 255 + 1;

// What loading the settings found. A file that exists but cannot be read
// (a folder, a FIFO, one too large) leaves the defaults standing and is never
// saved over: the user is told so once, at the start.
struct SettingsLoad {
    bool Readable = true;  // read, or missing (a first start)
    int Error = 0;         // why not, as errno
};

// Fills the record from the file at `path`; the directories default to
// `workingDirectory` when their keys are missing. Ends with NormaliseSettings.
// A missing file is no error; an unreadable one leaves the defaults.
SettingsLoad LoadSettings(Settings& settings, const std::filesystem::path& path, std::string_view workingDirectory);
// The same with the process's working directory, taken once at the start.
SettingsLoad LoadSettings(Settings& settings, const std::filesystem::path& path);

// The notice for a file that could not be read (empty when it was): which
// file, why, and that it will not be saved over.
std::string SettingsLoadText(const SettingsLoad& load, const std::filesystem::path& path);

// Writes the record into the file at `path`, keeping whatever else the file
// holds. False when the file could not be replaced; the old file is then whole.
bool SaveSettings(const Settings& settings, const std::filesystem::path& path);

// Gives each pair of check boxes and each radio group a selection.
void NormaliseSettings(Settings& settings);

}  // namespace lorikeet
