/*
 * Turns the argument list into a CommandLine, or into a message and an exit code. ParseCommandLine
 * answers a lone help or version request itself, then builds a Parser, whose options write
 * straight into its CommandLine or into scratch members where a value needs more work. CLI11 finds
 * the syntax faults, while unknown options and surplus arguments are let through and named here.
 * After a good parse, the command found decides which checks and conversions remain, and the
 * finished CommandLine is returned by value.
 */
#include "cli/CommandLine.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <string_view>

namespace lorikeet {

namespace {

// Written by hand and not derived from the Parser: a new command, option or exit code has to be
// added here as well as there.
constexpr std::string_view Usage =
    "Usage: lorikeet-cli COMMAND [OPTION...] ARGUMENT...\n"
    "Look into a Norton Guides database without the viewer.\n"
    "\n"
    "Commands:\n"
    "  info GUIDE                  format, title, credits and menus as readable text\n"
    "  show [--plain] [--color=WHEN] GUIDE [OFFSET]\n"
    "                              the entry at OFFSET (default: the first one shown) as text;\n"
    "                              on a terminal bold, underline and colours are shown so\n"
    "  dump [--plain] GUIDE        the magic, header, menus and every reachable entry as JSON;\n"
    "                              --plain gives the text as a reader sees it\n"
    "  search [OPTION...] PATTERN [PATH...]\n"
    "                              every entry of each guide (a folder: its *.ng files, subfolders\n"
    "                              too; none: the current folder; -: standard input) searched for\n"
    "                              PATTERN; one PATH:OFFSET:LINE:TEXT line per matching line\n"
    "  lookup [--json] [-n N] NAME [PATH...]\n"
    "                              the names of entries (menu items, the lines that lead to them)\n"
    "                              ranked against NAME as the viewer's Go To ranks them, best first:\n"
    "                              one PATH:OFFSET:NAME line each, at most N (default 20); --json one\n"
    "                              object a line. PATH: guides and folders (default: the current one)\n"
    "  mcp [PATH...]               a Model Context Protocol server on standard input and output\n"
    "                              for AI assistants: tools that list, read, search and look up\n"
    "                              the guides of PATH (guides and folders; default: the current one)\n"
    "  build SOURCE OUTPUT.ng      compiles a guide source (see the README) into a guide;\n"
    "                              faults are shown as SOURCE:LINE: message\n"
    "  export --format html|md|txt [--force] GUIDE OUTDIR\n"
    "                              every entry into OUTDIR as web pages, Markdown or text;\n"
    "                              an OUTDIR that holds files only with --force\n"
    "  serve [--bind ADDR] [--port N] [--quiet] [PATH...]\n"
    "                              a read-only web server over the guides and folders (default: the\n"
    "                              current one) on http://127.0.0.1:8080/; pages and /api/ JSON;\n"
    "                              an access log on standard error unless --quiet\n"
    "  --help                      this text; COMMAND --help: the command's options\n"
    "  --version                   the program's version\n"
    "\n"
    "A GUIDE of - is read from standard input.\n"
    "\n"
    "Exit codes: 0 success, 2 wrong usage or output that cannot be written, 60 file not found,\n"
    "70 damaged, 80 not a guide, 90 corrupt. search and lookup: 0 a hit, 1 none, 2 a bad\n"
    "pattern or a guide that could not be read. build: 1 source refused, 3 output not written,\n"
    "60 source cannot be read. export: 3 OUTDIR not written, 4 OUTDIR holds files.\n";

// The macro must be a quoted string literal, since the three pieces are joined by the compiler.
constexpr std::string_view Version = "lorikeet-cli " LORIKEET_VERSION_TEXT "\n";

// A whole decimal number that fits an offset; nothing else.
bool ParseOffset(const std::string& text, std::int32_t& offset) {
    // 2147483647 has ten digits, so longer text is refused, even when it is only leading zeros.
    // The limit also keeps v below 10^10, which cannot overflow 64 bits.
    if (text.empty() || text.size() > 10) return false;
    std::int64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    // Ten digits can still be too many: 2147483648 passes the loop and is refused here, before the
    // cast could change its value.
    if (v > INT32_MAX) return false;
    offset = static_cast<std::int32_t>(v);
    return true;
}

// The colour switch as grep takes it: --color alone is auto.
void AddColor(CLI::App& app, ColorWhen& when, std::string_view what) {
    // The transformer replaces the word by the value of its ColorWhen before it is stored. A word
    // outside the map makes parse throw, which ends as a usage fault.
    app.add_option("--color,--colour", when, std::string(what) + ": auto (a terminal, NO_COLOR unset), always or never")
        ->transform(CLI::CheckedTransformer(
            std::map<std::string, ColorWhen>{{"auto", ColorWhen::Auto}, {"always", ColorWhen::Always},
                                             {"never", ColorWhen::Never}}))
        ->option_text("WHEN");
}

// The CLI11 definition of the command line together with the variables it fills. The options hold
// references to these members, so a Parser has to stay where it was built until parsing is done
// and the results are read.
struct Parser {
    CLI::App app{"Look into a Norton Guides database without the viewer.", "lorikeet-cli"};
    CommandLine line;
    // Kept as text, like exportFormat below, and converted after the parse, so that the message
    // about a bad value is worded here and can quote it.
    std::string showOffset;
    std::string exportFormat;
    std::string regexp;
    // -1 stands for "not given", which 0 could not do: -A 0 beside -C 3 is a request for no lines
    // after a match.
    int context = -1, after = -1, before = -1;
    bool fixed = false, extended = false, ignoreCase = false, wholeWords = false;
    std::int64_t maxCount = -1;

