/*
 * Builds the pages that cover the whole shelf: the list of guides, the full-text search and the
 * lookup of names, for a browser or as JSON. The search and the lookup check their query fields
 * first and answer 400 where one cannot be used; then they gather results once and write them in
 * the form asked for. Search scans the guides anew for each request and stops just past the page
 * wanted; lookup builds a fresh name index from the guides that open. Text from a guide or the
 * query is escaped on its way into HTML.
 */
#include "web/ShelfPages.h"

#include <atomic>
#include <optional>

#include "base/Ascii.h"
#include "base/ErrorCode.h"
#include "export/HtmlWriter.h"
#include "index/NameIndex.h"
#include "search/GuideScan.h"
#include "search/LiteralFilter.h"
#include "search/TextMatcher.h"
#include "shelf/Shelf.h"
#include "text/JsonWriter.h"
#include "text/Utf8LineDecoder.h"
#include "web/WebPage.h"
#include "web/WebText.h"

namespace lorikeet::web {

namespace {

// The first field of that name wins when the query repeats it. The pointer leads into query and is
// null when the field is absent, which differs from a field given empty.
const std::string* Field(const QueryFields& query, std::string_view key) {
    for (const auto& [k, v] : query)
        if (k == key) return &v;
    return nullptr;
}

// A check box: absent or "0" off, "1" or "on" on; anything else is no answer.
std::optional<bool> Flag(const QueryFields& query, std::string_view key) {
    const std::string* v = Field(query, key);
    if (!v || v->empty() || *v == "0") return false;
    if (*v == "1" || *v == "on") return true;
    return std::nullopt;
}

// Only text is lowered here; the needle must come in lower case already, or a capital in it never
// matches.
bool Holds(std::string_view text, std::string_view lowerNeedle) {
    return AsciiLower(text).find(lowerNeedle) != std::string::npos;
}

WebResponse Html(std::string body) {
    WebResponse r;
    r.ContentType = HtmlType;
    r.Body = std::move(body);
    r.CacheControl = Revalidate;
    return r;
}

WebResponse Json(const JsonWriter& json) {
    WebResponse r;
    r.ContentType = JsonType;
    r.Body = json.Result();
    r.Body += '\n';
    r.CacheControl = Revalidate;
    return r;
}

// Marks the byte ranges of `text` with <mark>, escaping the rest.
void AppendMarked(std::string& out, std::string_view text, const std::vector<std::pair<std::size_t, std::size_t>>& ranges) {
    std::size_t at = 0;
    for (const auto& [start, end] : ranges) {
        // Ranges are expected in ascending order. One that overlaps an earlier mark, runs past the
        // text or is empty is skipped, so substr stays in bounds and no byte is written twice:
        // with {1,3} and {2,5} only the first is marked.
        if (start < at || end > text.size() || start >= end) continue;
        AppendEscapedUtf8(out, text.substr(at, start - at));
        out += "<mark>";
        AppendEscapedUtf8(out, text.substr(start, end - start));
        out += "</mark>";
        at = end;
    }
    AppendEscapedUtf8(out, text.substr(at));
}

// The byte where character `chars` of UTF-8 `text` starts.
std::size_t ByteOf(std::string_view text, std::size_t chars) {
    std::size_t at = 0;
    // Each round steps over a lead byte, then over its continuation bytes (10xxxxxx). After a
    // two-byte letter, character 1 starts at byte 2; a count past the end gives the text's size.
    for (std::size_t n = 0; n < chars && at < text.size(); ++n) {
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    }
    return at;
}

void AppendSize(std::string& out, std::uint64_t size) {
    // Below 10 KB the exact count is shown, from there on KB rounded to the nearest: 10239 stays
    // 10239 bytes, 10751 gives 10 KB and 10752 gives 11 KB.
    if (size < 10 * 1024) {
        out += std::to_string(size);
        out += " bytes";
    } else {
        out += std::to_string((size + 512) / 1024);
        out += " KB";
    }
}

struct SearchHit {
    std::string Guide;  // its shelf name
    std::string Title;
    std::int32_t Offset = 0;
    std::string EntryName;
    int Line = 0;
    std::string Text;
    std::size_t Start = 0, End = 0;  // bytes of Text
};

struct SearchOutcome {
    std::vector<SearchHit> Hits;  // of the page asked for
    // Set when a hit beyond the page was met, so a next page has something to show.
    bool More = false;
    std::vector<std::pair<std::string, std::string>> Failed;  // name, why
    bool TooComplex = false;
};

// Walks the guides in shelf order and counts hits over all of them, so skip and take mean the same
// page on each request while the shelf stays as it is. With skip 2 and take 2, hits 1 and 2 are
// passed over, 3 and 4 are stored, and the fifth sets More and ends the search.
SearchOutcome RunSearch(const Shelf& shelf, TextMatcher& matcher, std::size_t skip, std::size_t take) {
    SearchOutcome outcome;
    const Utf8LineDecoder& decoder = Utf8LineDecoder::Of(CodePage::CP437);
    const std::optional<LiteralFilter> filter = LiteralFilter::For(matcher, decoder.Page());
    GuideScan scan;
    std::atomic<bool> stop = false;
    std::size_t seen = 0;
    for (const ShelfEntry& entry : shelf.List().Guides) {
        if (stop) break;
        if (entry.Listing.Error != Error::None) {
            outcome.Failed.emplace_back(entry.Name, std::string(ErrorText(entry.Listing.Error)));
            continue;
        }
        const GuideScanResult result = scan.Run(
            entry.Listing.Path, matcher, filter ? &*filter : nullptr, decoder,
            [&](const ScannedEntry& found) {
                for (const LineHit& hit : found.Hits) {
                    if (stop) return;
                    if (seen++ < skip) continue;
                    if (outcome.Hits.size() == take) {
                        outcome.More = true;
                        stop = true;
                        return;
                    }
                    SearchHit h;
                    h.Guide = entry.Name;
                    h.Title = found.Title;
                    h.Offset = found.Offset;
                    h.EntryName = found.Text.Name();
                    h.Line = hit.Line;
                    h.Text = found.Text.LineText(hit.Line);
                    // Hit positions count characters; AppendMarked and the JSON need bytes of the
                    // UTF-8 text.
                    h.Start = ByteOf(h.Text, hit.Hit.Start);
                    h.End = ByteOf(h.Text, hit.Hit.End);
                    outcome.Hits.push_back(std::move(h));
                }
            },
            &stop);
        if (result.TooComplex) {
            // The same pattern would be run on the remaining guides too, so the whole search ends
            // here; what was found so far is kept.
            outcome.TooComplex = true;
            break;
        }
        // A scan ended by stop is no failure of the guide and is not listed.
        if (result.Error != Error::None && !result.Stopped)
            outcome.Failed.emplace_back(entry.Name, std::string(ErrorText(result.Error)));
    }
    return outcome;
}

// An unticked box sends nothing, which Flag reads as off. No page field is sent, so a new search
// starts at page 1.
void AppendSearchForm(std::string& out, std::string_view q, bool i, bool w, bool e) {
    out += "<form action=\"/search\" class=\"search\"><input name=\"q\" aria-label=\"Search for\" value=\"";
    AppendEscapedUtf8(out, q);
    out += "\">\n";
    auto box = [&](std::string_view key, bool on, std::string_view label) {
        out += "<label><input type=\"checkbox\" name=\"";
        out += key;
        out += "\" value=\"1\"";
        if (on) out += " checked";
        out += "> ";
        out += label;
        out += "</label>\n";
    };
    box("i", i, "Ignore case");
    box("w", w, "Whole words");
    box("e", e, "Regular expression");
    out += "<button type=\"submit\">Search</button></form>\n";
}

// The result goes straight into an href attribute, so its ampersands are already entities and it
// must not be escaped again. Flags that are off are left out.
std::string SearchHref(std::string_view q, bool i, bool w, bool e, int page) {
    std::string href = "/search?q=";
    AppendQueryEscaped(href, q);
    if (i) href += "&amp;i=1";
    if (w) href += "&amp;w=1";
    if (e) href += "&amp;e=1";
    href += "&amp;page=" + std::to_string(page);
    return href;
}

}  // namespace

WebResponse HomePage(const Shelf& shelf, const QueryFields& query) {
    const std::string* filterField = Field(query, "f");
    // Lowered once here, as Holds needs it; the field itself is kept as typed to fill the box
    // again.
    const std::string filter = filterField ? AsciiLower(*filterField) : std::string();
    const ShelfList list = shelf.List();
    const HtmlWriter writer{ExportStyle{}};
    std::string out;
    BeginPage(out, "Guides");
    out += "<h1>Guides</h1>\n<form action=\"/\" class=\"filter\"><input name=\"f\" aria-label=\"Filter\" "
           "placeholder=\"Filter\" value=\"";
    if (filterField) AppendEscapedUtf8(out, *filterField);
    out += "\"></form>\n<table class=\"guides\">\n<thead><tr><th>Title</th><th>File</th><th class=\"size\">Size</th></tr></thead>\n<tbody>\n";
    std::size_t shown = 0;
    for (const ShelfEntry& e : list.Guides) {
        const std::string title = writer.Escaped(e.Listing.Title);
        // The title is compared as decoded text, not in its escaped form, so a filter of amp does
        // not match an ampersand.
        if (!filter.empty() && !Holds(e.Name, filter) && !Holds(DosText(e.Listing.Title), filter)) continue;
        ++shown;
        out += "<tr><td><a href=\"";
        out += GuideHref(e.Name);
        out += "\">";
        if (!title.empty()) {
            out += title;
        } else {
            AppendName(out, e.Name);
        }
        out += "</a>";
        if (e.Listing.Error != Error::None) {
            out += " <span class=\"problem\">(";
            out += ErrorText(e.Listing.Error);
            out += ")</span>";
        }
        out += "</td><td>";
        AppendName(out, e.Name);
        out += "</td><td class=\"size\">";
        AppendSize(out, e.Listing.Size);
        out += "</td></tr>\n";
    }
    out += "</tbody>\n</table>\n";
    if (shown == 0) out += list.Guides.empty() ? "<p>No guides are here.</p>\n" : "<p>No guide's name holds that.</p>\n";
    if (list.LimitReached) out += "<p class=\"problem\">The folders hold more than one walk takes; not every guide is listed.</p>\n";
    EndPage(out);
    return Html(std::move(out));
}

WebResponse GuideList(const Shelf& shelf) {
    const ShelfList list = shelf.List();
    JsonWriter json;
    json.BeginObject();
    json.Key("guides");
    json.BeginArray();
    for (const ShelfEntry& e : list.Guides) {
        json.BeginObject();
        json.Key("name");
        json.Path(e.Name);
        json.Key("title");
        json.Text(DosText(e.Listing.Title));
        json.Key("size");
        json.Number(static_cast<std::int64_t>(e.Listing.Size));
        json.Key("modified");
        json.Number(e.Listing.Modified);
        json.Key("error");
        if (e.Listing.Error == Error::None) {
            json.Null();
        } else {
            json.Text(ErrorText(e.Listing.Error));
        }
        json.EndObject();
    }
    json.EndArray();
    json.Key("complete");
    // False when the walk of the folders hit its limit and guides may be absent from the list.
    json.Bool(!list.LimitReached);
    json.EndObject();
    return Json(json);
}

WebResponse SearchPage(const Shelf& shelf, const QueryFields& query, bool json) {
    const std::string* q = Field(query, "q");
    const std::optional<bool> i = Flag(query, "i"), w = Flag(query, "w"), e = Flag(query, "e");
    if (!i || !w || !e) return Problem(400, "i, w and e are 1 or 0", json);
    int page = 1;
    if (const std::string* p = Field(query, "page")) {
        // Starts from 0, so an empty page field is refused like any bad number.
        page = 0;
        for (const char c : *p) {
            // The size is tested before each new digit, so a long run of digits ends the loop
            // before the int could overflow. The text 12 goes 0, 1, 12.
            if (c < '0' || c > '9' || page > WebSite::MaxPage) {
                page = 0;
                break;
            }
            page = page * 10 + (c - '0');
        }
        if (page < 1 || page > WebSite::MaxPage) return Problem(400, "page is a number from 1 to 100", json);
    }
    // Only a browser gets the form; a JSON request without q falls to the 400 below. The boxes
    // keep the flags already given.
    if (!json && (!q || q->empty())) {
        // The empty form, to fill in.
        std::string out;
        BeginPage(out, "Search");
        out += "<h1>Search</h1>\n";
        AppendSearchForm(out, {}, *i, *w, *e);
        EndPage(out);
        return Html(std::move(out));
    }
    if (!q || q->empty()) return Problem(400, "q says what to search for", json);
    if (q->size() > WebSite::MaxQueryText) return Problem(400, "q is too long", json);
    MatchError error;
    // i means ignore case and the option means the opposite, hence the negation. A pattern that
    // does not compile comes back empty, with the reason in error.
    std::optional<TextMatcher> matcher =
        TextMatcher::Compile(*q, MatchOptions{.CaseSensitive = !*i, .WholeWords = *w, .RegularExpression = *e}, error);
    if (!matcher) return Problem(400, error.Message, json);
    // Page 1 skips nothing, page 3 skips two full pages of hits.
    const std::size_t skip = static_cast<std::size_t>(page - 1) * WebSite::HitsPerPage;
    const SearchOutcome found = RunSearch(shelf, *matcher, skip, WebSite::HitsPerPage);

    if (json) {
        JsonWriter out;
        out.BeginObject();
        out.Key("page");
        out.Number(page);
        out.Key("more");
        out.Bool(found.More);
        out.Key("hits");
        out.BeginArray();
        for (const SearchHit& h : found.Hits) {
            out.BeginObject();
            out.Key("guide");
            out.Path(h.Guide);
            out.Key("title");
            out.Text(h.Title);
            out.Key("offset");
            out.Number(h.Offset);
            out.Key("entry");
            out.Text(h.EntryName);
            out.Key("line");
            out.Number(h.Line);
            out.Key("text");
            out.Text(h.Text);
            // start and end are byte positions in the UTF-8 text above, not characters.
            out.Key("start");
            out.Number(static_cast<std::int64_t>(h.Start));
            out.Key("end");
            out.Number(static_cast<std::int64_t>(h.End));
            out.EndObject();
        }
        out.EndArray();
        out.Key("failed");
        out.BeginArray();
        for (const auto& [name, why] : found.Failed) {
            out.BeginObject();
            out.Key("guide");
            out.Path(name);
            out.Key("error");
            out.Text(why);
            out.EndObject();
        }
        out.EndArray();
        out.Key("too_complex");
        out.Bool(found.TooComplex);
        out.EndObject();
        return Json(out);
    }

    std::string out;
    std::string title = "Search: ";
    // BeginPage puts the title in as it is, so it is escaped here; the query it escapes itself and
    // gets raw.
    AppendEscapedUtf8(title, *q);
    BeginPage(out, title, *q);
    out += "<h1>Search</h1>\n";
    AppendSearchForm(out, *q, *i, *w, *e);
    if (found.Hits.empty()) out += page == 1 ? "<p>Nothing found.</p>\n" : "<p>No more hits.</p>\n";
    // Numbering goes on across pages: the first hit of a page is number skip + 1.
    out += "<ol class=\"hits\" start=\"" + std::to_string(skip + 1) + "\">\n";
    for (const SearchHit& h : found.Hits) {
        out += "<li><a href=\"";
        out += GuideHref(h.Guide, h.Offset);
        out += "\">";
        if (!h.Title.empty()) {
            AppendEscapedUtf8(out, h.Title);
        } else {
            AppendName(out, h.Guide);
        }
        out += ": ";
        AppendEscapedUtf8(out, h.EntryName.empty() ? "entry " + std::to_string(h.Offset) : h.EntryName);
        out += "</a> <span class=\"line\">line " + std::to_string(h.Line) + "</span><pre>";
        AppendMarked(out, h.Text, {{h.Start, h.End}});
        out += "</pre></li>\n";
    }
    out += "</ol>\n<nav class=\"pages\">";
    if (page > 1) out += "<a rel=\"prev\" href=\"" + SearchHref(*q, *i, *w, *e, page - 1) + "\">Previous page</a> ";
    // At MaxPage the link is left out even if more hits exist, because the next number would be
    // refused.
    if (found.More && page < WebSite::MaxPage)
        out += "<a rel=\"next\" href=\"" + SearchHref(*q, *i, *w, *e, page + 1) + "\">Next page</a>";
    out += "</nav>\n";
    if (found.TooComplex) {
        out += "<p class=\"problem\">";
        AppendEscapedUtf8(out, TextMatcher::TooComplexMessage);
        out += "</p>\n";
    }
    // Failures are listed beside the hits, since a guide may fail after some of its hits were
    // stored.
    for (const auto& [name, why] : found.Failed) {
        out += "<p class=\"problem\">";
        AppendName(out, name);
        out += " could not be searched to its end: ";
        AppendEscapedUtf8(out, why);
        out += "</p>\n";
    }
    EndPage(out);
    return Html(std::move(out));
}

WebResponse LookupPage(const Shelf& shelf, const QueryFields& query, bool json) {
    const std::string* q = Field(query, "q");
    // A q of blanks alone is refused like a missing one; the ranking still gets q untrimmed.
    if (!q || TrimBlanks(*q).empty()) return Problem(400, "q names what to go to", json);
    if (q->size() > WebSite::MaxQueryText) return Problem(400, "q is too long", json);
    NameIndex index;
    for (const ShelfEntry& e : shelf.List().Guides) {
        // Guides that fail or have no names are left out without a message here, unlike in the
        // search.
        if (e.Listing.Error != Error::None) continue;
        const std::shared_ptr<const ShelfGuide> guide = shelf.Open(e.Name);
        if (!guide || guide->OpenError() != Error::None) continue;
        const GuideNames& names = guide->Names();
        if (!names.Names.empty()) index.Add(e.Name, names);
    }
    // Called once, after the last Add and before Rank and the reads by hit.
    index.Finish();
    const std::vector<NameHit> hits = index.Rank(*q, WebSite::NamesShown);
    if (json) {
        JsonWriter out;
        out.BeginObject();
        out.Key("hits");
        out.BeginArray();
        for (const NameHit& hit : hits) {
            const NameIndex::Guide& g = index.GuideAt(hit.Guide);
            out.BeginObject();
            out.Key("guide");
            out.Path(g.Path);
            out.Key("title");
            out.Text(g.Title);
            out.Key("offset");
            out.Number(index.Offset(hit.Name));
            out.Key("name");
            out.Text(index.Text(hit.Name));
            out.EndObject();
        }
        out.EndArray();
        out.EndObject();
        return Json(out);
    }
    std::string out;
    std::string title = "Go To: ";
    AppendEscapedUtf8(title, *q);
    BeginPage(out, title);
    out += "<h1>";
    out += title;
    out += "</h1>\n";
    if (hits.empty()) out += "<p>No name answers that.</p>\n";
    out += "<ol class=\"hits\">\n";
    for (const NameHit& hit : hits) {
        const NameIndex::Guide& g = index.GuideAt(hit.Guide);
        const std::string_view text = index.Text(hit.Name);
        out += "<li><a href=\"";
        out += GuideHref(g.Path, index.Offset(hit.Name));
        out += "\">";
        // MatchedRanges gets the text and the query unescaped; AppendMarked does the escaping, so
        // the byte positions still fit.
        AppendMarked(out, text, MatchedRanges(text, *q));
        out += "</a> <span class=\"guide\">";
        if (g.Title.empty()) {
            AppendName(out, g.Path);
        } else {
            AppendEscapedUtf8(out, g.Title);
        }
        out += "</span></li>\n";
    }
    out += "</ol>\n";
    EndPage(out);
    return Html(std::move(out));
}

}  // namespace lorikeet::web
