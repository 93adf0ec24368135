/*
 * Answers a request for one entry of a guide, as an HTML page or as JSON. GuideAnswer settles
 * which entry is meant and looks in the cache; only when nothing is found there does it borrow a
 * reader, move it to the entry and let HtmlOf or JsonOf build the body from where the reader
 * stands. Both check a menu item's target against the shelved guide, so an item that leads nowhere
 * is plain text in HTML and has a null offset in JSON.
 */
#include <string>

#include "base/ErrorCode.h"
#include "export/EntryText.h"
#include "export/HtmlWriter.h"
#include "guide/GuideFile.h"
#include "shelf/ShelfGuide.h"
#include "text/JsonWriter.h"
#include "web/PageCache.h"
#include "web/WebPage.h"

namespace lorikeet::web {

namespace {

// One writer serves the requests: it is built on the first call, and C++ lets one thread build it
// while others wait.
const HtmlWriter& Writer() {
    static const HtmlWriter writer{ExportStyle{}};
    return writer;
}

// An entry's links lead to the server's page of any entry that starts there.
class ServedLinks final : public HtmlLinks {
public:
    // Keeps references to both guides, so it must not outlive them; the address is made once and
    // offsets are appended to it.
    ServedLinks(const ShelfGuide& shelved, const GuideFile& guide)
        : shelved_(shelved), guide_(guide), base_(GuideHref(shelved.Name())) {}
    bool Leads(std::int32_t target) const override { return shelved_.StartsEntry(guide_, target); }
    void AppendHref(std::string& out, std::int32_t target) const override {
        out += base_;
        out += std::to_string(target);
    }
    void AppendIndexHref(std::string& out) const override { out += base_; }

private:
    const ShelfGuide& shelved_;
    const GuideFile& guide_;
    std::string base_;
};

void AppendMenus(std::string& out, const GuideFile& guide, const ServedLinks& links) {
    const HtmlWriter& w = Writer();
    bool any = false;
    for (int k = 1; k <= GuideFile::MaxMenus; ++k) {
        const GuideMenu& menu = guide.Menu(k);
        if (!menu.IsPresent()) continue;
        // The nav element is opened at the first menu present and closed under the same flag, so a
        // guide without menus gets no empty one.
        if (!any) out += "<nav class=\"menus\" aria-label=\"Menus\">\n";
        any = true;
        out += "<details open><summary>";
        out += w.Escaped(menu.Slot(0).Caption.text());
        out += "</summary>\n<ul class=\"menu\">\n";
        for (int j = 1; j <= GuideMenu::MaxItems; ++j) {
            if (!menu.HasItem(j)) continue;
            const std::int32_t target = menu.Slot(j).Offset;
            out += "<li>";
            const std::string caption = w.Escaped(menu.Slot(j).Caption.text());
            // The caption stays visible when its target starts no entry, but then without a link.
            if (links.Leads(target)) {
                out += "<a href=\"";
                links.AppendHref(out, target);
                out += "\">";
                out += caption;
                out += "</a>";
            } else {
                out += "<span class=\"nowhere\">";
                out += caption;
                out += "</span>";
            }
            out += "</li>\n";
        }
        out += "</ul>\n</details>\n";
    }
    if (any) out += "</nav>\n";
}

std::string HtmlOf(const ShelfGuide& shelved, const GuideFile& guide, std::int32_t offset) {
    const HtmlWriter& w = Writer();
    const ServedLinks links(shelved, guide);
    std::string out;
    out.reserve(8192);
    BeginPage(out, w.EntryTitle(guide, offset));
    out += "<h1><a href=\"";
    links.AppendIndexHref(out);
    out += "\">";
    const std::string title = w.Escaped(guide.Title.text());
    if (title.empty()) {
        AppendName(out, shelved.Name());
    } else {
        out += title;
    }
    out += "</a></h1>\n";
    AppendMenus(out, guide, links);
    out += "<article class=\"entry-page\" data-offset=\"";
    out += std::to_string(offset);
    out += "\">\n";
    // The body is taken from the entry the reader stands on, as no offset is passed: GoToEntry
    // must have succeeded first.
    w.AppendEntryBody(out, guide, &links);
    out += "</article>\n";
    EndPage(out);
    return out;
}

// Writes the key in both cases, so a reader of the JSON finds null, not a missing field, where the
// target starts no entry.
void Target(JsonWriter& json, const ShelfGuide& shelved, const GuideFile& guide, std::int32_t target) {
    json.Key("offset");
    if (shelved.StartsEntry(guide, target)) {
        json.Number(target);
    } else {
        json.Null();
    }
}

std::string JsonOf(const ShelfGuide& shelved, const GuideFile& guide, std::int32_t offset) {
    JsonWriter json;
    json.BeginObject();
    json.Key("guide");
    json.Path(shelved.Name());
    json.Key("title");
    json.Text(DosText(guide.Title.text()));
    json.Key("menus");
    json.BeginArray();
    for (int k = 1; k <= GuideFile::MaxMenus; ++k) {
        const GuideMenu& menu = guide.Menu(k);
        if (!menu.IsPresent()) continue;
        json.BeginObject();
        json.Key("title");
        json.Text(DosText(menu.Slot(0).Caption.text()));
        json.Key("items");
        json.BeginArray();
        for (int j = 1; j <= GuideMenu::MaxItems; ++j) {
            if (!menu.HasItem(j)) continue;
            json.BeginObject();
            json.Key("text");
            json.Text(DosText(menu.Slot(j).Caption.text()));
            Target(json, shelved, guide, menu.Slot(j).Offset);
            json.EndObject();
        }
        json.EndArray();
        json.EndObject();
    }
    json.EndArray();
    const EntryBuffer& e = guide.Entry();
    json.Key("entry");
    json.BeginObject();
    json.Key("offset");
    json.Number(offset);
    json.Key("kind");
    json.Text(e.IsLong ? "long" : "short");
    json.Key("lines");
    json.BeginArray();
    const int own = OwnLineCount(guide);
    for (int i = 1; i <= own; ++i) {
        json.BeginObject();
        json.Key("text");
        json.Text(ShownLineText(guide, i));
        // Only a short entry's lines carry a target; a long entry has its see-also list and its
        // neighbours further down instead.
        if (!e.IsLong) Target(json, shelved, guide, e.LineTarget(i));
        json.EndObject();
    }
    json.EndArray();
    if (e.IsLong) {
        json.Key("see_also");
        json.BeginArray();
        // The list ends at the first empty caption; the bound is tested first, so no slot past the
        // last is read.
        for (int i = 1; i <= GuideFile::SeeAlsoSlots && !guide.SeeAlso(i).Caption.empty(); ++i) {
            json.BeginObject();
            json.Key("text");
            json.Text(ShownText(guide.SeeAlso(i).Caption.view()));
            Target(json, shelved, guide, guide.SeeAlso(i).Offset);
            json.EndObject();
        }
        json.EndArray();
        json.Key("previous");
        shelved.StartsEntry(guide, guide.PreviousLink) ? json.Number(guide.PreviousLink) : json.Null();
        json.Key("next");
        shelved.StartsEntry(guide, guide.NextLink) ? json.Number(guide.NextLink) : json.Null();
    }
    json.EndObject();
    json.EndObject();
    std::string out = json.Result();
    out += '\n';
    return out;
}

}  // namespace

WebResponse GuideAnswer(const ShelfGuide& guide, std::int32_t offset, bool json, PageCache& cache) {
    // An unreadable guide is answered with status 200 and the reason as text, before its header is
    // asked for the initial entry.
    if (guide.OpenError() != Error::None) {
        std::string text = "This guide cannot be read: ";
        text += ErrorText(guide.OpenError());
        WebResponse r = Problem(200, text, json);
        r.CacheControl = Revalidate;
        return r;
    }
    // Zero or less means the guide's initial entry. This comes before the key is built, so the
    // plain address and that entry's own number find the same cached page.
    if (offset <= 0) offset = guide.Header().InitialEntry();
    WebResponse r;
    r.ContentType = json ? JsonType : HtmlType;
    r.ETag = GuideETag(guide);
    r.CacheControl = Revalidate;
    std::string key = guide.Name();
    // A zero byte keeps the name and the tag apart in the key.
    key += '\0';
    key += r.ETag;
    key += json ? "\0j" : "\0h";
    key += std::to_string(offset);
    // A cached page is returned without borrowing a reader, which may be refused.
    if (const std::shared_ptr<const std::string> page = cache.Find(key)) {
        r.Body = *page;
        return r;
    }
    // The reader is held until the return, while the body is built from it.
    ShelfGuide::Reader reader = guide.Borrow();
    if (!reader) return Problem(503, "The server cannot open more files just now", json);
    GuideFile& file = *reader;
    if (!file.GoToEntry(offset)) return Problem(404, "No entry of this guide starts there", json);
    r.Body = json ? JsonOf(guide, file, offset) : HtmlOf(guide, file, offset);
    // Reached only when the entry was found; error answers are not kept.
    cache.Put(key, std::make_shared<const std::string>(r.Body));
    return r;
}

}  // namespace lorikeet::web
