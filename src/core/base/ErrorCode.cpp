#include "base/ErrorCode.h"

#include <cerrno>
#include <cstring>

namespace lorikeet {

ErrorCode OpenErrorOf(int errorNumber) {
    switch (errorNumber) {
        case EISDIR:
        case EINVAL:
        case ENXIO: return Error::NotARegularFile;
        case EACCES:
        case EPERM: return Error::AccessDenied;
        default: return Error::FileNotFound;
    }
}

std::string_view ErrorText(ErrorCode code) {
    switch (code) {
        case Error::FileNotFound: return "Unable to Find the File.";
        case Error::AccessDenied: return "Not Allowed to Read the File.";
        case Error::NotARegularFile: return "That is not a Regular File: a Folder, a Pipe or a Device.";
        case Error::FileDamaged: return "File Appears to be Damaged.";
        case Error::NotAGuide: return "That does not Appear to be a Proper NG File.";
        case Error::FileCorrupt: return "The File Appears to be Corrupt.";
        case Error::FontFileMissing: return "The Font File For the NG File is Missing.";
        case Error::DefaultFontFileUnloadable: return "The Default Font File Cannot be Loaded.";
        default: return "Unknown Error Occurred.";
    }
}

std::string GuideErrorText(unsigned code, int systemError) {
    if (code == Error::FileNotFound && systemError != 0) return std::strerror(systemError);
    return std::string(ErrorText(static_cast<ErrorCode>(code)));
}

}  // namespace lorikeet