    // These point to subcommands that app owns. They also serve as identities: ParseCommandLine
    // compares them with the command found.
    CLI::App* info = nullptr;
    CLI::App* show = nullptr;
    CLI::App* dump = nullptr;
    CLI::App* search = nullptr;
    CLI::App* lookup = nullptr;
    CLI::App* exporting = nullptr;
    CLI::App* build = nullptr;
    CLI::App* serve = nullptr;
    CLI::App* mcp = nullptr;

    CLI::App* Command(const char* name, const char* what, const char* footer) {
        CLI::App* c = app.add_subcommand(name, what);
        // Otherwise parse would throw at the first one; let through, they wait in remaining(),
        // where Leftover picks the one to name.
        c->allow_extras();  // the unknown ones are named by us, in one line
        c->footer(std::string(footer) + "\n");
        return c;
    }

    Parser() {
        // Without arguments this takes away CLI11's own help flag, so that its generated text does
        // not stand in for Usage. Subcommands made after it inherit no flag either and get theirs
        // at the end of this constructor.
        app.set_help_flag();
        app.allow_extras();
        // No command at all is allowed here so that the caller can word that fault. With one as
        // the most, a later command name is an ordinary argument: "info show" opens a guide called
        // show.
        app.require_subcommand(0, 1);
        const char* guideExits = "Exit codes: 0 success, 2 wrong usage, 60 file not found, 70 damaged, "
                                 "80 not a guide, 90 corrupt.";

        info = Command("info", "The guide's format, title, credits and menus as readable text.", guideExits);
        info->add_option("GUIDE", line.Info.Guide, "the guide (- reads it from standard input)")->type_name("")->required();

        show = Command("show", "An entry as text: the one at OFFSET, or the one the viewer shows first.",
                       "Exit codes: 0 success, 2 wrong usage (also when no entry starts at OFFSET), "
                       "60 file not found, 70 damaged, 80 not a guide, 90 corrupt.");
        show->add_flag("--plain", line.Show.Plain, "no bold, underline or colours, even on a terminal");
        AddColor(*show, line.Show.Color, "styles and colours");
        show->add_option("GUIDE", line.Show.Guide, "the guide (- reads it from standard input)")->type_name("")->required();
        show->add_option("OFFSET", showOffset, "where the entry starts, in bytes")->type_name("");

        dump = Command("dump", "The magic, header, menus and every reachable entry as one JSON object.", guideExits);
        dump->add_flag("--plain", line.Dump.Plain,
                       "strings as the characters a reader sees (code page 437), each entry's lines as show "
                       "--plain prints them");
        dump->add_option("GUIDE", line.Dump.Guide, "the guide (- reads it from standard input)")->type_name("")->required();

        search = Command("search", "Every entry of each guide searched for PATTERN.",
                         "Exit codes: 0 a hit, 1 none, 2 wrong usage, a bad pattern, a guide that could not "
                         "be read or output that cannot be written.");
        // A reference into line, so the options bound through it fill the request that is
        // returned. Switches that have to be combined or checked against each other go to the
        // Parser's own members instead.
        SearchRequest& s = line.Search;
        search->add_flag("-i,--ignore-case", ignoreCase, "ignore case (every letter of the page)");
        search->add_flag("-w,--word-regexp", wholeWords, "whole words only");
        // Changes nothing in the search by itself; it is kept so that -F together with -E can be
        // refused.
        search->add_flag("-F,--fixed-strings", fixed, "PATTERN is a literal text (the default)");
        search->add_flag("-E,--extended-regexp", extended, "PATTERN is a PCRE2 regular expression");
        search->add_option("-e,--regexp", regexp, "the pattern (for one that starts with -); every argument is a PATH")
            ->option_text("PATTERN");
        search->add_flag("-c,--count", s.Count, "a PATH:COUNT line per guide with matching lines");
        search->add_flag("-l,--files-with-matches", s.FilesWithMatches, "the paths of the guides with hits");
        search->add_flag("-q,--quiet,--silent", s.Quiet, "print nothing; the exit status says whether a hit was found");
        search->add_option("-m,--max-count", maxCount, "stop a guide after NUM matching lines")
            ->check(CLI::NonNegativeNumber)
            ->option_text("NUM");
        search->add_option("-A,--after-context", after, "NUM lines of the entry after each matching line")
            ->check(CLI::NonNegativeNumber)
            ->option_text("NUM");
        search->add_option("-B,--before-context", before, "NUM lines of the entry before each matching line")
            ->check(CLI::NonNegativeNumber)
            ->option_text("NUM");
        search->add_option("-C,--context", context, "NUM lines of the entry before and after")
            ->check(CLI::NonNegativeNumber)
            ->option_text("NUM");
        AddColor(*search, s.Color, "mark the hits");
        search->add_flag("--json", s.Json, "JSON Lines: begin, match, context, end and summary objects");
        // Not marked required, because -e can supply the pattern; ParseCommandLine reports it
        // missing when neither was given.
        search->add_option("PATTERN", s.Pattern, "the text searched for")->type_name("");
        // Takes the arguments that remain after PATTERN, which is why it is added after it:
        // positionals are filled in the order they are defined.
        search->add_option("PATH", s.Paths, "guides and folders (default: the current folder; - standard input)")
            ->type_name("");

        lookup = Command("lookup", "The names of entries ranked against NAME as the viewer's Go To ranks them.",
                         "Exit codes: 0 a name found, 1 none, 2 wrong usage or a guide that could not be read.");
        lookup->add_option("-n,--max-count", line.Lookup.Limit, "at most N names (default 20)")
            ->check(CLI::PositiveNumber)
            ->option_text("N");
        lookup->add_flag("--json", line.Lookup.Json, "one JSON object a line");
        lookup->add_option("NAME", line.Lookup.Name, "the name looked for")->type_name("")->required();
        lookup->add_option("PATH", line.Lookup.Paths, "guides and folders (default: the current folder)")->type_name("");

        exporting = Command("export", "Every entry into OUTDIR as web pages, Markdown or text.",
                            "Exit codes: 0 written, 2 wrong usage, 3 OUTDIR not written, 4 OUTDIR holds files, "
                            "60 to 90 the guide cannot be opened.");
        // Takes any text at this stage; whether it names a format is decided by ParseExportFormat
        // after the parse. Giving --format twice is a fault, so two formats never compete
        // silently.
        exporting->add_option("--format", exportFormat, ExportFormatNames())
            ->required()
            ->multi_option_policy(CLI::MultiOptionPolicy::Throw)
            ->option_text("FORMAT");
        exporting->add_flag("--force", line.Export.Force, "write into an OUTDIR that holds files");
        exporting->add_option("GUIDE", line.Export.Guide, "the guide")->type_name("")->required();
        exporting->add_option("OUTDIR", line.Export.OutDir, "the folder written into")->type_name("")->required();

        build = Command("build", "Compiles a guide source into a guide, written whole or not at all.",
                        "Exit codes: 0 written, 1 the source was refused, 2 wrong usage, 3 OUTPUT not written, "
                        "60 the source cannot be read.");
        build->add_option("SOURCE", line.Build.Source, "the guide source, UTF-8 text")->type_name("")->required();
        build->add_option("OUTPUT", line.Build.Output, "the guide written")->type_name("")->required();

        serve = Command("serve", "A read-only web server over guides and folders of guides.",
                        "Exit codes: 0 stopped by SIGTERM or SIGINT, 2 wrong usage, no guide or folder found, "
                        "or the address cannot be listened on.");
        serve->add_option("--bind", line.Serve.Bind, "the address listened on (default 127.0.0.1)")->option_text("ADDR");
        // 65535 is the largest TCP port, and 0 is let through because it asks for any free one.
        serve->add_option("--port", line.Serve.Port, "the port (default 8080; 0 any free one)")
            ->check(CLI::Range(0, 65535))
            ->option_text("N");
        serve->add_flag("--quiet", line.Serve.Quiet, "no access log");
        serve->add_option("PATH", line.Serve.Paths, "guides and folders (default: the current folder)")->type_name("");

        mcp = Command("mcp",
                      "A Model Context Protocol server for AI assistants on standard input and output: JSON-RPC 2.0, "
                      "one message a line, protocol 2025-06-18 or 2024-11-05. Its tools list_guides, guide_menus, "
                      "read_entry, search and lookup read only the guides of PATH.",
                      "Standard output carries only the protocol; messages about faults go to standard error. A "
                      "message larger than 1 MB is refused.\nExit codes: 0 the input ended, 2 wrong usage or "
                      "input or output that failed.");
        mcp->add_option("PATH", line.Mcp.Paths, "guides and folders read (default: the current folder)")->type_name("");

        // A new command belongs in this list, in the one in Parsed, and in the assignments of
        // Which in ParseCommandLine. Left out here it has no --help; left out of Parsed it is
        // reported as if no command had been given.
        for (CLI::App* c : {info, show, dump, search, lookup, exporting, build, serve, mcp}) c->set_help_flag("-h,--help", "this text");
    }

