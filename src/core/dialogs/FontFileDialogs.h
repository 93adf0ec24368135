#pragma once

#include <string>
#include <string_view>

#include "base/Path.h"
#include "dialogs/Services.h"
#include "fonts/FontSet.h"

namespace lorikeet {

// Asks for a font file in the font directory and reads it; errors 60 and 70
// are shown owned by `owner`. True when `set` was filled and `fontFileName`
// became the chosen path.
// The kind of file the font file dialogs offer.
std::string FontFileFilter();

bool OpenFontFile(Services& services, WindowId owner, std::string_view fontDir, FontSet& set,
                  PathString& fontFileName);

// Asks for a file name, starting from `suggestion` in the font directory,
// asks before overwriting, and writes `set`. `fontFileName` becomes the chosen
// path only once the file is written; a failed write is reported. True when
// the file was written.
bool SaveFontFile(Services& services, WindowId owner, std::string_view fontDir, std::string_view suggestion,
                  const FontSet& set, PathString& fontFileName);

}  // namespace lorikeet
