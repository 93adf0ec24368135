// Writes a generated guide, or the built-in fonts as a font file:
//   make_guide sample FILE | make_guide large FILE ENTRIES LINES |
//   make_guide longlines FILE ENTRIES LINES | make_guide library DIR [LARGEST-ENTRIES] |
//   make_guide fonts FILE
#include <cstdio>
#include <cstdlib>
#include <string>

#include "SampleGuides.h"

int main(int argc, char** argv) {
    using namespace lorikeet::test;
    const std::string kind = argc > 1 ? argv[1] : "";
    if (kind == "sample" && argc == 3) {
        SampleGuide().WriteTo(argv[2]);
        return 0;
    }
    if (kind == "large" && argc == 5) {
        LargeGuide(std::atoi(argv[3]), std::atoi(argv[4])).WriteTo(argv[2]);
        return 0;
    }
    if (kind == "library" && (argc == 3 || argc == 4)) {
        WriteGuideLibrary(argv[2], argc == 4 ? std::atoi(argv[3]) : 440);
        return 0;
    }
    if (kind == "longlines" && argc == 5) {
        LongLineGuide(std::atoi(argv[3]), std::atoi(argv[4])).WriteTo(argv[2]);
        return 0;
    }
    if (kind == "fonts" && argc == 3) {
        WriteDefaultFontFile(argv[2]);
        return 0;
    }
    std::fprintf(stderr, "usage: make_guide sample FILE | make_guide large FILE ENTRIES LINES | "
                         "make_guide longlines FILE ENTRIES LINES | make_guide library DIR [LARGEST-ENTRIES] | "
                         "make_guide fonts FILE\n");
    return 2;
}