    CLI::App* Parsed() const {
        // At most one can match, as the app takes a single subcommand. Null means that the
        // arguments named no known command.
        for (CLI::App* c : {info, show, dump, search, lookup, exporting, build, serve, mcp})
            if (c->parsed()) return c;
        return nullptr;
    }
};

std::string Pointer(const CLI::App* command) {
    // Ends each fault with the help that fits it: the command's own once a command is known, else
    // the general one.
    return command ? "; see 'lorikeet-cli " + command->get_name() + " --help'" : "; see 'lorikeet-cli --help'";
}

// The arguments a command did not take: the first unknown option, else the first one too many.
std::optional<std::string> Leftover(const CLI::App& command) {
    std::vector<std::string> rest = command.remaining();
    // The separator may be among the leftovers, but it is not an argument and must not be reported
    // as one too many.
    rest.erase(std::remove(rest.begin(), rest.end(), "--"), rest.end());
    if (rest.empty()) return std::nullopt;
    // The size test leaves a lone "-" as an argument, since it stands for standard input. An
    // unknown option is looked for first because its value, if it had one, is left over too and
    // would be a misleading thing to name.
    for (const std::string& a : rest)
        if (a.size() > 1 && a[0] == '-') return "unknown option '" + a + "'";
    return "one argument too many: '" + rest.front() + "'";
}

}  // namespace

std::string_view CliUsage() { return Usage; }

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::ostream& out,
                                            std::ostream& err, int& code) {
    // Set before any return, so that the faults below need not set it; the paths that succeed put
    // 0 in its place.
    code = 2;
    if (args.empty()) {
        err << Usage;
        return std::nullopt;
    }
    // Holds for a lone argument; "show --help" goes on to the parser and gets the help of show.
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << Usage;
        code = 0;
        return std::nullopt;
    }
    if (args.size() == 1 && (args[0] == "--version" || args[0] == "-V")) {
        out << Version;
        code = 0;
        return std::nullopt;
    }
    Parser p;
    // grep's --color alone means auto; given so, its value never takes the next argument.
    std::vector<std::string> reversed;
    // After "--" nothing is an option, so a guide that is really called --color keeps its name.
    bool options = true;
    for (const std::string& a : args) {
        if (a == "--") options = false;
        // "show --color always" therefore becomes --color=auto with a GUIDE called always, while
        // --color=always is one argument, matches neither name and passes unchanged.
        reversed.push_back(options && (a == "--color" || a == "--colour") ? "--color=auto" : a);
    }
    // CLI11's parse on a vector takes the arguments from its back, so the first one has to stand
    // last.
    std::reverse(reversed.begin(), reversed.end());
    // Writes the one message of a refused command line. Its nullopt becomes the function's result,
    // and code keeps the 2 set at the start.
    const auto fault = [&](const CLI::App* command, const std::string& what) {
        err << "lorikeet-cli: " << (command ? command->get_name() + ": " : std::string()) << what << Pointer(command)
            << "\n";
        return std::nullopt;
    };
    try {
        p.app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp is itself a ParseError, so its handler has to stay ahead of the general one,
        // or a request for help would be reported as a fault.
        CLI::App* command = p.Parsed();
        if (!command) {
            out << Usage;
        } else {
            // The argument is put before the command's name in the usage line, which then reads as
            // it is typed.
            out << command->help("lorikeet-cli");
        }
        code = 0;
        return std::nullopt;
    } catch (const CLI::ParseError& e) {
        // An unknown option is the fault to name, even when it left a required argument out.
        CLI::App* command = p.Parsed();
        // For "info --foo" CLI11 complains about the missing GUIDE, and this names --foo instead.
        // The test relies on Leftover's wording: its text for an option has to start with
        // "unknown", while a surplus argument does not displace CLI11's message.
        if (command)
            if (const std::optional<std::string> left = Leftover(*command); left && left->starts_with("unknown"))
                return fault(command, *left);
        return fault(command, e.what());
    }
    CLI::App* command = p.Parsed();
    if (!command) {
        // A parse without a command succeeds, so the mistake is found in what is left: "inof a.ng"
        // gives "unknown command 'inof'".
        const std::vector<std::string> rest = p.app.remaining();
        if (rest.empty()) return fault(nullptr, "no command given");
        return fault(nullptr, (rest.front().starts_with("-") ? "unknown option '" : "unknown command '") + rest.front() + "'");
    }
    // Extras do not make parse fail, so a clean parse still has to be checked: "info a.ng b.ng"
    // ends here with b.ng as one too many.
    if (const std::optional<std::string> left = Leftover(*command)) return fault(command, *left);

    CommandLine& line = p.line;
    if (command == p.info) line.Which = CommandLine::Command::Info;
    if (command == p.dump) line.Which = CommandLine::Command::Dump;
    if (command == p.build) line.Which = CommandLine::Command::Build;
    if (command == p.lookup) line.Which = CommandLine::Command::Lookup;
    if (command == p.serve) line.Which = CommandLine::Command::Serve;
    if (command == p.mcp) line.Which = CommandLine::Command::Mcp;
    if (command == p.show) {
        line.Which = CommandLine::Command::Show;
        // Counted rather than tested for empty text, so an OFFSET given as an empty argument is
        // refused and not taken as left out. When it is absent, line.Show.Offset stays unset.
        if (p.show->count("OFFSET") > 0) {
            std::int32_t offset = 0;
            if (!ParseOffset(p.showOffset, offset))
                return fault(command, "OFFSET must be a whole number from 0 to 2147483647, not '" + p.showOffset + "'");
            line.Show.Offset = offset;
        }
    }
    if (command == p.exporting) {
        line.Which = CommandLine::Command::Export;
        const std::optional<ExportFormat> format = ParseExportFormat(p.exportFormat);
        if (!format) return fault(command, "--format is " + ExportFormatNames() + ", not '" + p.exportFormat + "'");
        line.Export.Format = *format;
    }
    if (command == p.search) {
        line.Which = CommandLine::Command::Search;
        SearchRequest& s = line.Search;
        if (p.search->count("--regexp") > 0) {
            // CLI11 gives the first positional to PATTERN even with -e. For "-e foo a.ng b.ng"
            // that is a.ng, which goes back to the front so that the paths keep their order; only
            // then may Pattern be overwritten with foo.
            if (p.search->count("PATTERN") > 0) s.Paths.insert(s.Paths.begin(), s.Pattern);
            s.Pattern = p.regexp;
        } else if (p.search->count("PATTERN") == 0) {
            return fault(command, "PATTERN is missing");
        }
        s.Match.CaseSensitive = !p.ignoreCase;
        s.Match.WholeWords = p.wholeWords;
        if (p.fixed && p.extended) return fault(command, "-E and -F cannot be given together");
        s.Match.RegularExpression = p.extended;
        // A limit of 0 was asked for and is passed on; without -m the request keeps its default.
        if (p.maxCount >= 0) s.MaxCount = p.maxCount;
        // -A and -B win over -C whatever their order: "-C 2 -A 5" gives 5 lines after and 2
        // before. With none of them, max(-1, 0) gives 0.
        s.After = p.after >= 0 ? p.after : std::max(p.context, 0);
        s.Before = p.before >= 0 ? p.before : std::max(p.context, 0);
        // Each of these sets the form of the whole output, so they exclude one another; --json
        // with -q is let through.
        if (s.Json && (s.Count || s.FilesWithMatches))
            return fault(command, "--json cannot be given with -c or -l");
        // Comes after the -e case above, which may have added a "-" to the paths. A second reading
        // would find the input already at its end.
        if (std::count(s.Paths.begin(), s.Paths.end(), "-") > 1)
            return fault(command, "standard input can be read once");
    }
    // Reached once every check has passed.
    code = 0;
    // line refers into p, which ends with this function, so the caller gets a copy.
    return line;
}

}  // namespace lorikeet
