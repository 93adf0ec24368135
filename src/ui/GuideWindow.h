#pragma once

#include <chrono>
#include <limits>

#include <QMdiSubWindow>
#include <QTimer>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandRouting.h"
#include "app/StatusText.h"
#include "base/Commands.h"
#include "base/ErrorCode.h"
#include "dialogs/FindTextCommand.h"
#include "text/CodePage.h"
#include "fonts/FontSet.h"
#include "guide/GuideFile.h"
#include "settings/GuidePositions.h"
#include "dialogs/FindBar.h"
#include "search/FindRecord.h"
#include "view/GuideOutline.h"

class QTreeWidget;

namespace lorikeet {

class EntryView;
class FindBarWidget;
class GuideWindowView;
class GuideWindowOwner;

// The MDI child that shows one open guide: it owns the guide file, the six
// fonts and the view that paints the entry.
class GuideWindow final : public QMdiSubWindow {
    Q_OBJECT
public:
    static constexpr std::string_view ClassName = "LorikeetChild";

    // Opens `name` as window `number` of `frame`; null with `error` set (60,
    // 70, 80, 90) when the guide cannot be opened. Font errors 100 and 110 are
    // shown on the way and do not stop the window. The guide shows `start`
    // (a kept position) while an entry starts there, else its first entry.
    static GuideWindow* Create(GuideWindowOwner& frame, int number, std::string_view name,
                               ErrorCode& error, std::optional<GuidePosition> start = std::nullopt);
    ~GuideWindow() override;

    int WindowNumber() const { return number_; }
    const std::string& Caption() const { return caption_; }
    GuideFile& Guide() { return guide_; }
    FindRecord& Find() { return find_; }
    FontSet& Fonts() { return fonts_; }
    EntryView& View();
    // What the status bar shows while this window is active.
    GuideStatus Status() const;
    // The code page of the standard font, in which the window shows its DOS text.
    CodePage Page() const;
    GuideWindowView* ViewWidget() const { return view_; }

    // A command routing sends to this window: keys and navigation, Find Text
    // and its guide menus. A Find Text search at work ends first; Escape
    // (Last Menu) then does nothing more.
    void Command(Handler route, CommandId n);

    // Whether a Global Find Text search is at work. It runs in slices of
    // FindSliceTime on a zero timer, so the window and the frame go on
    // answering meanwhile, however long the guide's lines; on this thread the
    // hit is shown where it is found, Escape ends the search at once and
    // closing the window waits for nothing.
    bool Finding() const { return findJob_ != nullptr; }
    // Ends the search at work, if any, and says so in the status bar.
    void StopFind();
    // How long one slice works on (it ends between lines), and the guide
    // bytes it reads at most (tests make it small).
    std::chrono::milliseconds FindSliceTime{20};
    std::size_t FindSliceBytes = std::numeric_limits<std::size_t>::max();
    // The MDI client's activation message: `active` when this window becomes the active child.
    void OnMdiActivate(bool active);
    // Copy Line, Copy Entry, Save Entry As, Export Guide and Print Entry on
    // this window's entry and guide; what the status bar says of it, or nothing.
    std::string TakeTextOut(Handler route);

    // The outline: the guide's menus and items beside the text, the item of
    // the entry shown marked; choosing an item chooses it from the menu.
    void ShowOutline(bool shown);
    bool OutlineShown() const;
    QTreeWidget* Outline() const { return outline_; }
    // Marks the item of the entry shown.
    void MarkOutline();

    // The find bar below the entry: Ctrl+F opens it, Esc in it closes it.
    void OpenFindBar();
    void CloseFindBar();
    bool FindBarShown() const;
    FindBarWidget* FindBarStrip() const { return findBarStrip_; }

private:
    GuideWindow(GuideWindowOwner& frame, int number);
    void RunFind(std::optional<FindTextJob> job);
    void FindSlice();
    // After a search or a move: the find bar's marks for the entry now shown and its count.
    void UpdateFindBar(bool remark);

    GuideWindowOwner& frame_;
    int number_;
    std::string caption_;
    GuideFile guide_;
    FontSet fonts_;
    FindRecord find_;
    bool fontsCreated_ = false;
    GuideWindowView* view_ = nullptr;
    QTreeWidget* outline_ = nullptr;
    std::vector<OutlineMenu> outlineMenus_;  // the guide's menus, read once
    std::unique_ptr<FindTextJob> findJob_;
    FindBar findBar_;
    FindBarWidget* findBarStrip_ = nullptr;
    QTimer findTimer_;
};

}  // namespace lorikeet
