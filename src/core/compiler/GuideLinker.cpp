/*
 * Turns the parsed source into a guide whose records have file offsets and whose links point at
 * them. It works in two passes, because a link may lead to an entry further on: the first moves
 * the texts over and gives each record its place, the second looks names up and fills in the
 * offsets. Both passes walk menus and entries in the same order, so an index in the source is also
 * the index in the guide.
 */
#include "compiler/GuideLinker.h"

#include <string_view>
#include <unordered_map>

#include "compiler/GuideFormat.h"

namespace lorikeet {

namespace {

// The texts move from the source to the guide: the source keeps only what
// resolving links needs, so the two are never held whole at once.
std::vector<CompiledLink> Unresolved(std::vector<SourceLink>& links) {
    // The offsets stay 0 until the second pass of LinkGuide.
    std::vector<CompiledLink> out;
    out.reserve(links.size());
    for (SourceLink& link : links) out.push_back({std::move(link.Caption), 0});
    return out;
}

CompiledEntry Unresolved(SourceEntry& entry) {
    CompiledEntry out;
    out.IsLong = entry.IsLong;
    if (entry.IsLong) {
        out.Lines.reserve(entry.LongLines.size());
        for (SourceLine& line : entry.LongLines) out.Lines.push_back(std::move(line.Text));
        // Frees the emptied long lines at once, since no link refers to them; the short lines
        // stay, as they hold the target names.
        entry.LongLines = {};
        out.SeeAlso = Unresolved(entry.SeeAlso);
    } else {
        out.Lines.reserve(entry.ShortLines.size());
        for (SourceLink& line : entry.ShortLines) out.Lines.push_back(std::move(line.Caption));
        // One slot for each line, later filled by index.
        out.Targets.assign(entry.ShortLines.size(), 0);
    }
    return out;
}

}  // namespace

void LinkGuide(GuideSource& source, CompiledGuide& guide, CompileErrors& errors) {
    guide = CompiledGuide{};
    guide.Title = source.Title;
    guide.Credits = source.Credits;

    std::int64_t at = GuideFormat::HeaderSize;
    bool tooLarge = false;
    // Gives a record the current offset and moves on by its size: after a 378-byte header, a first
    // record of 100 bytes puts the next one at 478. Past the limit it hands out 0, as the cast
    // would not hold the real offset.
    const auto place = [&](std::int64_t size, int line) {
        const auto offset = static_cast<std::int32_t>(at <= GuideFormat::MaxFileSize ? at : 0);
        at += size;
        // Tested after adding, so the fault falls on the record that crosses the limit, and once
        // only.
        if (at > GuideFormat::MaxFileSize && !tooLarge) {
            errors.Add(line, "the guide grows past 2 GB here; offsets in a guide are 32-bit");
            tooLarge = true;
        }
        return offset;
    };
    for (SourceMenu& menu : source.Menus) {
        CompiledMenu out;
        out.Title = menu.Title;
        out.Items = Unresolved(menu.Items);
        // The size is taken after the title and items are in place, since it depends on them.
        out.Offset = place(RecordSize(out), menu.Line);
        guide.Menus.push_back(std::move(out));
    }
    guide.Entries.reserve(source.Entries.size());
    for (SourceEntry& entry : source.Entries) {
        CompiledEntry out = Unresolved(entry);
        out.Offset = place(RecordSize(out), entry.Line);
        guide.Entries.push_back(std::move(out));
    }
    // Where the last record ends is the size of the whole file; WriteGuideFile reserves that much.
    guide.Size = at;
    if (source.Entries.empty()) errors.Add(source.LastLine, "the guide has no entries: write @short or @long");

    // The first entry of a name counts; a second one was reported by the parser.
    std::unordered_map<std::string_view, std::size_t> byName;
    // emplace leaves a name already there alone. The keys are views into source.Entries, which
    // must not change while the map is in use.
    for (std::size_t i = 0; i < source.Entries.size(); ++i)
        if (!source.Entries[i].Name.empty()) byName.emplace(source.Entries[i].Name, i);
    // A link that cannot be resolved gets 0; in each such case an error has been added, so no file
    // is written from it.
    const auto resolve = [&](const SourceLink& link) -> std::int32_t {
        // A link without a name was refused when it was read.
        if (link.Target.empty()) return 0;
        const auto it = byName.find(link.Target);
        if (it == byName.end()) {
            errors.Add(link.Line, "no entry is named \"" + link.Target + "\"");
            return 0;
        }
        return guide.Entries[it->second].Offset;
    };
    for (std::size_t k = 0; k < source.Menus.size(); ++k) {
        const std::vector<SourceLink>& items = source.Menus[k].Items;
        for (std::size_t j = 0; j < items.size(); ++j) guide.Menus[k].Items[j].Offset = resolve(items[j]);
    }
    constexpr std::size_t none = static_cast<std::size_t>(-1);
    std::size_t previousLong = none;
    for (std::size_t i = 0; i < source.Entries.size(); ++i) {
        const SourceEntry& entry = source.Entries[i];
        CompiledEntry& out = guide.Entries[i];
        for (std::size_t j = 0; j < entry.ShortLines.size(); ++j) out.Targets[j] = resolve(entry.ShortLines[j]);
        for (std::size_t j = 0; j < entry.SeeAlso.size(); ++j) out.SeeAlso[j].Offset = resolve(entry.SeeAlso[j]);
        if (!entry.IsLong) continue;
        // Comparing with the nearest long entry before this one is enough, because the parser's
        // chain numbers only grow. For @long a, @long b, @short c, @long d, the entries a and b
        // are joined and d stands alone, as @short starts a new chain.
        if (previousLong != none && source.Entries[previousLong].Chain == entry.Chain) {
            out.Previous = guide.Entries[previousLong].Offset;
            guide.Entries[previousLong].Next = out.Offset;
        }
        previousLong = i;
    }
}

}  // namespace lorikeet
