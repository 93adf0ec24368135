#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lorikeet {

// One part of a URL's path decoded: nothing for a malformed escape, a NUL or
// an encoded '/', which would let one part stand for several.
std::optional<std::string> DecodePathPart(std::string_view part);

// A query's fields ("a=1&b=x+y") decoded, in order; nothing when one is malformed or holds a NUL.
std::optional<std::vector<std::pair<std::string, std::string>>> DecodeQuery(std::string_view query);

// A shelf name as a URL path: each part escaped, '/' kept between them.
void AppendPathEscaped(std::string& out, std::string_view name);
// A value for a query field.
void AppendQueryEscaped(std::string& out, std::string_view value);

// Whether a list of entity tags (If-None-Match) holds `etag`, compared
// weakly, as for a GET; "*" holds every one. The tag of an encoded form
// (EncodedETag) matches the tag it was made from.
bool ETagListHolds(std::string_view list, std::string_view etag);
// The tag of a response tagged `etag` sent in `encoding` ("gzip", "br"):
// each form of a page has a tag of its own.
std::string EncodedETag(std::string_view etag, std::string_view encoding);

}  // namespace lorikeet
