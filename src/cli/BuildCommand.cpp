/*
 * Compiles a guide source into a guide and gives the exit code. BuildCommand first refuses empty
 * or identical paths, then ReadSource feeds the compiler in blocks, Finish yields the guide's
 * bytes or the list of errors, and WriteWhole puts the bytes in place. The output is not touched
 * until the compile has succeeded, so a refused source leaves an earlier guide as it was.
 */
#include "cli/BuildCommand.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "base/AtomicFile.h"
#include "base/RegularFile.h"
#include "compiler/GuideCompiler.h"

namespace lorikeet {

namespace {

// Far more than any guide's source; a device or a runaway file ends here.
constexpr std::size_t MaxSourceSize = std::size_t{256} << 20;

std::string Reason(int error) { return std::strerror(error); }

// Feeds the source to `compiler` piece by piece; false with the reason when it cannot be read.
bool ReadSource(const std::string& path, GuideSourceCompiler& compiler, std::string& why) {
    std::int64_t size = 0;
    const int fd = OpenRegularFile(path.c_str(), &size);
    // 256 << 20 is 268435456 bytes: a source of just that size passes, one byte more is refused,
    // and >> 20 gives the 256 shown.
    const auto tooLarge = [&why] { why = "it is larger than " + std::to_string(MaxSourceSize >> 20) + " MB"; };
    if (fd >= 0 && size > static_cast<std::int64_t>(MaxSourceSize)) {
        ::close(fd);
        tooLarge();  // refused before a byte is read
        return false;
    }
    if (fd < 0) {
        // Kept first, since building the text may change errno.
        const int error = errno;
        if (error == EISDIR) why = "it is a folder";
        else if (error == EINVAL) why = "it is not a regular file";
        else why = Reason(error);
        return false;
    }
    std::vector<char> block(std::size_t{64} << 10);
    std::size_t total = 0;
    for (;;) {
        const ssize_t got = ::read(fd, block.data(), block.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            // Taken before close, which may set errno itself.
            why = Reason(errno);
            ::close(fd);
            return false;
        }
        if (got == 0) break;
        total += static_cast<std::size_t>(got);
        if (total > MaxSourceSize) {  // it grew while read
            tooLarge();
            ::close(fd);
            return false;
        }
        // Blocks end where read stopped, after 65536 bytes at most, so a line or a UTF-8 character
        // can be split between two calls.
        compiler.Feed({block.data(), static_cast<std::size_t>(got)});
    }
    ::close(fd);
    return true;
}

// Writes `bytes` as `output` whole or not at all; a link stays a link and an
// existing guide keeps its mode, as with the settings file.
bool WriteWhole(const std::string& output, const std::vector<std::uint8_t>& bytes, std::string& why) {
    std::error_code ec;
    // Asked first, for a plainer reason than a failed rename would give. With ec, an output that
    // does not exist counts as no folder and nothing is thrown.
    if (std::filesystem::is_directory(output, ec)) {
        why = "it is a folder";
        return false;
    }
    if (WriteFileAtomically(output, {reinterpret_cast<const char*>(bytes.data()), bytes.size()})) return true;
    why = Reason(errno);
    return false;
}

}  // namespace

int BuildCommand(const BuildRequest& request, std::ostream& /*out*/, std::ostream& err) {
    if (request.Source.empty() || request.Output.empty()) {
        err << "lorikeet-cli: build: SOURCE and OUTPUT may not be empty; see 'lorikeet-cli build --help'\n";
        return 2;
    }
    const std::string& sourcePath = request.Source;
    const std::string& outputPath = request.Output;
    // Must come before the write, whose rename would put the guide in the source's place.
    if (SameFile(sourcePath.c_str(), outputPath.c_str())) {
        err << "lorikeet-cli: " << outputPath << " is the source itself; the source is never overwritten\n";
        return 2;
    }

    std::string why;
    GuideSourceCompiler compiler;
    if (!ReadSource(sourcePath, compiler, why)) {
        err << "lorikeet-cli: " << sourcePath << ": cannot be read: " << why << "\n";
        return 60;
    }
    const CompileResult result = compiler.Finish();
    if (!result.Ok()) {
        // Gathered whole and sent to err in one piece, the faults first and the unwritten output
        // last.
        std::string report;
        for (const CompileError& e : result.Errors)
            report += sourcePath + ":" + std::to_string(e.Line) + ": " + e.Message + "\n";
        if (result.MoreErrors > 0)
            report += "lorikeet-cli: " + sourcePath + ": " + std::to_string(result.MoreErrors) + " more faults not shown\n";
        report += "lorikeet-cli: " + outputPath + " was not written\n";
        err << report;
        return BuildExit::Refused;
    }
    if (!WriteWhole(outputPath, result.File, why)) {
        err << "lorikeet-cli: " << outputPath << ": cannot be written: " << why << "\n";
        return BuildExit::NotWritten;
    }
    return 0;
}

}  // namespace lorikeet
