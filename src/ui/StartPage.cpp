/*
 * Builds the page shown over its parent widget and sends what the user picks there to the frame.
 * The constructor makes the parts that stay: title, Go To line, help text and an empty holder for
 * the lists. Refresh empties and refills that holder each time the page is shown, and when the
 * name index changes while it is visible. Clicks leave as commands through the frame's Dispatch
 * or, for guides from the index, as paths through its Home.
 */
#include "ui/StartPage.h"

#include <QCommandLinkButton>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <filesystem>
#include <set>

#include "base/Commands.h"
#include "base/Path.h"
#include "settings/Settings.h"
#include "ui/GoToCommands.h"
#include "ui/HomeCommands.h"
#include "ui/MainFrame.h"
#include "ui/NameIndexService.h"
#include "ui/ViewerApp.h"

namespace lorikeet {

namespace {

// Rows of each list at the most.
constexpr std::size_t MostRows = 8;

QString Text(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

QLabel* Heading(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

}  // namespace

StartPage::StartPage(MainFrame& frame, QWidget* parent)
    : QWidget(parent), frame_(frame), goTo_(new QLineEdit(this)), lists_(new QWidget(this)),
      listsLayout_(new QVBoxLayout(lists_)) {
    setObjectName(QStringLiteral("StartPage"));
    setAccessibleName(tr("Start page"));
    setAutoFillBackground(true);
    // No layout of the parent is given this page, so it follows the parent's size by watching its
    // resize events; the next line sets the first size.
    parent->installEventFilter(this);
    setGeometry(parent->rect());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(48, 32, 48, 32);
    auto* title = new QLabel(tr("Lorikeet"), this);
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.8);
    big.setBold(true);
    title->setFont(big);
    layout->addWidget(title);
    goTo_->setPlaceholderText(tr("Go to an entry by name (Ctrl+K)"));
    goTo_->setAccessibleName(tr("Go To"));
    goTo_->setMaximumWidth(560);
    layout->addWidget(goTo_);
    // The first key opens Go To with it; the box takes over from there.
    connect(goTo_, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Clearing does not bring us back here: textEdited is sent for the user's edits, not for
        // changes made by code.
        goTo_->clear();
        frame_.GoTo().Show(text);
    });
    listsLayout_->setContentsMargins(0, 12, 0, 0);
    layout->addWidget(lists_);
    layout->addStretch(1);
    auto* help = new QLabel(tr("Press F1 for Lorikeet's help: what the keys do, how to search, how to write guides."),
                            this);
    help->setWordWrap(true);
    layout->addWidget(help);
    connect(&frame_.GoTo().Names(), &NameIndexService::Changed, this, [this] {
        // A hidden page can skip this, because showEvent refreshes it before it is seen again.
        if (isVisible()) Refresh();
    });
}

bool StartPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    // The event is passed on, not swallowed, so the parent still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

void StartPage::showEvent(QShowEvent* event) {
    Refresh();
    QWidget::showEvent(event);
}

void StartPage::Refresh() {
    // takeAt hands over the layout item, and an item does not own its widget, so both have to be
    // deleted.
    while (QLayoutItem* item = listsLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    auto link = [this](const QString& text, const QString& detail, auto&& onClick) {
        auto* button = new QCommandLinkButton(text, detail, lists_);
        button->setFlat(true);
        button->setMaximumWidth(640);
        connect(button, &QAbstractButton::clicked, this, onClick);
        listsLayout_->addWidget(button);
    };

    const RecentGuides& recent = frame_.App().Config().Recent;
    std::set<std::string> listed;
    if (recent.size() > 0) {
        listsLayout_->addWidget(Heading(tr("Recent guides"), lists_));
        for (std::size_t i = 0; i < recent.size() && i < MostRows; ++i) {
            const std::string path = recent[i];
            listed.insert(path);
            // The command carries the place in the list, not the path: the third link sends
            // FirstRecentGuide + 2.
            link(Text(FileName(path)), Text(DisplayPath(path)),
                 [this, i] { frame_.Dispatch(static_cast<CommandId>(Command::FirstRecentGuide + i)); });
        }
    }

    const NameIndex& names = *frame_.GoTo().Names().Index();
    std::size_t shown = 0;
    for (std::uint32_t g = 0; g < names.GuideCount() && shown < MostRows; ++g) {
        const NameIndex::Guide& guide = names.GuideAt(g);
        // Guides already linked above are passed over and do not count towards MostRows: if 3 of
        // the first 11 are listed, the other 8 fill the list.
        if (listed.count(guide.Path)) continue;
        // The heading is added with the first guide that gets a link, so it cannot stand over an
        // empty list.
        if (shown++ == 0) listsLayout_->addWidget(Heading(tr("In your guide folder"), lists_));
        // The click comes long after this loop, so the handler keeps its own copy of the path and
        // not a reference into the index.
        const std::string path = guide.Path;
        link(Text(guide.Title.empty() ? FileName(path) : guide.Title), Text(DisplayPath(path)),
             [this, path] { frame_.Home().OpenOrActivate(path); });
    }
    // The buttons live in the same layout as the lists, so they are rebuilt with them, and they
    // are there even when both lists are empty.
    auto* row = new QWidget(lists_);
    auto* buttons = new QHBoxLayout(row);
    buttons->setContentsMargins(0, 8, 0, 0);
    auto* open = new QPushButton(tr("&Open a guide..."), row);
    auto* directory = new QPushButton(tr("Guide &Directory..."), row);
    connect(open, &QPushButton::clicked, this, [this] { frame_.Dispatch(Command::Open); });
    connect(directory, &QPushButton::clicked, this, [this] { frame_.Dispatch(Command::GuideDirectory); });
    buttons->addWidget(open);
    buttons->addWidget(directory);
    buttons->addStretch(1);
    listsLayout_->addWidget(row);
}

}  // namespace lorikeet
