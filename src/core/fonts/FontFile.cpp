/*
 * Moves font sets between memory and 348-byte files. Reading goes through InputFile into a
 * complete buffer, and only then does DecodeFontSet touch the caller's set, which is why a failed
 * load leaves it unchanged. Writing encodes the whole set first and hands it to an atomic file
 * write. ChooseWindowFonts builds on the loaders, falling back from the associated file to the
 * default file and then to the built-in set.
 */
#include "fonts/FontFile.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "base/AtomicFile.h"
#include "base/ByteCursor.h"
#include "base/Path.h"
#include "base/RegularFile.h"

namespace lorikeet {

namespace {

// One record's fields, in file order; they must fill the record exactly.
constexpr std::size_t HandleBytes = 2;
constexpr std::size_t MetricWords = 5;  // lfHeight, lfWidth, lfEscapement, lfOrientation, lfWeight
constexpr std::size_t FlagBytes = 8;    // lfItalic to lfPitchAndFamily
constexpr std::size_t PointSizeBytes = 2;
constexpr std::size_t ColourBytes = 4;
// The sum is 2 + 10 + 8 + 32 + 2 + 4 = 58; a field added to the record without a new size stops
// the build here.
static_assert(HandleBytes + 2 * MetricWords + FlagBytes + LOGFONT::FaceSize + PointSizeBytes + ColourBytes ==
                  FontRecordSize,
              "the fields of a font record fill its 58 bytes");

// A font file open for reading: regular files only, so that a folder or a
// pipe given as a font file neither blocks nor reads as fonts.
class InputFile {
public:
    // The size is taken at opening; a failed open leaves a negative descriptor, which IsOpen
    // reports and Close skips.
    explicit InputFile(const std::string& path) {
        fd_ = OpenRegularFile(path.c_str(), &size_);
    }
    ~InputFile() { Close(); }
    // A copy would close the same descriptor a second time.
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    std::int64_t Size() const { return size_; }

    // A single read may return fewer bytes than asked, so the loop goes on until the buffer is
    // full. An interrupted read is retried; an error or an early end of file returns false, with
    // the buffer perhaps partly filled. Bytes beyond the buffer are not read.
    bool ReadFontFile(FontFileBytes& bytes) {
        std::size_t got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd_, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            got += static_cast<std::size_t>(n);
        }
        return true;
    }

private:
    void Close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    int fd_ = -1;
    std::int64_t size_ = 0;
};

// The error code overload makes a failed query count as no directory instead of throwing.
bool IsDirectory(std::string_view dir) {
    std::error_code ec;
    return !dir.empty() && std::filesystem::is_directory(std::filesystem::path(dir), ec);
}

// Anything of that name, a folder too: only nothing at all counts as missing.
bool Exists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::exists(std::filesystem::path(path), ec);
}

}  // namespace

// The order of these writes is the file format: DecodeFontSet reads the same fields in the same
// order, so a change to one must be made in both.
FontFileBytes EncodeFontSet(const FontSet& set) {
    FontFileBytes bytes{};
    ByteWriter w(bytes);
    for (int k = 1; k <= FontSet::Size; ++k) {
        const FontEntry& e = set.Slot(k);
        w.Word(e.Handle);
        w.Signed(e.Font.lfHeight);
        w.Signed(e.Font.lfWidth);
        w.Signed(e.Font.lfEscapement);
        w.Signed(e.Font.lfOrientation);
        w.Signed(e.Font.lfWeight);
        w.Byte(e.Font.lfItalic);
        w.Byte(e.Font.lfUnderline);
        w.Byte(e.Font.lfStrikeOut);
        w.Byte(e.Font.lfCharSet);
        w.Byte(e.Font.lfOutPrecision);
        w.Byte(e.Font.lfClipPrecision);
        w.Byte(e.Font.lfQuality);
        w.Byte(e.Font.lfPitchAndFamily);
        for (char c : e.Font.lfFaceName) w.Byte(static_cast<std::uint8_t>(c));
        w.Signed(e.PointSize);
        w.Long(e.Colour);
    }
    return bytes;
}

