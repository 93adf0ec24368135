#include "cli/Cli.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "base/ErrorCode.h"
#include "base/Path.h"
#include "cli/BuildCommand.h"
#include "cli/ExportCommand.h"
#include "cli/Json.h"
#include "cli/SearchCommand.h"
#include "fonts/CodePage.h"
#include "guide/EntryWalk.h"
#include "guide/GuideFile.h"
#include "view/LineText.h"

namespace lorikeet {

namespace {

constexpr std::string_view Usage =
    "Usage: lorikeet-cli COMMAND GUIDE\n"
    "Look into a Norton Guides database without the viewer.\n"
    "\n"
    "Commands:\n"
    "  info GUIDE                  format, title, credits and menus as readable text\n"
    "  show [--plain] GUIDE [OFFSET]\n"
    "                              the entry at OFFSET (default: the first one shown) as text\n"
    "                              (70 when no entry starts there);\n"
    "                              on a terminal bold and underlined runs are shown so,\n"
    "                              never with --plain\n"
    "  dump [--plain] GUIDE        the magic, header, menus and every reachable entry as JSON;\n"
    "                              --plain adds each entry's lines as show --plain prints them\n"
    "  search [-i] [-w] [-E] [--json] PATTERN PATH...\n"
    "                              every entry of each guide (a folder: its *.ng files, subfolders\n"
    "                              too) searched for PATTERN; one PATH:OFFSET:LINE:TEXT line per hit.\n"
    "                              -i ignore case, -w whole words, -E a regular expression (PCRE2),\n"
    "                              --json a JSON array of {path, offset, line, text, start, end}\n"
    "  build SOURCE OUTPUT.ng      compiles a guide source (see the README) into a guide;\n"
    "                              faults are shown as SOURCE:LINE: message\n"
    "  export --format html|md|txt [--force] GUIDE OUTDIR\n"
    "                              every entry into OUTDIR as web pages, Markdown or text;\n"
    "                              an OUTDIR that holds files only with --force\n"
    "  --help                      this text\n"
    "\n"
    "Exit codes: 0 success, 2 wrong usage, 60 file not found, 70 damaged,\n"
    "80 not a guide, 90 corrupt. search: 0 a hit, 1 none, 2 a bad pattern or a guide\n"
    "that could not be read. build: 1 source refused, 3 output not written,\n"
    "60 source cannot be read. export: 3 OUTDIR not written, 4 OUTDIR holds files.\n";

// Stored strings keep their terminating zero; what is shown leaves it out.
std::string_view Stored(std::string_view s) {
    if (!s.empty() && s.back() == '\0') s.remove_suffix(1);
    return s;
}

std::string Dos(std::string_view s) { return ToUtf8(Stored(s)); }

bool OpenGuide(GuideFile& guide, const std::string& path, std::ostream& err, ErrorCode& code) {
    guide.Prepare();
    guide.Open(path, code);
    if (code == Error::None) return true;
    err << "lorikeet-cli: " << DisplayPath(path) << ": " << ErrorText(code) << "\n";
    return false;
}

int Info(const std::string& path, std::ostream& out, std::ostream& err) {
    GuideFile guide;
    ErrorCode code = Error::None;
    if (!OpenGuide(guide, path, err, code)) return code;
    std::string text;
    text += "File:    " + DisplayPath(path) + "\n";
    text += "Size:    " + std::to_string(guide.FileSize) + " bytes\n";
    text += "Format: " + std::string(guide.MagicText()) + "\n";
    text += "Title:   " + Dos(guide.Title.view()) + "\n";
    text += "Credits:\n";
    for (int c = 1; c <= GuideFile::CreditCount; ++c) {
        const std::string_view line = Stored(guide.Credit(c).view());
        if (!line.empty()) text += "  " + ToUtf8(line) + "\n";
    }
    text += "Menus:   " + std::to_string(guide.MenuCount) + "\n";
    for (int k = 1; k <= GuideFile::MaxMenus; ++k) {
        const GuideMenu& menu = guide.Menu(k);
        if (!menu.IsPresent()) continue;
        text += "  " + std::to_string(k) + ". " + Dos(menu.Slot(0).Caption.view()) + "\n";
        for (int j = 1; j <= GuideMenu::MaxItems; ++j) {
            if (!menu.HasItem(j)) continue;
            text += "     " + std::to_string(j) + ". " + Dos(menu.Slot(j).Caption.view()) + "  -> " +
                    std::to_string(menu.Slot(j).Offset) + "\n";
        }
    }
    text += "First entry: " + std::to_string(guide.InitialEntry()) + "\n";
    out << text;
    return 0;
}

void AppendLink(JsonWriter& json, std::string_view caption, std::int32_t offset) {
    json.BeginObject();
    json.Key("caption");
    json.Bytes(Stored(caption));
    json.Key("offset");
    json.Number(offset);
    json.EndObject();
}

int Show(const std::string& path, std::int32_t offset, bool useOffset, bool terminal, std::ostream& out,
         std::ostream& err) {
    GuideFile guide;
    ErrorCode code = Error::None;
    if (!OpenGuide(guide, path, err, code)) return code;
    const std::int32_t at = useOffset ? offset : guide.InitialEntry();
    if (!guide.GoToEntry(at)) {
        err << "lorikeet-cli: " << DisplayPath(path) << ": No entry starts at offset " << at << ".\n";
        return Error::FileDamaged;
    }
    std::string text;
    for (const std::string& line : EntryLineTexts(guide, terminal ? LineTextMode::Terminal : LineTextMode::Plain))
        text += line + "\n";
    out << text;
    return 0;
}

int Dump(const std::string& path, bool plain, std::ostream& out, std::ostream& err) {
    GuideFile guide;
    ErrorCode code = Error::None;
    if (!OpenGuide(guide, path, err, code)) return code;
    JsonWriter json;
    json.BeginObject();
    json.Key("file");
    json.Path(path);
    json.Key("magic");
    json.Text(guide.MagicText());
    json.Key("title");
    json.Bytes(Stored(guide.Title.view()));
    json.Key("credits");
    json.BeginArray();
    for (int c = 1; c <= GuideFile::CreditCount; ++c) json.Bytes(Stored(guide.Credit(c).view()));
    json.EndArray();
    json.Key("menus");
    json.BeginArray();
    for (int k = 1; k <= GuideFile::MaxMenus; ++k) {
        const GuideMenu& menu = guide.Menu(k);
        if (!menu.IsPresent()) continue;
        json.BeginObject();
        json.Key("offset");
        json.Number(menu.Slot(0).Offset);
        json.Key("title");
        json.Bytes(Stored(menu.Slot(0).Caption.view()));
        json.Key("items");
        json.BeginArray();
        for (int j = 1; j <= GuideMenu::MaxItems; ++j)
            if (menu.HasItem(j)) AppendLink(json, menu.Slot(j).Caption.view(), menu.Slot(j).Offset);
        json.EndArray();
        json.EndObject();
    }
    json.EndArray();
    // Each entry is written as the walk loads it, then the objects are put in
    // order of offset: one load per entry.
    JsonWriter entries;
    entries.Reserve(static_cast<std::size_t>(guide.FileSize) + guide.FileSize / 4);
    struct Written {
        std::int32_t offset;
        std::size_t from, size;
    };
    std::vector<Written> written;
    ReachableEntries(guide, [&](std::int32_t offset) {
        const std::size_t from = entries.Result().size();
        const EntryBuffer& e = guide.Entry();
        entries.BeginObject();
        entries.Key("offset");
        entries.Number(offset);
        entries.Key("kind");
        entries.Number(guide.LastKind());
        entries.Key("lines");
        entries.BeginArray();
        for (int i = 1; i <= guide.LineCount; ++i) entries.Bytes(Stored(e.LineText(i).view()));
        entries.EndArray();
        entries.Key("targets");
        entries.BeginArray();
        for (int i = 1; i <= guide.LineCount; ++i) entries.Number(e.LineTarget(i));
        entries.EndArray();
        entries.Key("previous");
        entries.Number(guide.PreviousLink);
        entries.Key("next");
        entries.Number(guide.NextLink);
        entries.Key("see_also");
        entries.BeginArray();
        // A slot is filled when its caption was read: every read caption holds at least its zero.
        for (int i = 1; i <= GuideFile::SeeAlsoSlots && !guide.SeeAlso(i).Caption.empty(); ++i)
            AppendLink(entries, guide.SeeAlso(i).Caption.view(), guide.SeeAlso(i).Offset);
        entries.EndArray();
        if (plain) {
            entries.Key("plain");
            entries.BeginArray();
            for (const std::string& line : EntryLineTexts(guide, LineTextMode::Plain)) entries.Text(line);
            entries.EndArray();
        }
        entries.EndObject();
        written.push_back({offset, from, entries.Result().size() - from});
    });
    std::sort(written.begin(), written.end(), [](const Written& a, const Written& b) { return a.offset < b.offset; });
    json.Key("entries");
    json.BeginArray();
    // The entries' objects go out from where they were written, in order,
    // and close the array and the object: no copy of the whole dump is made.
    out << json.Result();
    const std::string_view objects = entries.Result();
    for (std::size_t i = 0; i < written.size(); ++i) {
        if (i > 0) out << ", ";
        out << objects.substr(written[i].from, written[i].size);
    }
    out << "]}\n";
    return 0;
}

// A whole decimal number that fits an offset; nothing else.
bool ParseOffset(const std::string& text, std::int32_t& offset) {
    if (text.empty() || text.size() > 10) return false;
    std::int64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v > INT32_MAX) return false;
    offset = static_cast<std::int32_t>(v);
    return true;
}

}  // namespace

