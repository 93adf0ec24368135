// Writes a generated guide: make_guide sample FILE | make_guide large FILE ENTRIES LINES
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
    std::fprintf(stderr, "usage: make_guide sample FILE | make_guide large FILE ENTRIES LINES\n");
    return 2;
}
