#include "settings/Settings.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <limits>
#include <system_error>

#include "base/Path.h"
#include "base/Translate.h"
#include "settings/ProfileFile.h"

namespace lorikeet {

static_assert(MaxListEntry == 2 * PathCapacity + 1, "an association holds two paths and a comma");

namespace {

constexpr std::string_view General = "General";
constexpr std::string_view MinMax = "MinMax";
constexpr std::string_view Directories = "Directories";
constexpr std::string_view FileFontsSection = "FileFonts";
constexpr std::string_view AppSize = "AppSize";
constexpr std::string_view OpenFilesSection = "OpenFiles";
constexpr std::string_view Total = "Total";

template <typename T>
T Clamp(std::int64_t v) {
    return static_cast<T>(std::clamp<std::int64_t>(v, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

// Out-of-range numbers are clamped to the field: a flag or AreWeMax above its
// range still says "on", and a clamped coordinate keeps the window at the
// screen edge it was pushed to.
std::uint16_t ReadWord(const ProfileFile& p, std::string_view section, std::string_view key) {
    return Clamp<std::uint16_t>(p.GetInt(section, key, 0));
}

std::int16_t ReadCoordinate(const ProfileFile& p, std::string_view key) {
    return Clamp<std::int16_t>(ProfileFile::ParseInt(p.GetString(AppSize, key, "0")));
}

void ReadDirectory(const ProfileFile& p, std::string_view key, std::string_view fallback, DirString& dir) {
    dir.assign(p.GetString(Directories, key, fallback));
    // A cut may end on blanks, which the file could never give back once written.
    std::size_t length = dir.size();
    while (length > 0 && (dir.data()[length - 1] == ' ' || dir.data()[length - 1] == '\t')) --length;
    dir.setLength(length);
}

// A Total beyond the 16-bit range is taken as 32767: no list can hold more
// than that anyway, and a negative Total lists nothing.
void ReadList(const ProfileFile& p, std::string_view section, std::string_view prefix, SortedStringList& list) {
    const int total = std::max<int>(0, Clamp<std::int16_t>(p.GetInt(section, Total, 0)));
    for (int i = 1; i <= total; ++i) {
        const auto value = p.Find(section, NumberedKey(prefix, i));
        // An entry too long for anything this program writes would only be a
        // cut, wrong path; it is skipped like an empty one, and so is one that
        // could not be written back (a lone carriage return inside).
        if (!value || value->empty() || value->size() > MaxListEntry || !ProfileFile::FitsOnLine(*value)) continue;
        list.Insert(*value);
    }
}

void WriteUnsigned(ProfileFile& p, std::string_view section, std::string_view key, unsigned value) {
    p.WriteString(section, key, std::to_string(value));
}

void WriteSigned(ProfileFile& p, std::string_view section, std::string_view key, int value) {
    p.WriteString(section, key, std::to_string(value));
}

// Entries that cannot stand on one line are left out and not counted.
void WriteList(ProfileFile& p, std::string_view section, std::string_view prefix, const SortedStringList& list) {
    int count = 0;
    for (const std::string& entry : list) {
        if (!ProfileFile::FitsOnLine(entry)) continue;
        ++count;
        p.WriteString(section, NumberedKey(prefix, count), entry);
    }
    WriteSigned(p, section, Total, count);
}

}  // namespace

std::filesystem::path DefaultSettingsPath() {
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::filesystem::path(home) / ".config";
    } else {
        base = ".config";
    }
    return base / "lorikeet" / std::string(SettingsFileName);
}

SettingsLoad LoadSettings(Settings& settings, const std::filesystem::path& path) {
    std::error_code ec;
    const std::filesystem::path cwd = std::filesystem::current_path(ec);
    return LoadSettings(settings, path, ec ? std::string() : cwd.string());
}

std::string SettingsLoadText(const SettingsLoad& load, const std::filesystem::path& path) {
    if (load.Readable) return {};
    std::string why;
    switch (load.Error) {
        case EISDIR: why = Tr("Settings", "it is a folder"); break;
        case EINVAL: why = Tr("Settings", "it is not a regular file"); break;
        case EFBIG:
            why = Filled(Tr("Settings", "it is larger than %1 MB"), {std::to_string(ProfileFile::MaxFileSize / (1024 * 1024))});
            break;
        default: why = std::strerror(load.Error); break;
    }
    return Filled(Tr("Settings", "The settings file %1 cannot be read: %2. Lorikeet runs with its default settings "
                                 "and will not save over that file."),
                  {DisplayPath(path.string()), why});
}

SettingsLoad LoadSettings(Settings& s, const std::filesystem::path& path, std::string_view workingDirectory) {
    ProfileFile p;
    SettingsLoad load;
    // An unreadable file leaves the profile empty: defaults everywhere.
    if (!p.Load(path)) load = {false, errno};

    s.KeepAllOpen = ReadWord(p, General, "KeepAllOpen");
    s.KeepAppSize = ReadWord(p, General, "KeepAppSize");
    s.SAInMenu = ReadWord(p, General, "SAInMenu");
    s.SAAppended = ReadWord(p, General, "SAAppended");
    s.CUAMenus = ReadWord(p, General, "CUAMenus");
    s.StatusBar = Clamp<std::uint16_t>(p.GetInt(General, "StatusBar", 1));
    s.AltMenus = 0;
    // On unless the file says 0: a first start shows the guides as their authors wrote them.
    s.DosColours = p.GetInt(General, "DosColours", 1) != 0 ? 1 : 0;
    s.SixLinePages = p.GetInt(General, "SixLinePages", 0) != 0 ? 1 : 0;
    s.DosScreen = p.GetInt(General, "DosScreen", 0) != 0 ? 1 : 0;
    s.TabbedWindows = p.GetInt(General, "TabbedWindows", 0) != 0 ? 1 : 0;
    s.UserZoom1 = ReadWord(p, MinMax, "UserZoom1");
    s.UserZoom2 = ReadWord(p, MinMax, "UserZoom2");
    s.UserZoom3 = ReadWord(p, MinMax, "UserZoom3");
    s.AutoZoom1 = ReadWord(p, MinMax, "AutoZoom1");
    s.AutoZoom2 = ReadWord(p, MinMax, "AutoZoom2");
    s.AutoZoom3 = ReadWord(p, MinMax, "AutoZoom3");

    ReadDirectory(p, "NG", workingDirectory, s.NGDir);
    ReadDirectory(p, "Icon", workingDirectory, s.IconDir);
    ReadDirectory(p, "Font", workingDirectory, s.FontDir);

    ReadList(p, FileFontsSection, "Set", s.FileFonts);
    s.Recent.Read(p);
    s.Positions.Read(p);
    s.LastOpen = p.GetString(Directories, "LastOpen", "");
    if (!IsStorablePath(s.LastOpen)) s.LastOpen.clear();

    if (s.KeepAppSize == 1) {
        s.AreWeMax = Clamp<std::uint8_t>(p.GetInt(AppSize, "AreWeMax", 0));
        s.MxdX = ReadCoordinate(p, "MxdX");
        s.MxdY = ReadCoordinate(p, "MxdY");
        s.Left = ReadCoordinate(p, "Left");
        s.Top = ReadCoordinate(p, "Top");
        s.Right = ReadCoordinate(p, "Right");
        s.Bottom = ReadCoordinate(p, "Bottom");
    }
    if (s.KeepAllOpen == 1) ReadList(p, OpenFilesSection, "File", s.OpenFiles);

    NormaliseSettings(s);
    return load;
}

bool SaveSettings(const Settings& s, const std::filesystem::path& path) {
    ProfileFile p;
    // A file that exists but cannot be read is not replaced: its other
    // sections would be lost.
    if (!p.Load(path)) return false;

    WriteUnsigned(p, General, "KeepAllOpen", s.KeepAllOpen);
    WriteUnsigned(p, General, "KeepAppSize", s.KeepAppSize);
    WriteUnsigned(p, General, "SAInMenu", s.SAInMenu);
    WriteUnsigned(p, General, "SAAppended", s.SAAppended);
    WriteUnsigned(p, General, "CUAMenus", s.CUAMenus);
    WriteUnsigned(p, General, "StatusBar", s.StatusBar);
    WriteUnsigned(p, General, "DosColours", s.DosColours);
    WriteUnsigned(p, General, "SixLinePages", s.SixLinePages);
    WriteUnsigned(p, General, "DosScreen", s.DosScreen);
    WriteUnsigned(p, General, "TabbedWindows", s.TabbedWindows);
    WriteUnsigned(p, MinMax, "UserZoom1", s.UserZoom1);
    WriteUnsigned(p, MinMax, "UserZoom2", s.UserZoom2);
    WriteUnsigned(p, MinMax, "UserZoom3", s.UserZoom3);
    WriteUnsigned(p, MinMax, "AutoZoom1", s.AutoZoom1);
    WriteUnsigned(p, MinMax, "AutoZoom2", s.AutoZoom2);
    WriteUnsigned(p, MinMax, "AutoZoom3", s.AutoZoom3);
    // A directory holding a line break is not written; the old value stays.
    p.WriteString(Directories, "NG", s.NGDir.view());
    p.WriteString(Directories, "Icon", s.IconDir.view());
    p.WriteString(Directories, "Font", s.FontDir.view());

    WriteList(p, FileFontsSection, "Set", s.FileFonts);
    s.Recent.Write(p);
    s.Positions.Write(p);
    if (IsStorablePath(s.LastOpen)) p.WriteString(Directories, "LastOpen", s.LastOpen);

    if (s.KeepAppSize == 1) {
        WriteUnsigned(p, AppSize, "AreWeMax", s.AreWeMax);
        WriteSigned(p, AppSize, "MxdX", s.MxdX);
        WriteSigned(p, AppSize, "MxdY", s.MxdY);
        WriteSigned(p, AppSize, "Left", s.Left);
        WriteSigned(p, AppSize, "Top", s.Top);
        WriteSigned(p, AppSize, "Right", s.Right);
        WriteSigned(p, AppSize, "Bottom", s.Bottom);
    }
    if (s.KeepAllOpen == 1) WriteList(p, OpenFilesSection, "File", s.OpenFiles);

    return p.Save(path);
}

void NormaliseSettings(Settings& s) {
    if (s.SAInMenu == 0 && s.SAAppended == 0) s.SAAppended = 1;
    if (s.CUAMenus == 0 && s.AltMenus == 0) s.AltMenus = 1;
    if (s.UserZoom1 == 0 && s.UserZoom2 == 0 && s.UserZoom3 == 0) s.UserZoom2 = 1;
    if (s.AutoZoom1 == 0 && s.AutoZoom2 == 0 && s.AutoZoom3 == 0) s.AutoZoom1 = 1;
}

}  // namespace lorikeet
