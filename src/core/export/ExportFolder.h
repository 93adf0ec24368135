#pragma once

#include <sys/types.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/AtomicFile.h"
#include "export/ExportSink.h"

namespace lorikeet {

// The folder an export writes into, and the only place it writes. The folder
// itself is the one the caller names, made when it does not exist (its parent
// must) and followed when its name is a symbolic link: that is the user's
// choice of place. Inside it nothing is followed: every file is written into
// a hidden staging folder inside it and renamed over its name (AtomicFolder), so a
// symbolic or hard link planted under one of the export's names is replaced,
// never written through, and all of it happens in the folder opened first,
// whatever its path comes to name meanwhile.
class ExportFolder final : public ExportSink {
public:
    enum class Opened {
        Ready,
        NotEmpty,    // it holds files and `force` was not given
        NotAFolder,  // something else stands under the name
        NotMade,     // it did not exist and could not be made: Error() says why
        Failed,      // it could not be opened or read: Error() says why
    };

    // A folder that already holds anything is refused unless `force`; what
    // killed exports left there is tidied away first and counts for nothing.
    Opened Open(const std::filesystem::path& path, bool force);
    // Why Open or the last write that was false failed.
    int Error() const override { return error_; }
    // The files of an export killed among its renames that Open put in place:
    // that export is whole now, as the next one overwrites or keeps it.
    int Finished() const { return folder_.Finished(); }

    // The file that must never be replaced (the guide being exported): a name
    // of the export that stands for the same file makes Commit fail, with
    // nothing written.
    void Protect(const std::filesystem::path& file);
    // After a failed Commit: the export's name that is the protected file.
    const std::optional<std::string>& ProtectedName() const { return protectedName_; }

    bool Begin(std::string_view name) override { return Kept(folder_.Begin(name)); }
    bool Append(std::string_view bytes) override { return Kept(folder_.Append(bytes)); }
    bool End() override { return Kept(folder_.End()); }
    bool Commit() override;
    // A folder Open made goes again, as long as nothing else came into it.
    void Abandon() override;

private:
    bool Kept(bool ok) {
        if (!ok) error_ = errno;
        return ok;
    }

    AtomicFolder folder_;
    std::filesystem::path made_;  // the folder Open made, until Commit
    int error_ = 0;
    bool protect_ = false;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    std::optional<std::string> protectedName_;
};

}  // namespace lorikeet
