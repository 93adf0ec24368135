/*
 * Carries out the copy, save, print and export commands for the guide a window shows. Each command
 * checks that there is something to work on, asks the user through Services where a choice is
 * needed, and hands the text or file work to the export and printing functions. The returned
 * string is the message for success; an empty one means that nothing was done, the user cancelled,
 * or a box has already told what failed. Copying, saving and printing use the window's own guide,
 * while exporting opens a second GuideFile on the same file.
 */
#include "dialogs/ExportCommands.h"

#include <cerrno>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <vector>

#include "base/AtomicFile.h"
#include "base/Path.h"
#include "base/RegularFile.h"
#include "base/Translate.h"
#include "dialogs/TransferRecord.h"
#include "export/EntryText.h"
#include "export/ExportFolder.h"
#include "export/ExportFormat.h"
#include "export/GuideExport.h"
#include "guide/GuideFile.h"
#include "resources/DialogResources.h"
#include "search/TextMatcher.h"

namespace lorikeet {

namespace {

std::string SaveCaption() { return Tr("Export", "Save Entry As"); }
std::string ExportCaption() { return Tr("Export", "Export Guide"); }

std::string Folder(const GuideFile& guide) {
    return std::filesystem::path(std::string(guide.FileName.text())).parent_path().string();
}

// An offset below 0 becomes 0, so that the number can go into a proposed file name without a sign.
std::int32_t ShownOffset(const GuideFile& guide) {
    const std::int32_t offset = guide.History().Current();
    return offset > 0 ? offset : 0;
}

void Complain(Services& services, WindowId owner, std::string_view caption, const std::string& text) {
    services.MessageBox(owner, text, caption, MessageIcon::Exclamation, MessageButtons::Ok);
}

// The radio buttons are numbered on from here in the order of the format rows: the first row is
// 1081, the third 1083.
constexpr int FirstChoiceId = 1081;

// Save Entry's kinds of file: one a format, with every extension a name may choose it by.
std::string SavePattern() {
    std::string pattern;
    for (const ExportFormatRow& row : ExportFormats()) {
        std::string title = Translated("Export", row.Title);
        // The same titles also stand inside sentences, so one may begin with a small letter; here
        // it begins a filter's name. Only ASCII letters are raised, and a translated title that
        // begins with any other character stays as it is.
        if (!title.empty() && title[0] >= 'a' && title[0] <= 'z') title[0] = static_cast<char>(title[0] - 'a' + 'A');
        if (!pattern.empty()) pattern += ";;";
        pattern += FileFilter(title, {row.Extensions[0], row.Extensions[1]});
    }
    return pattern;
}

std::string Lines(std::size_t n) {
    return Filled(n == 1 ? Tr("Export", "%1 line") : Tr("Export", "%1 lines"), {std::to_string(n)});
}
std::string Entries(std::size_t n) {
    return Filled(n == 1 ? Tr("Export", "%1 entry") : Tr("Export", "%1 entries"), {std::to_string(n)});
}

}  // namespace

const DialogTemplate& ExportGuideTemplate() {
    // Laid out from the rows once: a choice every 14 units inside the frame,
    // then the divider and the buttons below it.
    static const std::vector<ControlTemplate> controls = [] {
        using CC = ControlClass;
        // With three formats, for example, the frame is 18 + 42 = 60 units high, the divider lies
        // at 8 + 60 + 8 = 76, and the buttons at 84.
        const int count = static_cast<int>(ExportFormats().size());
        const int frameHeight = 18 + 14 * count;
        const int divider = 8 + frameHeight + 8;
        std::vector<ControlTemplate> c;
        c.push_back({-1, CC::GroupFrame, LK_TEXT("Dialogs", " Export as:"), 8, 8, 120, frameHeight});
        for (const ExportFormatRow& row : ExportFormats()) {
            // The group frame is already in the vector, hence the 1 taken off: the first format
            // gets 0 and lies at 22, the second gets 1 and lies at 36. Only the first carries
            // GroupStart, which makes the choices one group.
            const int i = static_cast<int>(c.size()) - 1;
            c.push_back({ExportChoiceId(row.Id), CC::RadioButton, row.Choice, 14, 22 + 14 * i, 108, 12,
                         i == 0 ? ControlStyle::GroupStart : 0u});
        }
        c.push_back({-1, CC::Divider, "", 1, divider, 134, 3});
        // GroupStart here ends the group of radio buttons above.
        c.push_back({DialogOkId, CC::StandardButton, "", 20, divider + 8, 37, 20,
                     ControlStyle::GroupStart | ControlStyle::Default});
        c.push_back({DialogCancelId, CC::StandardButton, "", 79, divider + 8, 37, 20});
        return c;
    }();
    // Must be initialised after `controls`, whose last element, the Cancel button, gives the
    // height: its top, its 20 units and 6 below. A control added after Cancel would change the
    // height.
    static const DialogTemplate form{"EXPORTGUIDE", LK_TEXT("Dialogs", "Export Guide"), 24,        24, 136,
                                     controls.back().Y + 26, "Helv",        8, controls};
    return form;
}

int ExportChoiceId(ExportFormat format) {
    const auto rows = ExportFormats();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].Id == format) return FirstChoiceId + static_cast<int>(i);
    // A format without a row gets the first choice, the one the export form opens with.
    return FirstChoiceId;
}

