#pragma once

#include <cstdint>
#include <string>

#include "export/CharacterTable.h"
#include "export/ExportStyle.h"

namespace lorikeet {

class GuideFile;

// A guide as one UTF-8 text file: the title, credits and menus, then every
// entry under a header line with its offset, each after a form feed.
class TextWriter {
public:
    explicit TextWriter(const ExportStyle& style);

    void AppendIndex(std::string& out, const GuideFile& guide) const;
    // The form feed, the header line and the lines of the entry in the buffer,
    // its See Also lines included, as Copy Entry gives them.
    void AppendEntry(std::string& out, const GuideFile& guide, std::int32_t offset) const;

private:
    ExportStyle style_;
    CharacterTable plain_;
};

}  // namespace lorikeet
