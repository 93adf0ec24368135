#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace lorikeet {

class PageCache;
class Shelf;

// A request as the server got it.
struct WebRequest {
    std::string_view Method;       // "GET", "HEAD", ...
    std::string_view Target;       // the path and query as sent, escapes and all
    std::string_view IfNoneMatch;  // the header, empty when none was sent
};

// What to answer: the server adds the date, the length and the encoding.
struct WebResponse {
    int Status = 200;
    std::string_view ContentType;  // with its charset
    std::string Body;
    std::string ETag;               // quoted; empty: none
    std::string_view CacheControl;  // empty: none
    std::string Location;           // a redirect's, as an absolute path
    std::string_view Allow;         // for 405
};

// The pages and JSON of the read-only web server over a shelf of guides:
// "/" the guides, "/g/NAME/" a guide at its first entry, "/g/NAME/OFFSET" an
// entry, "/search?q=" text across every guide, "/lookup?q=" names as Go To
// ranks them, "/api/..." each of them as JSON, "/style.css" and "/keys.js".
// Keeps nothing between requests but what the shelf keeps and the entry
// pages it made for a version of a guide; safe to call
// from many threads. Nothing a request holds makes it a 500: a guide that
// cannot be read is a page that says so.
class WebSite {
public:
    explicit WebSite(const Shelf& shelf);
    ~WebSite();

    WebResponse Answer(const WebRequest& request) const;

    static constexpr std::size_t HitsPerPage = 50;
    static constexpr std::size_t NamesShown = 50;
    static constexpr std::size_t MaxQueryText = 1000;  // bytes of q
    static constexpr int MaxPage = 100;
    // The entry pages kept made, in bytes.
    static constexpr std::size_t CachedBytes = 32 << 20;

private:
    const Shelf& shelf_;
    std::unique_ptr<PageCache> pages_;
};

}  // namespace lorikeet
