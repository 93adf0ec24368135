#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "export/CharacterTable.h"
#include "export/ExportStyle.h"
#include "export/FormatWriter.h"
#include "export/HtmlWriter.h"

namespace lorikeet {

class GuideEntries;
class GuideFile;

// A guide as one Markdown file: the index first, then a heading with an
// anchor for each entry. Text outside the code blocks has every ASCII
// punctuation character escaped, so guide text makes no markup, link or HTML;
// a long entry's lines stand in a fenced block that none of them can close.
class MarkdownWriter final : public FormatWriter {
public:
    // A whole guide goes to `fileStem`.md.
    explicit MarkdownWriter(const ExportStyle& style, std::string_view fileStem = {});

    bool BeginGuide(ExportOutput& out, const GuideFile& guide, const GuideEntries& entries,
                    std::span<const EntryName> unreached) const override;
    bool WriteEntry(ExportOutput& out, const GuideFile& guide, std::int32_t offset,
                    const GuideEntries& entries) const override;
    bool EndGuide(ExportOutput& out) const override { return out.End(); }
    std::string EntryDocument(const GuideFile& guide, std::int32_t offset) const override;

    // The anchor of the entry at `offset`: "e1234".
    static std::string Anchor(std::int32_t offset);

    void AppendIndex(std::string& out, const GuideFile& guide, const GuideEntries& entries,
                     std::span<const EntryName> unreached) const;
    // The entry in the buffer, found at `offset`: a short one as a list of
    // links, a long one as a fenced block followed by its See Also and its
    // previous and next links. Links lead to the entries of `entries`; with
    // none, everything is text and there is no index to go back to.
    void AppendEntry(std::string& out, const GuideFile& guide, std::int32_t offset,
                     const GuideEntries* entries) const;

private:
    // The runs' text of a stored line, blanks cut at both ends, escaped.
    void AppendInline(std::string& out, std::string_view stored) const;
    void AppendLink(std::string& out, std::int32_t target, const GuideEntries* entries, std::string_view text) const;

    ExportStyle style_;
    std::string fileName_;
    CharacterTable plain_;
};

}  // namespace lorikeet
