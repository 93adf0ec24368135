#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "web/WebSite.h"

namespace lorikeet {

class GuideFile;
class PageCache;
class ShelfGuide;

namespace web {

inline constexpr std::string_view HtmlType = "text/html; charset=utf-8";
inline constexpr std::string_view JsonType = "application/json";
inline constexpr std::string_view Revalidate = "no-cache";

// A page's head, with the bar every page has (Guides, Go To, Search), up to
// the opening of <main>; `title` is HTML already.
void BeginPage(std::string& out, std::string_view title, std::string_view query = {});
void EndPage(std::string& out);

// A page or JSON saying what went wrong, with its status.
WebResponse Problem(int status, std::string_view text, bool json);

// The path of a guide's page, or of one of its entries (offset > 0).
std::string GuideHref(std::string_view name, std::int32_t offset = 0);

// A shelf name, a file name: bytes shown as text, escaped.
void AppendName(std::string& out, std::string_view bytes);

// Guide bytes of no codes (a title, a caption) as UTF-8 text, unescaped.
std::string DosText(std::string_view bytes);

// The guide's tag, from its size, time and inode: it changes whenever its file does.
std::string GuideETag(const ShelfGuide& guide);
// A tag from the bytes of a page.
std::string ContentETag(std::string_view body);

// The guide's page ("/g/NAME/") and an entry's ("/g/NAME/OFFSET"), as HTML
// or JSON; kept in `cache`, as a version of a guide gives the same page always.
WebResponse GuideAnswer(const ShelfGuide& guide, std::int32_t offset, bool json, PageCache& cache);

}  // namespace web
}  // namespace lorikeet
