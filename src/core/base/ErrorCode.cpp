/*
 * Maps the errno of a failed open to an error code, and codes to sentences a person can read. The
 * fixed sentences go through Tr at each call, so they follow whichever translate function is
 * installed at that moment.
 */
#include "base/ErrorCode.h"

#include <cerrno>
#include <cstring>

#include "base/Translate.h"

namespace lorikeet {

ErrorCode OpenErrorOf(int errorNumber) {
    // Any errno not listed, ENOENT and EMFILE alike, ends as FileNotFound.
    switch (errorNumber) {
        case EISDIR:
        case EINVAL:
        case ENXIO: return Error::NotARegularFile;
        case EACCES:
        case EPERM: return Error::AccessDenied;
        default: return Error::FileNotFound;
    }
}

std::string ErrorCaption() { return Tr("Errors", "File or Disk Error"); }

std::string ErrorText(ErrorCode code) {
    switch (code) {
        case Error::FileNotFound: return Tr("Errors", "Unable to Find the File.");
        case Error::AccessDenied: return Tr("Errors", "Not Allowed to Read the File.");
        case Error::NotARegularFile: return Tr("Errors", "That is not a Regular File: a Folder, a Pipe or a Device.");
        case Error::FileDamaged: return Tr("Errors", "File Appears to be Damaged.");
        case Error::NotAGuide: return Tr("Errors", "That does not Appear to be a Proper NG File.");
        case Error::FileCorrupt: return Tr("Errors", "The File Appears to be Corrupt.");
        case Error::FontFileMissing: return Tr("Errors", "The Font File For the NG File is Missing.");
        case Error::DefaultFontFileUnloadable: return Tr("Errors", "The Default Font File Cannot be Loaded.");
        default: return Tr("Errors", "Unknown Error Occurred.");
    }
}

std::string GuideErrorText(unsigned code, int systemError) {
    // Code 60 with a nonzero errno gives strerror's words, which bypass Tr; with errno 0 it falls
    // through to the fixed "Unable to Find the File."
    if (code == Error::FileNotFound && systemError != 0) return std::strerror(systemError);
    return ErrorText(static_cast<ErrorCode>(code));
}

}  // namespace lorikeet
