/*
 * Holds the pieces the page builders share: the HTML frame around a page, error answers in either
 * form, links to a guide, names and texts made fit to show, and the tags that tell a client
 * whether its copy is still current. BeginPage opens the elements that EndPage closes, so the two
 * go in pairs with the body appended between them.
 */
#include "web/WebPage.h"

#include <charconv>

#include "base/Path.h"
#include "text/CodePage.h"
#include "export/HtmlWriter.h"
#include "shelf/ShelfGuide.h"
#include "text/JsonWriter.h"
#include "web/WebText.h"

namespace lorikeet::web {

namespace {

void AppendHex(std::string& out, std::uint64_t n) {
    char digits[20];
    // A 64-bit number takes at most 16 hex digits, so the buffer cannot run out; to_chars writes
    // no terminating zero, hence the end pointer.
    const auto end = std::to_chars(digits, digits + sizeof digits, n, 16).ptr;
    out.append(digits, end);
}

}  // namespace

void BeginPage(std::string& out, std::string_view title, std::string_view query) {
    out += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
    // Goes in as it is: the caller must have escaped it. query is escaped below.
    out += title;
    out += "</title>\n<link rel=\"stylesheet\" href=\"/style.css\">\n<script src=\"/keys.js\" defer></script>\n"
           "</head>\n<body>\n<header class=\"bar\"><a href=\"/\">Guides</a>\n"
           "<form action=\"/lookup\" role=\"search\"><input name=\"q\" aria-label=\"Go To\" placeholder=\"Go To\"></form>\n"
           "<form action=\"/search\" role=\"search\"><input name=\"q\" aria-label=\"Search\" placeholder=\"Search\" value=\"";
    AppendEscapedUtf8(out, query);
    out += "\"></form>\n</header>\n<main>\n";
}

void EndPage(std::string& out) { out += "</main>\n</body>\n</html>\n"; }

WebResponse Problem(int status, std::string_view text, bool json) {
    WebResponse r;
    r.Status = status;
    if (json) {
        JsonWriter w;
        w.BeginObject();
        w.Key("error");
        w.Text(text);
        w.EndObject();
        r.ContentType = JsonType;
        r.Body = w.Result();
        r.Body += '\n';
        return r;
    }
    r.ContentType = HtmlType;
    std::string title;
    AppendEscapedUtf8(title, text);
    BeginPage(r.Body, title);
    r.Body += "<h1 class=\"problem\">";
    r.Body += title;
    r.Body += "</h1>\n<p><a href=\"/\">The guides</a></p>\n";
    EndPage(r.Body);
    return r;
}

std::string GuideHref(std::string_view name, std::int32_t offset) {
    std::string href = "/g/";
    AppendPathEscaped(href, name);
    href += '/';
    // Offset 120 ends the link in /120; zero or less leaves it at the slash, naming the guide
    // alone.
    if (offset > 0) href += std::to_string(offset);
    return href;
}

void AppendName(std::string& out, std::string_view bytes) { AppendEscapedUtf8(out, DisplayPath(bytes)); }

std::string DosText(std::string_view bytes) {
    std::string text = ToUtf8(bytes);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.pop_back();
    return text;
}

std::string GuideETag(const ShelfGuide& guide) {
    // The quotes belong to the tag, as HTTP has it; the letter keeps these tags apart from those
    // of ContentETag. A size of 4096 begins it with g1000.
    std::string tag = "\"g";
    AppendHex(tag, guide.Size());
    tag += '-';
    AppendHex(tag, static_cast<std::uint64_t>(guide.ModifiedNs()));
    // A file put in its place within one tick of the clock, of the same size, is still another file.
    tag += '-';
    AppendHex(tag, guide.Inode());
    tag += '"';
    return tag;
}

std::string ContentETag(std::string_view body) {
    // FNV-1a: a page's tag needs no more than to change with it.
    std::uint64_t h = 1469598103934665603ull;
    for (const char c : body) {
        // Without the cast a byte above 127 could be a negative char and change the upper bits as
        // well.
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    std::string tag = "\"c";
    AppendHex(tag, h);
    tag += '"';
    return tag;
}

}  // namespace lorikeet::web
