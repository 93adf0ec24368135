/*
 * Runs one export from guide to folder and turns each outcome into an exit code, with a line on
 * `err` for each failure. Control passes through three stages, and a failure in one returns before
 * the next: the guide is opened, the output folder is opened, then ExportGuide takes both and
 * reports a status. The folder object carries state across the stages, since it is told which path
 * to protect before the export and asked about it afterwards.
 */
#include "cli/ExportCommand.h"

#include <cstring>
#include <optional>
#include <string_view>

#include "base/ErrorCode.h"
#include "cli/CliIo.h"
#include "base/Path.h"
#include "export/ExportFolder.h"
#include "export/ExportFormat.h"
#include "export/GuideExport.h"
#include "guide/GuideFile.h"

namespace lorikeet {

namespace {

std::string Shown(const std::string& path) { return DisplayPath(path); }

}  // namespace

int ExportCommand(const ExportRequest& request, std::ostream&, std::ostream& err) {
    const std::string& guidePath = request.Guide;
    const std::string& outdir = request.OutDir;
    const bool force = request.Force;

    // The guide comes before the folder, so one that cannot be opened returns before OUTDIR is
    // touched.
    GuideFile guide;
    guide.Prepare();
    ErrorCode code = Error::None;
    guide.Open(guidePath, code);
    if (code != Error::None) {
        err << "lorikeet-cli: " << Shown(guidePath) << ": " << GuideErrorText(code, guide.OpenErrno) << "\n";
        // The error's own number becomes the exit code, which keeps it apart from 2, 3 and 4.
        return code;
    }

    ExportFolder folder;
    switch (folder.Open(outdir, force)) {
        case ExportFolder::Opened::Ready: break;
        case ExportFolder::Opened::NotEmpty:
            err << "lorikeet-cli: " << Shown(outdir) << " already holds files; --force writes into it anyway\n";
            return ExportExit::NotEmpty;
        case ExportFolder::Opened::NotAFolder:
            err << "lorikeet-cli: " << Shown(outdir) << " is not a folder\n";
            return ExportExit::NotWritten;
        case ExportFolder::Opened::NotMade:
            err << "lorikeet-cli: " << Shown(outdir) << " cannot be made: " << std::strerror(folder.Error()) << "\n";
            return ExportExit::NotWritten;
        case ExportFolder::Opened::Failed:
            err << "lorikeet-cli: " << Shown(outdir) << " cannot be opened: " << std::strerror(folder.Error()) << "\n";
            return ExportExit::NotWritten;
    }
    // Only a notice: the run goes on and can still exit 0.
    if (folder.Finished() > 0)
        err << "lorikeet-cli: " << Shown(outdir) << ": an export stopped among its renames was finished first ("
            << folder.Finished() << " files)\n";
    // Must come before ExportGuide, as the guide may itself lie in OUTDIR under a name the export
    // would write.
    folder.Protect(guidePath);

    ExportOptions options;
    options.Format = request.Format;
    options.Name = ExportFileStem(guidePath);
    const ExportResult result = ExportGuide(guide, options, folder);
    switch (result.Status) {
        case ExportStatus::Written: return 0;
        case ExportStatus::GuideUnreadable:
            err << "lorikeet-cli: " << Shown(guidePath) << ": the guide changed while it was read; nothing was written\n";
            // Exits with an error code of the guide, not with NotWritten, because the fault lies
            // in the input.
            return Error::FileDamaged;
        case ExportStatus::Cancelled:
        case ExportStatus::NotWritten: break;
    }
    // Asked before the general message below, so that a clash with the guide is told by its file
    // name and exits 2 instead of 3.
    if (folder.ProtectedName()) {
        err << "lorikeet-cli: " << Shown(outdir) << ": " << *folder.ProtectedName()
            << " would replace the guide itself; nothing was written\n";
        return 2;
    }
    err << "lorikeet-cli: " << Shown(outdir) << " cannot be written: " << std::strerror(result.Error)
        << "; nothing was written\n";
    return ExportExit::NotWritten;
}

}  // namespace lorikeet
