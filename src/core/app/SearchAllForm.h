#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "text/CodePage.h"
#include "search/SearchAllGuides.h"
#include "search/TextMatcher.h"

namespace lorikeet {

// What the Search All Guides window's controls hold.
struct SearchAllForm {
    std::string Text;  // UTF-8
    MatchOptions Options;
    std::string Folder;  // blank: the open guides alone
    bool IncludeSubfolders = true;
};

// A new window's form: Setup's NG directory, subfolders included, and the
// text last searched for in the active guide window (if any).
SearchAllForm StartingForm(std::string_view ngDir, std::string_view text = {});

// What a search of the form looks through: its folder when it is not blank,
// and every guide open (each once, however often it is open), each guide
// read in the page `pageOf` gives it.
SearchAllRequest SearchAllRequestOf(const SearchAllForm& form, const std::vector<std::string>& openGuides,
                                    std::function<CodePage(const std::string&)> pageOf);

// The texts searched for across guides in this run, newest first, room for
// ten; a text searched for again moves to the front.
class SearchAllHistory {
public:
    static constexpr std::size_t Room = 10;
    void Add(std::string_view text);
    const std::deque<std::string>& Texts() const { return texts_; }

private:
    std::deque<std::string> texts_;
};

// The text box's list: the window's own texts, then the active guide
// window's Find Text history (as UTF-8) without those already listed.
std::vector<std::string> SearchAllTexts(const SearchAllHistory& own, const std::vector<std::string>& findTexts);

}  // namespace lorikeet
