#pragma once

#include <cstdint>
#include <string>

#include "GuideBuilder.h"
#include "export/ExportSink.h"
#include "export/GuideExport.h"

namespace lorikeet::test {

// What an export into memory gave.
struct MemorySinkResult {
    MemorySink sink;
    ExportResult result;
};

// A guide whose every string tries to be markup, with links of every kind:
// menu items, short entry lines, See Also references, previous and next,
// some of them leading where no entry starts; an entry nothing leads to; an
// entry that only a link finds, after a record that ends the file-order walk.
struct HostileGuide {
    HostileGuide();
    std::string Write(const std::filesystem::path& path) const;

    GuideBuilder builder;
    int shortEntry = 0, long1 = 0, long2 = 0, hidden = 0, afterJunk = 0;
    // Where no entry starts: in the header, and past the file.
    static constexpr std::int32_t Nowhere = 100;
    static constexpr std::int32_t PastTheEnd = 0x7FFFFFF0;

    std::int32_t At(int record) const { return builder.OffsetOf(record); }
};

inline HostileGuide::HostileGuide() {
    GuideBuilder& b = builder;
    b.Title("<b>T&\"'\x82</b>");
    b.Credit(1, "<i>credit</i> & \x9B");
    // Records are numbered as they are added: the menu is 0, the short entry 1, and so on.
    shortEntry = 1;
    long1 = 2;
    long2 = 3;
    hidden = 4;
    afterJunk = 6;
    b.Menu("Main<>", {{"Short & <sweet>", Target::To(shortEntry)},
                      {"Long \"one\"", Target::To(long1)},
                      {"Nowhere", Target::At(Nowhere)}});
    b.ShortEntry({{"Item <one>", Target::To(long1)},
                  {"plain & line", Target::At(0)},
                  {"to nowhere", Target::At(Nowhere)},
                  {"  two 'quoted'", Target::To(long2)},
                  {"", Target::At(0)},
                  {"far away", Target::At(PastTheEnd)}});
    LongEntryOptions one;
    one.next = Target::To(long2);
    one.seeAlso = {{"See ^B<two>^B", Target::To(long2)}, {"Gone", Target::At(Nowhere)}, {"Later", Target::To(afterJunk)}};
    b.LongEntry({"^BBold^B ^UUnder^U ^A1Eyellow on blue^A1E ^Rrev^R ^A1E^Rboth^R^A1E",
                 "x < y && z > \"w\" 'v' \x82\xC4\xB3",
                 "```` fence",
                 "<script>alert(1)</script>"},
                one);
    LongEntryOptions two;
    two.previous = Target::To(long1);
    two.next = Target::At(Nowhere);
    b.LongEntry({"Entry two", "trailing\xFF\x05"}, two);
    b.LongEntry({"", "Hidden entry"});
    // A record of no known kind: the walk in file order ends here.
    b.Raw({0x07, 0x07, 0x07, 0x07}, true);
    b.LongEntry({"After the junk"});
}

inline std::string HostileGuide::Write(const std::filesystem::path& path) const {
    builder.WriteTo(path);
    return path.string();
}

}  // namespace lorikeet::test
