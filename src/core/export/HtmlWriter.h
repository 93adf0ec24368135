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

// UTF-8 text (a heading, a name) into HTML, escaped as guide text is.
void AppendEscapedUtf8(std::string& out, std::string_view text);

// Where the links of an entry's page lead: whether a target has a page, and
// that page's address. An export leads to the pages it writes; a server to its own.
class HtmlLinks {
public:
    virtual ~HtmlLinks() = default;
    virtual bool Leads(std::int32_t target) const = 0;
    virtual void AppendHref(std::string& out, std::int32_t target) const = 0;
    // The guide's own page: an export's index.html.
    virtual void AppendIndexHref(std::string& out) const = 0;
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
    // and its previous and next entries as links. Links lead where `links`
    // says; with none, to nothing, and `alone` puts the stylesheet into the
    // page: a page that stands by itself.
    void AppendEntry(std::string& out, const GuideFile& guide, std::int32_t offset, const HtmlLinks* links,
                     bool alone = false) const;
    // What AppendEntry writes inside <body>, for pages that wrap it in more.
    void AppendEntryBody(std::string& out, const GuideFile& guide, const HtmlLinks* links) const;
    // The page's title, escaped: the entry's heading and the guide's title.
    std::string EntryTitle(const GuideFile& guide, std::int32_t offset) const;
    // Guide bytes as escaped text.
    std::string Escaped(std::string_view bytes) const { return html_.Text(bytes); }

private:
    void AppendHead(std::string& out, std::string_view title, bool inlineStyle) const;
    // A stored line's runs, each style as a span of its classes.
    void AppendRuns(std::string& out, std::string_view stored) const;
    void AppendText(std::string& out, std::string_view bytes) const { html_.Append(out, bytes); }
    // <a href> around what `body` writes when `target` leads to a page, else the bare text.
    template <typename Body>
    void AppendLink(std::string& out, std::int32_t target, const HtmlLinks* links, std::string_view attributes,
                    Body&& body) const;

    ExportStyle style_;
    CharacterTable html_;
};

}  // namespace lorikeet
