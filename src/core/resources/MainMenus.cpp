/*
 * Turns the rows of the command table into the two menu bars, and takes a menu text apart again
 * into name and keys. BuiltBar picks and sorts each popup's rows, then stores texts, items and
 * popups in that order, because each layer refers to the one before it by view. A bar is built the
 * first time it is asked for and then shared, so its texts stay in the language of that moment.
 */
#include "resources/MainMenus.h"

#include <algorithm>
#include <array>
#include <deque>
#include <string>
#include <vector>

#include "base/Translate.h"
#include "resources/ResourceName.h"

namespace lorikeet {
namespace {

struct PopupTitle {
    std::string_view Text;
    bool RightAligned = false;
};

// In the order of CuaPopup and AltPopup, from their first popup.
constexpr std::array<PopupTitle, 6> CuaTitles{{{LK_TEXT("Menus", "&File")},
                                                {LK_TEXT("Menus", "&Search")},
                                                {LK_TEXT("Menus", "&Options")},
                                                {LK_TEXT("Menus", "&Bookmarks")},
                                                {LK_TEXT("Menus", "&Window")},
                                                {LK_TEXT("Menus", "&Help"), true}}};
constexpr std::array<PopupTitle, 3> AltTitles{
    {{LK_TEXT("Menus", "&Guides")}, {LK_TEXT("Menus", "&Options")}, {LK_TEXT("Menus", "&Bookmarks")}}};

// A bar's popups and items, made once from the rows that name a place in it.
class BuiltBar {
public:
    // The member pointer says which of a row's places belongs to this bar, so one constructor
    // serves both bars.
    BuiltBar(std::string_view name, std::span<const PopupTitle> titles, MenuPlace CommandRow::*place) {
        items_.resize(titles.size());
        for (std::size_t p = 0; p < titles.size(); ++p) {
            std::vector<const CommandRow*> rows;
            // Rows number popups from 1, titles from 0: the rows for titles[1] carry 2.
            for (const CommandRow& row : CommandTable())
                if ((row.*place).Popup == p + 1) rows.push_back(&row);
            // Rows with equal group and order keep the order of the table.
            std::stable_sort(rows.begin(), rows.end(), [place](const CommandRow* a, const CommandRow* b) {
                const MenuPlace& x = a->*place;
                const MenuPlace& y = b->*place;
                return x.Group != y.Group ? x.Group < y.Group : x.Order < y.Order;
            });
            for (std::size_t i = 0; i < rows.size(); ++i) {
                const CommandRow& row = *rows[i];
                const MenuPlace& at = row.*place;
                // Groups 1, 1, 3 give one separator, before the third item, and none at the top.
                if (i > 0 && (rows[i - 1]->*place).Group != at.Group) items_[p].push_back(MenuItem{{}, 0, true, false, {}});
                std::string text = Translated("Commands", at.Text.empty() ? row.Text : at.Text);
                if (const std::string keys = row.ShortcutText(at.Keys); !keys.empty()) text += '\t' + keys;
                const std::string& stored = texts_.emplace_back(std::move(text));
                const std::string& status = texts_.emplace_back(row.StatusText());
                items_[p].push_back(
                    MenuItem{stored, row.First, false, IsCheckable(row.Rule), status});
            }
        }
        // This needs a second pass, since a popup's span would dangle if its item vector grew
        // afterwards.
        for (std::size_t p = 0; p < titles.size(); ++p)
            popups_.push_back(
                MenuPopup{texts_.emplace_back(Translated("Menus", titles[p].Text)), items_[p], titles[p].RightAligned});
        // Set last for the same reason: popups_ must not grow any more. A copy of this object
        // would still point into the original.
        bar_ = MenuBarTemplate{name, popups_};
    }
    const MenuBarTemplate& Bar() const { return bar_; }

private:
    std::deque<std::string> texts_;  // a deque keeps its strings in place as it grows
    std::vector<std::vector<MenuItem>> items_;
    std::vector<MenuPopup> popups_;
    MenuBarTemplate bar_;
};

}  // namespace

const MenuBarTemplate& CuaMenuBar() {
    static const BuiltBar bar(CuaMenuBarName, CuaTitles, &CommandRow::InCua);
    return bar.Bar();
}

const MenuBarTemplate& AltMenuBar() {
    static const BuiltBar bar(AltMenuBarName, AltTitles, &CommandRow::InAlt);
    return bar.Bar();
}

const MenuBarTemplate& MainMenuBar(std::uint16_t cuaMenus) { return cuaMenus == 1 ? CuaMenuBar() : AltMenuBar(); }

const MenuBarTemplate* FindMenuBar(std::string_view name) {
    if (SameResourceName(name, CuaMenuBarName)) return &CuaMenuBar();
    if (SameResourceName(name, AltMenuBarName)) return &AltMenuBar();
    return nullptr;
}

// With the pattern untranslated, "&Open", a tab and "F3 or Ctrl+O" give the name "Open" and the
// key list "F3", "Ctrl+O".
MenuTextParts SplitMenuText(std::string_view text) {
    const std::size_t tab = text.find('\t');
    MenuTextParts parts;
    if (tab != std::string_view::npos) {
        parts.Keys = text.substr(tab + 1);
        // Apart where the one pattern of alternatives joined them, as it reads translated.
        const std::string joint = Filled(Tr("Keys", "%1 or %2"), {"", ""});
        for (std::string_view keys = parts.Keys; !keys.empty();) {
            // An empty joint would be found at 0 every time and the loop would never end, so the
            // keys then count as one.
            const std::size_t at = joint.empty() ? std::string_view::npos : keys.find(joint);
            parts.KeyList.emplace_back(keys.substr(0, at));
            keys = at == std::string_view::npos ? std::string_view{} : keys.substr(at + joint.size());
        }
    }
    text = text.substr(0, tab);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // "&&" shows one ampersand; a lone one marks the next letter.
        if (text[i] == '&' && ++i == text.size()) break;
        // After a marker, i already stands on the next character: "A&&B" gives "A&B", and a lone
        // ampersand at the end is dropped.
        parts.Name += text[i];
    }
    return parts;
}

}  // namespace lorikeet
