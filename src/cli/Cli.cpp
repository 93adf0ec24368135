#include "cli/Cli.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "base/ErrorCode.h"
#include "base/Path.h"
#include "cli/BuildCommand.h"
#include "cli/CliIo.h"
#include "cli/CommandLine.h"
#include "cli/ExportCommand.h"
#include "text/JsonWriter.h"
#include "cli/LookupCommand.h"
#include "cli/McpCommand.h"
#include "cli/SearchCommand.h"
#include "text/CodePage.h"
#include "guide/EntryWalk.h"
#include "guide/FileOrderWalk.h"
#include "guide/GuideFile.h"
#include "text/LineText.h"

namespace lorikeet {

namespace {

// Stored strings keep their terminating zero; what is shown leaves it out.
std::string_view Stored(std::string_view s) {
    if (!s.empty() && s.back() == '\0') s.remove_suffix(1);
    return s;
}

std::string Dos(std::string_view s) { return StoredToUtf8(s); }

// A guide named on the command line: "-" is standard input, spooled to a file.
struct NamedGuide {
    std::string Open;   // the path opened
    std::string Shown;  // the name in messages
    StandardInputGuide Spool;
};

bool OpenGuide(GuideFile& guide, const std::string& arg, const CliEnvironment& env, NamedGuide& named,
               std::ostream& err, ErrorCode& code) {
    named.Open = arg;
    named.Shown = arg;
    if (arg == "-") {
        named.Shown = StandardInputName;
        if (!named.Spool.Spool(env.InputFd)) {
            err << "lorikeet-cli: " << named.Shown << ": cannot be read: " << std::strerror(errno) << "\n";
            code = Error::FileNotFound;
            return false;
        }
        named.Open = named.Spool.Path();
    }
    guide.Prepare();
    guide.Open(named.Open, code);
    if (code == Error::None) return true;
    err << "lorikeet-cli: " << DisplayPath(named.Shown) << ": " << GuideErrorText(code, guide.OpenErrno) << "\n";
    return false;
}

// Whether escapes for styles and colours go out: always, never, or on a
// terminal when NO_COLOR does not ask otherwise.
bool UseColor(ColorWhen when, const CliEnvironment& env) {
    return when == ColorWhen::Always || (when == ColorWhen::Auto && env.OutIsTerminal && !env.NoColor);
}

int Info(const InfoRequest& request, const CliEnvironment& env, std::ostream& out, std::ostream& err) {
    GuideFile guide;
    ErrorCode code = Error::None;
    NamedGuide named;
    if (!OpenGuide(guide, request.Guide, env, named, err, code)) return code;
    std::string text;
    text += "File:    " + DisplayPath(named.Shown) + "\n";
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

// A stored string in a dump: its bytes (each as the code point of its value)
// under NAME_bytes, or with --plain the characters a reader sees under NAME.
void DumpString(JsonWriter& json, std::string_view name, std::string_view stored, bool plain) {
    if (plain) {
        json.Key(name);
        json.Text(Dos(stored));
    } else {
        json.Key(std::string(name) + "_bytes");
        json.Bytes(Stored(stored));
    }
}

void AppendLink(JsonWriter& json, std::string_view caption, std::int32_t offset, bool plain) {
    json.BeginObject();
    DumpString(json, "caption", caption, plain);
    json.Key("offset");
    json.Number(offset);
    json.EndObject();
}

int Show(const ShowRequest& request, const CliEnvironment& env, std::ostream& out, std::ostream& err) {
    GuideFile guide;
    ErrorCode code = Error::None;
    NamedGuide named;
    if (!OpenGuide(guide, request.Guide, env, named, err, code)) return code;
    const std::int32_t at = request.Offset.value_or(guide.InitialEntry());
    // An offset from outside may point inside a record, where a head that reads as an entry's can lie.
    if ((request.Offset && !EntryMayStartAt(guide, at)) || !guide.GoToEntry(at)) {
        // The guide is sound; the offset asked for is wrong.
        err << "lorikeet-cli: " << DisplayPath(named.Shown) << ": No entry starts at offset " << at
            << "; see 'lorikeet-cli info' for the menus' entries\n";
        return 2;
    }
    const bool styled = !request.Plain && UseColor(request.Color, env);
    std::string text;
    for (const std::string& line : EntryLineTexts(guide, styled ? LineTextMode::Terminal : LineTextMode::Plain))
        text += line + "\n";
    out << text;
    return 0;
}

int Dump(const DumpRequest& request, const CliEnvironment& env, std::ostream& out, std::ostream& err) {
    GuideFile guide;
    ErrorCode code = Error::None;
    NamedGuide named;
    if (!OpenGuide(guide, request.Guide, env, named, err, code)) return code;
    const bool plain = request.Plain;
    JsonWriter json;
    json.BeginObject();
    json.Key("file");
    json.Path(named.Shown);
    json.Key("magic");
    json.Text(guide.MagicText());
    DumpString(json, "title", guide.Title.view(), plain);
    json.Key(plain ? "credits" : "credits_bytes");
    json.BeginArray();
    for (int c = 1; c <= GuideFile::CreditCount; ++c) {
        if (plain) {
            json.Text(Dos(guide.Credit(c).view()));
        } else {
            json.Bytes(Stored(guide.Credit(c).view()));
        }
    }
    json.EndArray();
    json.Key("menus");
    json.BeginArray();
    for (int k = 1; k <= GuideFile::MaxMenus; ++k) {
        const GuideMenu& menu = guide.Menu(k);
        if (!menu.IsPresent()) continue;
        json.BeginObject();
        json.Key("offset");
        json.Number(menu.Slot(0).Offset);
        DumpString(json, "title", menu.Slot(0).Caption.view(), plain);
        json.Key("items");
        json.BeginArray();
        for (int j = 1; j <= GuideMenu::MaxItems; ++j)
            if (menu.HasItem(j)) AppendLink(json, menu.Slot(j).Caption.view(), menu.Slot(j).Offset, plain);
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
        // The lines as stored, codes and space runs included; with --plain as shown instead.
        if (plain) {
            entries.Key("plain");
            entries.BeginArray();
            for (const std::string& line : EntryLineTexts(guide, LineTextMode::Plain)) entries.Text(line);
            entries.EndArray();
        } else {
            entries.Key("lines_bytes");
            entries.BeginArray();
            for (int i = 1; i <= guide.LineCount; ++i) entries.Bytes(Stored(e.LineText(i).view()));
            entries.EndArray();
        }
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
            AppendLink(entries, guide.SeeAlso(i).Caption.view(), guide.SeeAlso(i).Offset, plain);
        entries.EndArray();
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

}  // namespace

int RunCli(const std::vector<std::string>& args, const CliEnvironment& env, std::ostream& out, std::ostream& err) {
    int code = 2;
    const std::optional<CommandLine> line = ParseCommandLine(args, out, err, code);
    if (!line) return code;
    switch (line->Which) {
        case CommandLine::Command::Info: return Info(line->Info, env, out, err);
        case CommandLine::Command::Show: return Show(line->Show, env, out, err);
        case CommandLine::Command::Dump: return Dump(line->Dump, env, out, err);
        case CommandLine::Command::Search: return SearchCommand(line->Search, env, out, err);
        case CommandLine::Command::Lookup: return LookupCommand(line->Lookup, out, err);
        case CommandLine::Command::Export: return ExportCommand(line->Export, out, err);
        case CommandLine::Command::Build: return BuildCommand(line->Build, out, err);
        case CommandLine::Command::Serve:
            if (env.Serve) return env.Serve(line->Serve, err);
            err << "lorikeet-cli: serve is not part of this program\n";
            return 2;
        case CommandLine::Command::Mcp: return McpCommand(line->Mcp, env, out, err);
    }
    return 2;
}

int RunCli(const std::vector<std::string>& args, bool outIsTerminal, std::ostream& out, std::ostream& err) {
    CliEnvironment env;
    env.OutIsTerminal = outIsTerminal;
    return RunCli(args, env, out, err);
}

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return RunCli(args, false, out, err);
}

}  // namespace lorikeet
