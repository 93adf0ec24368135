/*
 * Builds the guides that tests, benchmarks and the make_guide tool use: a small hand-written one
 * and two generated to a given size. Each builder function works out record numbers before the
 * records exist, because menus and entries link forward, so the order of the Menu, ShortEntry and
 * LongEntry calls must match those numbers. The links become offsets when the guide is built. The
 * other two functions write files: the default fonts, and a directory of guides of growing size.
 */
#include "SampleGuides.h"

#include <cmath>
#include <filesystem>
#include <string>

#include "fonts/FontFile.h"

namespace lorikeet::test {

GuideBuilder SampleGuide() {
    GuideBuilder b;
    b.Title("Lorikeet Sample Guide");
    // The rule is 23 characters wide, the same as the title between its two spaces in credit 2, so
    // the sides of the box line up.
    const std::string pad(17, ' '), rule(23, '\xCD');
    b.Credit(1, pad + "\xC9" + rule + "\xBB");
    b.Credit(2, pad + "\xBA Lorikeet Sample Guide \xBA");
    b.Credit(3, pad + "\xC8" + rule + "\xBC");
    b.Credit(4, "Written for the Lorikeet project; free to copy.");

    // Records: 0, 1 menus; 2 index; 3-5 long entries; 6 glossary.
    const int index = 2, welcome = 3, reading = 4, keys = 5, glossary = 6;
    // Menus come first and take records 0 and 1. Adding a record before another one shifts the
    // numbers after it, and the constants above must follow.
    b.Menu("Guide", {{"Contents", Target::To(index)}, {"Welcome", Target::To(welcome)}});
    b.Menu("Reference", {{"Keys", Target::To(keys)}, {"Glossary", Target::To(glossary)}});
    b.ShortEntry({
        {" ^BContents^B", Target::At(0)},
        {"", Target::At(0)},
        {"  Welcome\xFF\x0A" "what this guide is", Target::To(welcome)},
        {"  Reading\xFF\x0A" "lines, links and See Also", Target::To(reading)},
        {"  Keys\xFF\x0D" "moving around", Target::To(keys)},
        {"  Glossary\xFF\x09" "words used here", Target::To(glossary)},
    });
    // The three long entries form a chain: Welcome, Reading, Keys. Its ends keep the default
    // offset 0, here as previous and in Keys as next.
    LongEntryOptions w;
    w.next = Target::To(reading);
    w.seeAlso = {{"Reading", Target::To(reading)}, {"Keys", Target::To(keys)}};
    b.LongEntry({
        "^BWelcome to Lorikeet^B",
        "",
        "Lorikeet shows Norton Guides databases: the hypertext help of the DOS era.",
        "A guide holds ^Umenus^U, ^Ushort entries^U (lists whose lines lead to other",
        "entries) and ^Ulong entries^U (pages of text such as this one).",
        "",
        "Box drawing comes through as it did on a DOS screen:",
        "  \xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF",
        "  \xB3 \x01 \x03 \x0E  \xB3",
        "  \xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9",
        "",
        "and so do the colours of DOS text attributes, and reverse video:",
        "  ^A1F white on blue ^A1F ^A70 black on grey ^A70 ^A4E yellow on red ^N ^Rreverse^R",
        "  ^A3F\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB^A07 ^N",
        "  ^A3F\xBA ^A3EF1^A3F Help\xBA^A07 ^N",
        "  ^A3F\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC^A07 ^N",
        "A caret that starts no code is text: 2^10, ^Z, \"^C\".",
    }, w);
    LongEntryOptions r;
    r.previous = Target::To(welcome);
    r.next = Target::To(keys);
    r.seeAlso = {{"Welcome", Target::To(welcome)}, {"Glossary", Target::To(glossary)}};
    b.LongEntry({
        "^BReading a guide^B",
        "",
        "Select a line of a short entry and open it to go where it leads.",
        "Long entries may end in a list of references: the See Also lines.",
        "Previous and Next step through the entries you have shown;",
        "Backward and Forward follow the entry's own chain.",
    }, r);
    LongEntryOptions k;
    k.previous = Target::To(reading);
    k.seeAlso = {{"Contents", Target::To(index)}};
    b.LongEntry({
        "^BKeys^B",
        "",
        "  Up, Down         select a line",
        "  Enter            open the selected line",
        "  Page Up, Down    a page at a time",
    }, k);
    b.ShortEntry({
        {"^BGlossary^B", Target::At(0)},
        {"Entry\xFF\x06" "one page of a guide", Target::To(reading)},
        {"Menu\xFF\x07" "the guide's own menus", Target::To(index)},
    });
    return b;
}

void WriteDefaultFontFile(const std::filesystem::path& path) {
    FontSet set;
    MakeDefaultFontSet(set);
    // Encodes the set in memory first; WriteBytes throws if the file cannot be opened.
    const FontFileBytes bytes = EncodeFontSet(set);
    WriteBytes(path, Bytes(bytes.begin(), bytes.end()));
}

GuideBuilder LargeGuide(int entries, int linesPerEntry) {
    GuideBuilder b;
    b.Title("Large generated guide");
    b.Credit(1, "Generated for benchmarks and fuzzing");
    // Records: 0 menu; 1..indexCount index entries; then the long entries.
    constexpr int perIndex = 100;
    // Rounds up: 250 entries need (250 + 99) / 100 = 3 index entries, records 1 to 3, so the long
    // entries start at record 4. With 0 entries the menu's link to record 1 has no record, and
    // Build throws.
    const int indexCount = (entries + perIndex - 1) / perIndex;
    const int firstLong = 1 + indexCount;
    b.Menu("Index", {{"Start", Target::To(1)}});
    for (int i = 0; i < indexCount; ++i) {
        std::vector<ShortLine> lines;
        for (int j = 0; j < perIndex && i * perIndex + j < entries; ++j) {
            const int e = i * perIndex + j;
            // The literal is split after \x08 because the "e" of "entry" is a hex digit and would
            // become part of the escape.
            lines.push_back({"Function_" + std::to_string(e) + "()\xFF\x08" "entry " + std::to_string(e),
                             Target::To(firstLong + e)});
        }
        // Index entry i is record 1 + i, so 2 + i is the next one. The last has no such line.
        if (i + 1 < indexCount) lines.push_back({"More...", Target::To(2 + i)});
        b.ShortEntry(std::move(lines));
    }
    for (int e = 0; e < entries; ++e) {
        std::vector<std::string> lines;
        lines.push_back("^BFunction_" + std::to_string(e) + "()^B");
        // Starts at 1 because the heading counts as the first line.
        for (int l = 1; l < linesPerEntry; ++l)
            lines.push_back("  Line " + std::to_string(l) + " of a long entry, with ^Uunderlined^U text and "
                            "some more words to make it look like a real reference page.");
        LongEntryOptions o;
        if (e > 0) o.previous = Target::To(firstLong + e - 1);
        if (e + 1 < entries) o.next = Target::To(firstLong + e + 1);
        // Leads back to the index entry that lists this one, and to another entry spread over the
        // guide: with 250 entries, entry 249 refers to record 3 and to entry 1746 % 250 = 246.
        o.seeAlso = {{"Index", Target::To(1 + e / perIndex)},
                     {"Function_" + std::to_string((e * 7 + 3) % entries), Target::To(firstLong + (e * 7 + 3) % entries)}};
        b.LongEntry(std::move(lines), o);
    }
    return b;
}

double WriteGuideLibrary(const std::filesystem::path& dir, int largestEntries) {
    std::filesystem::create_directories(dir);
    double bytes = 0;
    for (int g = 0; g < 36; ++g) {
        // Sizes grow by a constant factor from 11 entries to largestEntries. With 440 the first
        // guide has 11, guide 17 has 66 and guide 35 has 440.
        const int entries = static_cast<int>(std::lround(11 * std::pow(largestEntries / 11.0, g / 35.0)));
        const auto path = dir / ("guide" + std::to_string(g) + ".ng");
        LargeGuide(entries, 20).WriteTo(path);
        bytes += static_cast<double>(std::filesystem::file_size(path));
    }
    return bytes;
}

GuideBuilder LongLineGuide(int entries, int linesPerEntry) {
    GuideBuilder b;
    b.Title("Long-line generated guide");
    std::vector<Link> items;
    // The menu stops at 200 items; later entries are reached through the next links.
    for (int e = 0; e < entries && e < 200; ++e) items.push_back({"Entry " + std::to_string(e), Target::To(1 + e)});
    b.Menu("Entries", std::move(items));
    for (int e = 0; e < entries; ++e) {
        std::vector<std::string> lines;
        // Each line is 94 + 3 = 97 bytes. Every tenth ends in "xyz" instead of "end": with 20
        // lines, those at l = 9 and 19.
        for (int l = 0; l < linesPerEntry; ++l) lines.push_back(std::string(94, '\xFF') + (l % 10 == 9 ? "xyz" : "end"));
        LongEntryOptions o;
        // Entry e is record e + 1, so its neighbours are records e and e + 2: entry 5 is record 6,
        // between 5 and 7.
        if (e > 0) o.previous = Target::To(e);
        if (e + 1 < entries) o.next = Target::To(e + 2);
        b.LongEntry(std::move(lines), o);
    }
    return b;
}

}  // namespace lorikeet::test