void DecodeFontSet(std::span<const std::uint8_t, FontFileSize> bytes, FontSet& set) {
    ByteCursor r(bytes);
    for (int k = 1; k <= FontSet::Size; ++k) {
        FontEntry& e = set.Slot(k);
        r.Skip(HandleBytes);  // the writer's handle means nothing to this run
        e.Font.lfHeight = r.Signed();
        e.Font.lfWidth = r.Signed();
        e.Font.lfEscapement = r.Signed();
        e.Font.lfOrientation = r.Signed();
        e.Font.lfWeight = r.Signed();
        e.Font.lfItalic = r.Byte();
        e.Font.lfUnderline = r.Byte();
        e.Font.lfStrikeOut = r.Byte();
        e.Font.lfCharSet = r.Byte();
        e.Font.lfOutPrecision = r.Byte();
        e.Font.lfClipPrecision = r.Byte();
        e.Font.lfQuality = r.Byte();
        e.Font.lfPitchAndFamily = r.Byte();
        // Up to the first zero, never past the field: bytes after the name are not kept.
        const std::span<const std::uint8_t> face = r.Bytes(LOGFONT::FaceSize);
        // Clearing first keeps the tail of a longer old name from showing after a shorter new one.
        e.Font.lfFaceName.fill('\0');
        for (std::size_t i = 0; i < face.size() && face[i] != 0; ++i) e.Font.lfFaceName[i] = static_cast<char>(face[i]);
        e.PointSize = r.Signed();
        e.Colour = r.Long();
    }
}

std::string FontDialogDirectory(std::string_view fontDir) {
    if (IsDirectory(fontDir)) return std::string(fontDir);
    std::error_code ec;
    const auto cwd = std::filesystem::current_path(ec);
    return ec ? std::string() : cwd.string();
}

// The second attempt happens only when the first cannot open. A file that opens but is too short
// is reported as Damaged, without a look in `fontDir`.
FontFileLoad LoadFontFileFrom(std::string_view name, FontSet& set, std::string_view fontDir) {
    const std::string path(name);
    InputFile first(path);
    InputFile* file = &first;
    std::optional<InputFile> second;
    std::string retry;
    if (!first.IsOpen()) {
        const std::string_view base = FileNameOf(name);
        // For /old/big.ngf and an existing `fontDir` of /fonts this gives /fonts/big.ngf; without
        // such a folder it is just big.ngf, which resolves against the working directory.
        retry = IsDirectory(fontDir) ? (std::filesystem::path(fontDir) / base).string() : std::string(base);
        second.emplace(retry);
        file = &*second;
    }
    FontFileBytes bytes{};
    // The order matters: the size means something only for an open file, and a file that shrank
    // since opening is still caught by the read.
    if (!file->IsOpen() || file->Size() < static_cast<std::int64_t>(FontFileSize) || !file->ReadFontFile(bytes)) {
        // Only a failure asks whether anything stands under the names.
        const bool exists = Exists(path) || (second && Exists(retry));
        return exists ? FontFileLoad::Damaged : FontFileLoad::Missing;
    }
    DecodeFontSet(bytes, set);
    return FontFileLoad::Loaded;
}

bool LoadFontFile(std::string_view name, FontSet& set, std::string_view fontDir) {
    return LoadFontFileFrom(name, set, fontDir) == FontFileLoad::Loaded;
}

ChosenFontFile ReadChosenFontFile(const std::string& path, FontSet& set) {
    InputFile file(path);
    if (!file.IsOpen()) return ChosenFontFile::CannotOpen;
    FontFileBytes bytes{};
    // Integer division accepts exactly one whole set: 347 bytes give 0, 348 and 695 give 1, 696
    // give 2. Up to 347 trailing bytes are therefore ignored.
    if (file.Size() / static_cast<std::int64_t>(FontFileSize) != 1 || !file.ReadFontFile(bytes))
        return ChosenFontFile::NotOneSet;
    DecodeFontSet(bytes, set);
    return ChosenFontFile::Read;
}

// The temporary closes its descriptor before the function returns, so nothing stays open.
bool FontFileExists(const std::string& path) { return InputFile(path).IsOpen(); }

bool WriteFontFile(const std::string& path, const FontSet& set) {
    const FontFileBytes bytes = EncodeFontSet(set);
    // The view points into the local `bytes`, which lives until the call returns.
    return WriteFileAtomically(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

void SetFontFileName(PathString& fontFileName, std::string_view path) {
    if (path.size() <= PathString::capacity()) fontFileName.assign(path);
}

// Errors do not mean that `set` is unusable: it is filled on each path. If the associated file
// fails but the default one loads, the list holds just the first error.
std::vector<ErrorCode> ChooseWindowFonts(std::string_view fontDir, const PathString& fontFileName, FontSet& set) {
    std::vector<ErrorCode> errors;
    const std::string_view name = fontFileName.text();
    if (!name.empty() && LoadFontFile(name, set, fontDir)) return errors;
    if (!name.empty()) errors.push_back(Error::FontFileMissing);
    // As a bare name this is tried in the working directory first, and in `fontDir` only when it
    // cannot be opened there.
    const FontFileLoad fallback = LoadFontFileFrom(DefaultFontFileName, set, fontDir);
    if (fallback == FontFileLoad::Loaded) return errors;
    // Missing adds no error of its own; both failures go on to the built-in set.
    if (fallback == FontFileLoad::Damaged) errors.push_back(Error::DefaultFontFileUnloadable);
    MakeDefaultFontSet(set);
    return errors;
}

}  // namespace lorikeet
