#pragma once

#include "GuideBuilder.h"

namespace lorikeet::test {

// A small guide that shows what the format holds: two menus, short and long
// entries, See Also references, previous/next chains and in-line codes.
GuideBuilder SampleGuide();

// A large guide for benchmarks and fuzz seeds: one menu leading to an index of
// short entries, each pointing at `entries` long entries of `linesPerEntry`
// lines chained by previous/next with a few See Also references.
GuideBuilder LargeGuide(int entries, int linesPerEntry);

// Writes a library that folder searches are measured on: 36 generated
// guides guide0.ng to guide35.ng growing geometrically from about 20 KB to
// the size of `largestEntries` entries (440: 800 KB, the folder 10 MB; 240:
// 550 KB, the folder 6 MB). Returns the bytes written.
double WriteGuideLibrary(const std::filesystem::path& dir, int largestEntries = 440);

// A guide of long lines, as space runs make them: `entries` long entries of
// `linesPerEntry` lines, each about 12,000 characters (47 runs of 255 spaces
// and a word), every tenth line ending in "xyz" instead of "end".
GuideBuilder LongLineGuide(int entries, int linesPerEntry);

// Writes the built-in font set as a font file, such as the "default.ngf" a
// viewer under test finds in its font directory.
void WriteDefaultFontFile(const std::filesystem::path& path);

}  // namespace lorikeet::test
