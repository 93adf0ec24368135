#pragma once

#include <cstdint>
#include <string>

#include "export/CharacterTable.h"
#include "export/ExportStyle.h"
#include "export/FormatWriter.h"

namespace lorikeet {

class GuideFile;

// A guide as one UTF-8 text file: the title, credits and menus, then every
// entry under a header line with its offset, each after a form feed.
class TextWriter final : public FormatWriter {
public:
    // A whole guide goes to `fileStem`.txt.
    explicit TextWriter(const ExportStyle& style, std::string_view fileStem = {});

    bool BeginGuide(ExportOutput& out, const GuideFile& guide, const GuideEntries& entries,
                    std::span<const EntryName> unreached) const override;
    bool WriteEntry(ExportOutput& out, const GuideFile& guide, std::int32_t offset,
                    const GuideEntries& entries) const override;
    bool EndGuide(ExportOutput& out) const override { return out.End(); }
    // The text Copy Entry gives.
    std::string EntryDocument(const GuideFile& guide, std::int32_t offset) const override;

    void AppendIndex(std::string& out, const GuideFile& guide) const;
    // The form feed, the header line and the lines of the entry in the buffer,
    // its See Also lines included, as Copy Entry gives them.
    void AppendEntry(std::string& out, const GuideFile& guide, std::int32_t offset) const;

private:
    ExportStyle style_;
    std::string fileName_;
    CharacterTable plain_;
};

}  // namespace lorikeet