int RunCli(const std::vector<std::string>& args, bool outIsTerminal, std::ostream& out, std::ostream& err) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << Usage;
        return 0;
    }
    if (!args.empty() && args[0] == "build") return BuildCommand({args.begin() + 1, args.end()}, out, err);
    if (!args.empty() && args[0] == "search") {
        const int code = SearchCommand({args.begin() + 1, args.end()}, out, err);
        if (code != SearchUsageError) return code;
        err << Usage;
        return 2;
    }
    if (!args.empty() && args[0] == "export") return ExportCommand({args.begin() + 1, args.end()}, out, err);
    std::vector<std::string> rest;
    bool plain = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--plain") {
            plain = true;
        } else {
            rest.push_back(args[i]);
        }
    }
    const std::string command = args.empty() ? "" : args[0];
    if (command == "info" && !plain && rest.size() == 1) return Info(rest[0], out, err);
    if (command == "dump" && rest.size() == 1) return Dump(rest[0], plain, out, err);
    std::int32_t offset = 0;
    if (command == "show" && (rest.size() == 1 || (rest.size() == 2 && ParseOffset(rest[1], offset))))
        return Show(rest[0], offset, rest.size() == 2, outIsTerminal && !plain, out, err);
    err << Usage;
    return 2;
}

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return RunCli(args, false, out, err);
}

}  // namespace lorikeet