// Trailing spaces are cut before the test, so a title of nothing but spaces counts as none and the
// guide's file name is used instead.
std::string GuideTitle(const GuideFile& guide, CodePage page) {
    std::string title = ToUtf8(guide.Title.text(), page);
    while (!title.empty() && title.back() == ' ') title.pop_back();
    if (!title.empty()) return title;
    return DisplayPath(std::filesystem::path(std::string(guide.FileName.text())).filename().string());
}

std::string CopyLineCommand(Services& services, const EntrySource& source) {
    const GuideFile& guide = source.Guide;
    if (!guide.IsPrepared() || guide.SelectedLine < 1 || guide.SelectedLine > guide.LineCount) return {};
    services.SetClipboardText(ShownLineText(guide, guide.SelectedLine, source.Style));
    return Filled(Tr("Export", "Line %1 copied to the clipboard."), {std::to_string(guide.SelectedLine)});
}

std::string CopyEntryCommand(Services& services, const EntrySource& source) {
    const GuideFile& guide = source.Guide;
    if (!guide.IsPrepared() || guide.LineCount == 0) return {};
    services.SetClipboardText(EntryText(guide, source.Style));
    return Filled(Tr("Export", "The entry (%1) copied to the clipboard."), {Lines(guide.LineCount)});
}

std::string SelectedText(const GuideFile& guide, const TextRange& range, const ExportStyle& style) {
    std::string out;
    if (!guide.IsPrepared() || range.Empty()) return out;
    const int last = std::min<int>(range.To.Line, guide.LineCount);
    for (int i = std::max(range.From.Line, 1); i <= last; ++i) {
        const auto part = RangeOnLine(range, i);
        // The break goes in before the test for a part, so that a line with nothing selected on it
        // still yields an empty line.
        if (i > range.From.Line) out += '\n';
        if (!part) continue;
        const std::string line = ShownLineText(guide, i, style);
        // The range counts characters, but the string is cut by bytes, and a character may take
        // more than one; both ends are therefore converted on the line's own text.
        const std::size_t from = ByteOfCharacter(line, part->first);
        out.append(line, from, ByteOfCharacter(line, part->second) - from);
    }
    return out;
}

std::string CopySelectionCommand(Services& services, const EntrySource& source, const TextRange& range) {
    const std::string text = SelectedText(source.Guide, range, source.Style);
    if (range.Empty()) return {};
    services.SetClipboardText(text);
    // Lines are counted with both ends included, so 3 to 5 are three lines, and the end is held to
    // the entry's last line as in SelectedText.
    const int lines = std::min<int>(range.To.Line, source.Guide.LineCount) - range.From.Line + 1;
    return Filled(Tr("Export", "The selection (%1) copied to the clipboard."),
                  {Lines(static_cast<std::size_t>(std::max(lines, 1)))});
}

