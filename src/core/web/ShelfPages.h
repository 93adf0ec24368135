#pragma once

#include <string>
#include <utility>
#include <vector>

#include "web/WebSite.h"

namespace lorikeet {

class Shelf;

namespace web {

using QueryFields = std::vector<std::pair<std::string, std::string>>;

// "/": every guide with its title, file and size; ?f= keeps those whose
// name or title holds the text, in any case.
WebResponse HomePage(const Shelf& shelf, const QueryFields& query);
// "/api/guides".
WebResponse GuideList(const Shelf& shelf);
// "/search?q=TEXT&i=1&w=1&e=1&page=N": i ignores case, w takes whole words,
// e reads q as a regular expression; hits in the order of the guides' names.
WebResponse SearchPage(const Shelf& shelf, const QueryFields& query, bool json);
// "/lookup?q=NAME": names ranked as Go To ranks them.
WebResponse LookupPage(const Shelf& shelf, const QueryFields& query, bool json);

}  // namespace web
}  // namespace lorikeet
