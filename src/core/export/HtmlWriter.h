#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "export/CharacterTable.h"
#include "export/ExportStyle.h"
#include "export/FormatWriter.h"

namespace lorikeet {

class GuideEntries;
class GuideFile;
struct RunStyle;

// An entry by its offset and heading, as an index lists it.
struct EntryName {
    std::int32_t Offset = 0;
    std::string Heading;  // empty: named by its offset
};

// HTML5 pages of a guide. Every byte from the guide goes through the escaping
// table, so no guide can put markup, script or a link of its own into a page;
// every link is ours and leads to a page written, or it is shown as text.
class HtmlWriter final : public FormatWriter {
public:
    static constexpr std::string_view IndexName = "index.html";
    static constexpr std::string_view StyleSheetName = "lorikeet.css";

    explicit HtmlWriter(const ExportStyle& style, std::string_view fileStem = {});

    // A guide as index.html, lorikeet.css and one page an entry.
    bool BeginGuide(ExportOutput& out, const GuideFile& guide, const GuideEntries& entries,
                    std::span<const EntryName> unreached) const override;
    bool WriteEntry(ExportOutput& out, const GuideFile& guide, std::int32_t offset,
                    const GuideEntries& entries) const override;
    bool EndGuide(ExportOutput&) const override { return true; }
    // A page with its stylesheet inside.
    std::string EntryDocument(const GuideFile& guide, std::int32_t offset) const override;

    // lorikeet.css: the styles of runs, and the DOS palette as classes
    // f0-f15 (text) and k0-k15 (background).
    static std::string StyleSheet();
    // The page of the entry at `offset`.
    static std::string PageName(std::int32_t offset);

    // index.html: the title, the credits, the menus with their items, and
    // the entries no menu leads to.
    void AppendIndex(std::string& out, const GuideFile& guide, const GuideEntries& entries,
                     std::span<const EntryName> unreached) const;
    // The page of the entry in the buffer, found at `offset`: a short entry
    // as a list of links, a long one in a <pre> with its See Also references
    // and its previous and next entries as links. Links lead to the entries
    // of `entries`; with none, to nothing, and `alone` puts the stylesheet
    // into the page: a page that stands by itself.
    void AppendEntry(std::string& out, const GuideFile& guide, std::int32_t offset, const GuideEntries* entries,
                     bool alone = false) const;

private:
    void AppendHead(std::string& out, std::string_view title, bool inlineStyle) const;
    // A stored line's runs, each style as a span of its classes.
    void AppendRuns(std::string& out, std::string_view stored) const;
    void AppendText(std::string& out, std::string_view bytes) const { html_.Append(out, bytes); }
    // <a href> around what `body` writes when `target` is an exported entry, else the bare text.
    template <typename Body>
    void AppendLink(std::string& out, std::int32_t target, const GuideEntries* entries, std::string_view attributes,
                    Body&& body) const;

    ExportStyle style_;
    CharacterTable html_;
};

}  // namespace lorikeet
