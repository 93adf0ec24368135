/*
 * Prepares a search across guides: the form a new window starts with, the request made from a
 * filled form, and the texts offered in its text box. The history keeps its texts unique and
 * newest first, and the offered list puts them ahead of the find texts, so a text in both appears
 * once, at its place in the history.
 */
#include "app/SearchAllForm.h"

#include <algorithm>
#include <utility>

namespace lorikeet {
namespace {

// An empty text is blank too, since all_of holds for an empty range.
bool Blank(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\t'; });
}

}  // namespace

SearchAllForm StartingForm(std::string_view ngDir, std::string_view text) {
    SearchAllForm form;
    form.Text.assign(text);
    form.Folder.assign(ngDir);
    return form;
}

SearchAllRequest SearchAllRequestOf(const SearchAllForm& form, const std::vector<std::string>& openGuides,
                                    std::function<CodePage(const std::string&)> pageOf) {
    SearchAllRequest request;
    request.Pattern = form.Text;
    request.Options = form.Options;
    // Blankness only decides whether there is a folder; the name itself is passed on untrimmed.
    if (!Blank(form.Folder)) request.Folders.push_back(form.Folder);
    request.IncludeSubfolders = form.IncludeSubfolders;
    // The engine searches a file once, whatever names reach it; equal names are dropped here already.
    for (const std::string& g : openGuides)
        if (std::find(request.Guides.begin(), request.Guides.end(), g) == request.Guides.end())
            request.Guides.push_back(g);
    request.PageOf = std::move(pageOf);
    return request;
}

void SearchAllHistory::Add(std::string_view text) {
    if (text.empty()) return;
    const auto at = std::find(texts_.begin(), texts_.end(), text);
    // Taking out the old copy first means the list grows by one at most, so a single pop_back is
    // enough to keep it within Room.
    if (at != texts_.end()) texts_.erase(at);
    texts_.emplace_front(text);
    if (texts_.size() > Room) texts_.pop_back();
}

std::vector<std::string> SearchAllTexts(const SearchAllHistory& own, const std::vector<std::string>& findTexts) {
    std::vector<std::string> texts(own.Texts().begin(), own.Texts().end());
    for (const std::string& t : findTexts)
        if (!t.empty() && std::find(texts.begin(), texts.end(), t) == texts.end()) texts.push_back(t);
    return texts;
}

}  // namespace lorikeet
