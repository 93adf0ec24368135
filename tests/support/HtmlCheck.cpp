/*
 * Walks a page once from left to right and collects faults. Text between tags goes to CheckText;
 * start tags are checked for their name and attributes and put on a stack, which end tags take
 * them off again. Most faults don't stop the walk, so one page can report several, and a wrong end
 * tag can bring further faults with it.
 */
#include "HtmlCheck.h"

#include <set>

namespace lorikeet::test {

namespace {

const std::set<std::string, std::less<>> Elements{"html", "head", "meta", "title", "link", "style", "body", "h1",
                                                  "h2",   "p",    "br",   "nav",   "a",    "span",  "pre",  "ul",
                                                  "li"};
const std::set<std::string, std::less<>> VoidElements{"meta", "link", "br"};

// Lower case only: <P> gets an empty name and is reported as an unknown element.
bool IsNameChar(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; }

void CheckText(std::string_view text, std::vector<std::string>& faults) {
    if (text.find('>') != std::string_view::npos) faults.push_back("a '>' in text");
    // Each '&' must begin one of the five references. For "a &nbsp; b" the fault quotes eight
    // characters from the '&' on: "&nbsp; b".
    for (std::size_t at = text.find('&'); at != std::string_view::npos; at = text.find('&', at + 1)) {
        bool known = false;
        for (std::string_view ref : {"&amp;", "&lt;", "&gt;", "&quot;", "&#39;"})
            known = known || text.substr(at, ref.size()) == ref;
        if (!known) faults.push_back("an unknown reference: " + std::string(text.substr(at, 8)));
    }
}

}  // namespace

std::vector<std::string> HtmlFaults(std::string_view page, const std::function<bool(std::string_view)>& exists) {
    std::vector<std::string> faults;
    constexpr std::string_view doctype = "<!DOCTYPE html>\n";
    if (page.substr(0, doctype.size()) != doctype) return {"no doctype"};
    std::vector<std::string> open;
    std::size_t at = doctype.size();
    while (at < page.size()) {
        const std::size_t lt = page.find('<', at);
        CheckText(page.substr(at, lt == std::string_view::npos ? std::string_view::npos : lt - at), faults);
        if (lt == std::string_view::npos) break;
        // The first '>' ends the tag even inside a quoted value; the value then lacks its closing
        // quote and is reported below.
        const std::size_t gt = page.find('>', lt);
        if (gt == std::string_view::npos) {
            faults.push_back("a tag without its end");
            break;
        }
        std::string_view tag = page.substr(lt + 1, gt - lt - 1);
        at = gt + 1;
        if (!tag.empty() && tag[0] == '/') {
            const std::string_view name = tag.substr(1);
            // On a mismatch the stack stays as it is: <p><a></p> reports the end tag, and later p
            // and a as never closed.
            if (open.empty() || open.back() != name) {
                faults.push_back("</" + std::string(name) + "> closes " + (open.empty() ? "nothing" : open.back()));
            } else {
                open.pop_back();
            }
            continue;
        }
        std::size_t n = 0;
        while (n < tag.size() && IsNameChar(tag[n])) ++n;
        const std::string name(tag.substr(0, n));
        if (!Elements.contains(name)) faults.push_back("element <" + name + ">");
        // Attributes: name="value", separated by one space.
        std::string_view rest = tag.substr(n);
        // Each round takes one attribute. In ` href="a.html"`, after the space, eq is 4 and close
        // is 12, so the value is the 6 characters from 6 on.
        while (!rest.empty()) {
            if (rest[0] != ' ') {
                faults.push_back("in <" + name + ">: " + std::string(rest));
                break;
            }
            rest.remove_prefix(1);
            const std::size_t eq = rest.find("=\"");
            // Without an eq there is nothing to search from: npos + 2 would wrap round to 1.
            const std::size_t close = eq == std::string_view::npos ? eq : rest.find('"', eq + 2);
            if (close == std::string_view::npos) {
                faults.push_back("an attribute without a quoted value in <" + name + ">");
                break;
            }
            const std::string_view attribute = rest.substr(0, eq);
            const std::string_view value = rest.substr(eq + 2, close - eq - 2);
            if (value.find('<') != std::string_view::npos) faults.push_back("a '<' in an attribute");
            if (attribute == "href" && !exists(value)) faults.push_back("href=\"" + std::string(value) + "\" leads nowhere");
            rest.remove_prefix(close + 1);
        }
        // Void elements never go on the stack, so an end tag such as </br> is a fault.
        if (VoidElements.contains(name)) continue;
        open.push_back(name);
        if (name == "style") {
            // Its text is the stylesheet, up to its end tag.
            const std::size_t end = page.find("</style>", at);
            if (end == std::string_view::npos) {
                faults.push_back("<style> without its end");
                break;
            }
            // Skips the stylesheet, where '>' is legal, but leaves the end tag for the next round
            // to take "style" off the stack.
            at = end;
        }
    }
    for (const std::string& name : open) faults.push_back("<" + name + "> never closed");
    return faults;
}

}  // namespace lorikeet::test