std::string SaveEntryAsCommand(Services& services, WindowId owner, const EntrySource& source) {
    const GuideFile& guide = source.Guide;
    if (!guide.IsPrepared()) return {};
    const std::int32_t offset = ShownOffset(guide);
    FileDialogRequest request;
    request.Caption = SaveCaption();
    request.Directory = Folder(guide);
    request.Pattern = SavePattern();
    // The entry's offset in the name keeps the entries of one guide apart: stem GUIDE and offset
    // 1234 give GUIDE-1234 and the text format's first extension.
    request.FileName = ExportFileStem(guide.FileName.text()) + "-" + std::to_string(offset) +
                       std::string(FormatRow(ExportFormat::Text).Extensions.front());
    const std::optional<std::string> path = services.SaveFileDialog(owner, request);
    if (!path) return {};
    const std::optional<ExportFormat> format = FormatOfFileName(*path);
    // The dialog returns only a path, so an extension no format knows leaves the form undecided.
    // The box then lists each format's first extension, and nothing is written.
    if (!format) {
        std::string forms;
        for (const ExportFormatRow& row : ExportFormats())
            forms += (forms.empty() ? "" : ", ") + Filled(Tr("Export", "%1 for %2"), {row.Extensions.front(),
                                                                                     Translated("Export", row.Title)});
        Complain(services, owner, SaveCaption(), Filled(Tr("Export", "The name's extension chooses the form: %1."), {forms}));
        return {};
    }
    const std::string shown = DisplayPath(*path);
    // Comes before the question about replacing: the guide exists, so the user would otherwise be
    // invited to confirm writing over it.
    if (SameFile(path->c_str(), std::string(guide.FileName.text()).c_str())) {
        Complain(services, owner, SaveCaption(), Filled(Tr("Export", "%1 is the guide itself."), {shown}));
        return {};
    }
    // With `ec` the test does not throw; if it fails, the file counts as absent and the write that
    // follows reports its own error.
    std::error_code ec;
    if (std::filesystem::exists(*path, ec) &&
        services.MessageBox(owner, Filled(Tr("Export", "%1 already exists. Replace it?"), {shown}), SaveCaption(),
                            MessageIcon::Question, MessageButtons::YesNo) != MessageAnswer::Yes)
        return {};
    if (!WriteFileAtomically(*path, EntryDocument(guide, offset, *format, source.Style))) {
        Complain(services, owner, SaveCaption(),
                 Filled(Tr("Export", "%1 could not be written: %2."), {shown, std::strerror(errno)}));
        return {};
    }
    return Filled(Tr("Export", "The entry saved as %1."), {shown});
}

