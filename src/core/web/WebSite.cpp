/*
 * Turns one request into one answer. The method and the leading slash are checked first, then the
 * path is cut into decoded parts and the query into fields, and the first part after an optional
 * "api" picks who builds the answer. Assets, the home page, the list, search and lookup run on to
 * the end, where a tag is compared with If-None-Match; guide pages, redirects and problems return
 * earlier. The site holds the shelf by reference, so the shelf must outlive it.
 */
#include "web/WebSite.h"

#include <charconv>
#include <optional>
#include <vector>

#include "base/Ascii.h"
#include "export/HtmlWriter.h"
#include "shelf/Shelf.h"
#include "text/JsonWriter.h"
#include "web/PageCache.h"
#include "web/ShelfPages.h"
#include "web/WebPage.h"
#include "web/WebText.h"

namespace lorikeet {

using namespace web;

namespace {

// Appended after the writer's own sheet, so where two rules are equally specific the one here
// wins.
constexpr std::string_view ServerStyle = R"(header.bar { display: flex; flex-wrap: wrap; gap: 1em; align-items: center; padding: 0.4em 0; border-bottom: 1px solid #ccc; }
header.bar form { margin: 0; }
nav.menus { margin: 0.5em 0 1em; }
nav.menus details { display: inline-block; vertical-align: top; margin-right: 2em; }
nav.menus summary { font-weight: bold; cursor: pointer; }
table.guides { border-collapse: collapse; }
table.guides td, table.guides th { padding: 0.15em 1em 0.15em 0; text-align: left; }
table.guides .size { text-align: right; }
ol.hits li { margin: 0.3em 0; }
ol.hits pre { margin: 0.1em 0 0; white-space: pre-wrap; }
mark { background: #ff5; color: #000; }
.problem { color: #a00; }
a:focus { outline: 2px solid #55f; }
)";

// With the focus outside the lists `at` is -1, so either arrow goes to the first link; at the last
// link Down stays there. Keys with a modifier and keys typed in a form field keep their usual
// meaning.
constexpr std::string_view KeysScript = R"(// Up and Down move between the links of the page's lists; Enter follows the one in focus.
document.addEventListener('keydown', (e) => {
  if (e.altKey || e.ctrlKey || e.metaKey || (e.key !== 'ArrowDown' && e.key !== 'ArrowUp')) return;
  if (e.target.closest && e.target.closest('input, textarea, select')) return;
  const links = Array.from(document.querySelectorAll('main ul a, main ol a, main table a'));
  if (links.length === 0) return;
  const at = links.indexOf(document.activeElement);
  const next = e.key === 'ArrowDown' ? Math.min(at + 1, links.length - 1) : Math.max(at - 1, 0);
  links[next].focus();
  e.preventDefault();
});
)";

// Joined once, at the first request for it; the static's initialization is thread-safe, which
// matters as Answer may run on many threads.
const std::string& StyleSheet() {
    static const std::string css = HtmlWriter::StyleSheet() + std::string(ServerStyle);
    return css;
}

// The body is copied but the type is kept as a view, so `type` must outlive the response, as a
// literal does. The tag set here is the one Answer compares at its end.
WebResponse Asset(std::string_view type, std::string_view body) {
    WebResponse r;
    r.ContentType = type;
    r.Body = body;
    r.ETag = ContentETag(body);
    r.CacheControl = "public, max-age=3600";
    return r;
}

// An offset as a path part: digits only, within what a guide's offsets reach.
std::optional<std::int32_t> ParseOffset(std::string_view text) {
    // Ten digits is the length of 2147483647, and the limit keeps `n` from overflowing its 64
    // bits. Leading zeros count towards it.
    if (text.empty() || text.size() > 10) return std::nullopt;
    std::int64_t n = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    // Ten digits can still be too many: 4294967295 gets this far and is refused. So is 0, which
    // Answer uses to mean that no offset was given.
    if (n <= 0 || n > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(n);
}

// Parts `from` up to but not including `to`: of "g", "A", "B", "12", the range 1 to 3 gives "A/B".
std::string Join(const std::vector<std::string>& parts, std::size_t from, std::size_t to) {
    std::string name;
    for (std::size_t i = from; i < to; ++i) {
        if (i > from) name += '/';
        name += parts[i];
    }
    return name;
}

}  // namespace

WebSite::WebSite(const Shelf& shelf) : shelf_(shelf), pages_(std::make_unique<PageCache>(CachedBytes)) {}

// Defined here because the header only declares PageCache, and the unique_ptr needs the whole type
// to delete it.
WebSite::~WebSite() = default;

WebResponse WebSite::Answer(const WebRequest& request) const {
    std::string_view target = request.Target;
    const std::size_t mark = target.find('?');
    const std::string_view path = target.substr(0, mark);
    const std::string_view query = mark == std::string_view::npos ? std::string_view{} : target.substr(mark + 1);
    // Read from the path as sent and with its closing slash, so a bare "/api" is no API request
    // and gets its 404 as a page.
    const bool api = path.starts_with("/api/");
    if (request.Method != "GET" && request.Method != "HEAD") {
        WebResponse r = Problem(405, "Only GET and HEAD are answered here", api);
        r.Allow = "GET, HEAD";
        return r;
    }
    if (!path.starts_with('/')) return Problem(400, "The request names no path", api);

    std::vector<std::string> parts;
    // Cut at the slashes before decoding, so an escape cannot add a part. "/" gives one empty part
    // and "/g/NAME/" gives "g", "NAME" and an empty one, so `parts` is never empty and a closing
    // slash shows as an empty last part.
    for (std::size_t at = 1;;) {
        const std::size_t slash = path.find('/', at);
        std::optional<std::string> part = DecodePathPart(path.substr(at, slash == std::string_view::npos ? std::string_view::npos : slash - at));
        if (!part) return Problem(400, "The path holds a malformed escape, an encoded slash or a NUL", api);
        parts.push_back(std::move(*part));
        if (slash == std::string_view::npos) break;
        at = slash + 1;
    }
    // Decoded for every route, so a malformed query is a 400 even where the fields are not used.
    std::optional<std::vector<std::pair<std::string, std::string>>> fields = DecodeQuery(query);
    if (!fields) return Problem(400, "The query holds a malformed escape or a NUL", api);

    WebResponse r;
    const std::size_t first = api ? 1 : 0;  // past "api"
    // A view into `parts`, which must not change from here on.
    const std::string_view head = parts.size() > first ? std::string_view(parts[first]) : std::string_view{};
    if (!api && parts.size() == 1 && head.empty()) {
        r = HomePage(shelf_, *fields);
    } else if (!api && parts.size() == 1 && head == "style.css") {
        r = Asset("text/css; charset=utf-8", StyleSheet());
    } else if (!api && parts.size() == 1 && head == "keys.js") {
        r = Asset("text/javascript; charset=utf-8", KeysScript);
    } else if (api && parts.size() == 2 && head == "guides") {
        r = GuideList(shelf_);
    } else if (parts.size() == first + 1 && head == "search") {
        r = SearchPage(shelf_, *fields, api);
    } else if (parts.size() == first + 1 && head == "lookup") {
        r = LookupPage(shelf_, *fields, api);
    } else if (head == "g" && parts.size() >= first + 3) {
        // /g/NAME/ or /g/NAME/OFFSET, NAME of one part or more.
        const std::string& last = parts.back();
        std::optional<std::int32_t> offset;
        // A last part that is neither empty nor an offset leaves `offset` unset; no guide is
        // opened then, and the part is tried below as the end of a name.
        if (!last.empty()) offset = ParseOffset(last);
        const std::string name = Join(parts, first + 1, parts.size() - 1);
        // A number at the end is taken as an offset first: "/g/A/12" is entry 12 of "A", and only
        // when "A" does not open is a guide "A/12" looked for.
        std::shared_ptr<const ShelfGuide> guide = (last.empty() || offset) ? shelf_.Open(name) : nullptr;
        if (!guide) {
            // A guide's name without the closing slash.
            const std::string whole = Join(parts, first + 1, parts.size());
            // A path that already ends in a slash is not redirected, so a redirect cannot lead
            // back to itself.
            if (!last.empty() && shelf_.Resolve(whole)) {
                r.Status = 301;
                r.Location = std::string(api ? "/api" : "") + GuideHref(whole);
                r.ContentType = HtmlType;
                return r;
            }
            return Problem(404, "No such guide or entry here", api);
        }
        // The tag says whether the guide changed; the page need not be made to know.
        const std::string etag = GuideETag(*guide);
        if (guide->OpenError() == Error::None && !request.IfNoneMatch.empty() &&
            ETagListHolds(request.IfNoneMatch, etag)) {
            // The tag and the caching rule go with the 304 too, as HTTP wants the headers a 200
            // would have had.
            r.Status = 304;
            r.ContentType = api ? JsonType : HtmlType;
            r.ETag = etag;
            r.CacheControl = Revalidate;
            return r;
        }
        // This returns past the tag steps at the end, so the response keeps the tag and caching
        // headers GuideAnswer gave it.
        return GuideAnswer(*guide, offset.value_or(0), api, *pages_);
    } else if (head == "g" && parts.size() == first + 2 && parts.back().empty() == false) {
        // /g/NAME of a guide in a root's top: its page is /g/NAME/.
        if (shelf_.Resolve(parts.back())) {
            r.Status = 301;
            r.Location = std::string(api ? "/api" : "") + GuideHref(parts.back());
            r.ContentType = HtmlType;
            return r;
        }
        return Problem(404, "No such guide or entry here", api);
    } else {
        return Problem(404, "Nothing is here", api);
    }
    // An asset brings its own tag; any other 200 without one is tagged from its bytes.
    if (r.Status == 200 && r.ETag.empty()) r.ETag = ContentETag(r.Body);
    // The body has been built by now, so a match here saves only the sending.
    if (r.Status == 200 && !request.IfNoneMatch.empty() && ETagListHolds(request.IfNoneMatch, r.ETag)) {
        r.Status = 304;
        r.Body.clear();
    }
    return r;
}

}  // namespace lorikeet
