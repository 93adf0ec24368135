#pragma once

#include <string>
#include <vector>

namespace lorikeet {

// A guide source as parsed: text already in code page 437, links still by
// name. Every part keeps the number of the source line it came from.
struct SourceLink {
    int Line = 0;
    std::string Caption;  // stored bytes, without the terminating zero
    std::string Target;   // the name of an entry
};

struct SourceLine {
    int Line = 0;
    std::string Text;  // stored bytes, without the terminating zero
};

struct SourceMenu {
    int Line = 0;
    std::string Title;
    std::vector<SourceLink> Items;
};

struct SourceEntry {
    int Line = 0;
    bool IsLong = false;
    std::string Name;
    // A long entry's previous and next links join the long entries of one chain in source order.
    int Chain = 0;
    std::vector<SourceLink> ShortLines;  // a short entry's lines and where each leads
    std::vector<SourceLine> LongLines;   // a long entry's text
    std::vector<SourceLink> SeeAlso;
};

struct GuideSource {
    std::string Title;
    std::vector<std::string> Credits;
    std::vector<SourceMenu> Menus;
    std::vector<SourceEntry> Entries;
    // The number of the source's last line: where faults of the whole guide are reported.
    int LastLine = 1;
};

}  // namespace lorikeet
