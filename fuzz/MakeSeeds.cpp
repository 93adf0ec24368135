// Writes the seed corpus of a fuzz target: make_seeds NAME DIR
#include <cstdio>
#include <filesystem>
#include <string>

#include "SampleGuides.h"

using namespace lorikeet::test;

namespace {

void Write(const std::filesystem::path& dir, const std::string& name, const Bytes& bytes) {
    WriteBytes(dir / name, bytes);
}

void GuideSeeds(const std::filesystem::path& dir) {
    const Bytes sample = SampleGuide().Build();
    Write(dir, "sample.ng", sample);
    Write(dir, "large.ng", LargeGuide(12, 6).Build());
    // Cut inside the header, the menus and the entries.
    for (std::size_t cut : {std::size_t{0}, std::size_t{200}, std::size_t{400}, sample.size() / 2, sample.size() - 3})
        Write(dir, "cut-" + std::to_string(cut) + ".ng", Bytes(sample.begin(), sample.begin() + static_cast<long>(cut)));

    GuideBuilder cycle;
    cycle.Menu("Loop", {{"a", Target::To(1)}});
    LongEntryOptions a;
    a.previous = Target::To(2);
    a.next = Target::To(2);
    a.seeAlso = {{"self", Target::To(1)}, {"neg", Target::At(-7)}, {"far", Target::At(0x7FFFFFFF)}};
    cycle.LongEntry({"a"}, a);
    cycle.ShortEntry({{"back", Target::To(1)}, {"mid", Target::At(391)}});
    Write(dir, "cycle.ng", cycle.Build());

    GuideBuilder huge;
    huge.Menu("Huge", {{"x", Target::To(1)}});
    const int e = huge.LongEntry({"only line"});
    huge.CountOverride(e, 0xFFFF);
    Write(dir, "huge-count.ng", huge.Build());

    GuideBuilder noMenus;
    noMenus.ShortEntry({{"first", Target::At(0)}});
    Write(dir, "no-menus.ng", noMenus.Build());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_seeds NAME DIR\n");
        return 2;
    }
    const std::string name = argv[1];
    const std::filesystem::path dir = argv[2];
    std::filesystem::create_directories(dir);
    if (name == "fuzz_guide") {
        GuideSeeds(dir);
        return 0;
    }
    std::fprintf(stderr, "make_seeds: no seeds for %s\n", name.c_str());
    return 1;
}