// Asks for the format and the folder first, then opens the folder, then the guide, and only then
// exports. A cancel in either dialog therefore comes before the folder is touched.
std::string ExportGuideCommand(Services& services, WindowId owner, const EntrySource& source) {
    const GuideFile& window = source.Guide;
    if (!window.IsPrepared()) return {};
    TransferRecord form(ExportGuideTemplate());
    form.SetWord(ExportChoiceId(ExportFormats().front().Id), 1);
    if (services.RunDialog(owner, ExportGuideTemplate(), &form, {}) != DialogOkId) return {};
    ExportOptions options;
    // The same row that was checked when the form opened, so the format is set even if no button
    // reads back as 1.
    options.Format = ExportFormats().front().Id;
    for (const ExportFormatRow& row : ExportFormats())
        if (form.Word(ExportChoiceId(row.Id)) == 1) options.Format = row.Id;
    options.Style = source.Style;
    const std::string guidePath(window.FileName.text());
    options.Name = ExportFileStem(guidePath);

    FileDialogRequest request;
    request.Caption = Tr("Export", "Export Guide to Folder");
    request.Directory = Folder(window);
    const std::optional<std::string> chosen = services.ChooseFolder(owner, request);
    if (!chosen) return {};
    const std::string shown = DisplayPath(*chosen);

    ExportFolder folder;
    // The first attempt does not accept a folder that holds files, which gives the chance to ask.
    // Only a Yes leads to the second attempt, and its result goes through the same tests below as
    // the first.
    ExportFolder::Opened opened = folder.Open(*chosen, false);
    if (opened == ExportFolder::Opened::NotEmpty) {
        const std::string question = Filled(
            Tr("Export", "%1 already holds files. Export into it all the same? Files of the same names are replaced."),
            {shown});
        if (services.MessageBox(owner, question, ExportCaption(), MessageIcon::Question, MessageButtons::YesNo) !=
            MessageAnswer::Yes)
            return {};
        opened = folder.Open(*chosen, true);
    }
    if (opened == ExportFolder::Opened::NotAFolder) {
        Complain(services, owner, ExportCaption(), Filled(Tr("Export", "%1 is not a folder."), {shown}));
        return {};
    }
    if (opened == ExportFolder::Opened::NotMade) {
        Complain(services, owner, ExportCaption(),
                 Filled(Tr("Export", "%1 cannot be made: %2."), {shown, std::strerror(folder.Error())}));
        return {};
    }
    // Catches each result but Ready that is still left, so from here on the folder is open.
    if (opened != ExportFolder::Opened::Ready) {
        Complain(services, owner, ExportCaption(),
                 Filled(Tr("Export", "%1 cannot be opened: %2."), {shown, std::strerror(folder.Error())}));
        return {};
    }

    // A guide of its own, so that the window keeps its entry, its history and
    // its place in the file, on the file the window has open, not its name.
    GuideFile guide;
    guide.Prepare();
    ErrorCode error = Error::None;
    guide.OpenSameFile(window, error);
    if (error != Error::None) {
        ReportError(services, owner, error);
        return {};
    }
    // Must be set before the export starts, since ExportGuide writes through this folder.
    // ProtectedName() below then tells whether an output name met the guide.
    folder.Protect(guidePath);
    ExportResult result;
    {
        // The box lives only in this block, so it is gone before a result is reported or an error
        // box opens.
        const std::unique_ptr<ProgressBox> progress =
            services.StartProgress(owner, ExportCaption(),
                                   Filled(Tr("Export", "Exporting %1 as %2..."),
                                          {GuideTitle(window, source.Style.Page),
                                           Translated("Export", FormatTitle(options.Format))}));
        result = ExportGuide(guide, options, folder, [&](std::size_t done, std::size_t total) {
            // Returning false asks the export to stop. Without a progress box the answer is always
            // true, so the export then runs to its end.
            return !progress || progress->Step(done, total);
        });
    }
    // NotWritten alone leaves the switch by a break, as it has two possible reasons, told apart
    // below.
    switch (result.Status) {
        case ExportStatus::Written:
            return Filled(Tr("Export", "Exported %1 as %2 to %3."),
                          {Entries(result.Entries), Translated("Export", FormatTitle(options.Format)), shown});
        case ExportStatus::Cancelled: return Filled(Tr("Export", "Export cancelled: nothing was written to %1."), {shown});
        case ExportStatus::GuideUnreadable: ReportError(services, owner, Error::FileDamaged); return {};
        case ExportStatus::NotWritten: break;
    }
    // Tested first because meeting the guide's own name is a refusal with its own message;
    // otherwise the error number in the result gives the reason.
    if (folder.ProtectedName()) {
        Complain(services, owner, ExportCaption(),
                 Filled(Tr("Export", "%1 in %2 is the guide itself: nothing was written."),
                        {*folder.ProtectedName(), shown}));
    } else {
        Complain(services, owner, ExportCaption(),
                 Filled(Tr("Export", "%1 could not be written: %2. Nothing was written."),
                        {shown, std::strerror(result.Error)}));
    }
    return {};
}

std::string PrintEntryCommand(Services& services, WindowId owner, const EntrySource& source) {
    const GuideFile& guide = source.Guide;
    if (!guide.IsPrepared()) return {};
    PrintRequest request;
    // The request holds plain pointers to the caller's guide and fonts, so both must stay alive
    // until PrintEntry returns.
    request.Guide = &guide;
    request.Fonts = &source.Fonts;
    request.Title = GuideTitle(guide, source.Style.Page);
    request.DosColours = source.Style.Codes == AttributeCodes::Colours;
    switch (services.PrintEntry(owner, request)) {
        case PrintOutcome::Printed: return Tr("Export", "The entry was sent to the printer.");
        // A cancel is the user's own choice and gets no message; only a failure goes on to the box
        // below.
        case PrintOutcome::Cancelled: return {};
        case PrintOutcome::Failed: break;
    }
    Complain(services, owner, Tr("Export", "Print Entry"), Tr("Export", "The entry could not be printed."));
    return {};
}

}  // namespace lorikeet
