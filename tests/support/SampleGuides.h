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

// A guide of long lines, as space runs make them: `entries` long entries of
// `linesPerEntry` lines, each about 12,000 characters (47 runs of 255 spaces
// and a word), every tenth line ending in "xyz" instead of "end".
GuideBuilder LongLineGuide(int entries, int linesPerEntry);

// Writes the built-in font set as a font file, such as the "default.ngf" a
// viewer under test finds in its font directory.
void WriteDefaultFontFile(const std::filesystem::path& path);

}  // namespace lorikeet::test
