#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lorikeet::test {

// A structural check of a page as the exporter writes HTML: the doctype first,
// only the elements it uses, each closed in order (void ones aside),
// attribute values quoted, no markup character and no other reference in
// text, and every href naming a file for which `exists` holds. Returns the
// faults found, empty for a sound page.
std::vector<std::string> HtmlFaults(std::string_view page, const std::function<bool(std::string_view)>& exists);

}  // namespace lorikeet::test
