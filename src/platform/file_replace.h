#pragma once

#include <functional>
#include <string>

#include "platform/files.h"

namespace drawlet::platform {

// Six random letters and digits, the part that makes each temporary file name unique.
std::string RandomTempTag();

// Replaces the content of the regular file at path, or of the file a symbolic link there names (the
// link stays), with what writeContent hands its sink, keeping the file's permission bits; a new file
// gets 0666 less the umask. The content goes to a fresh temporary file ".NAME.drawlet-TAG.tmp" beside
// the file, is flushed to the disk and then renamed over it, so the file always holds either its old
// or its whole new content. Temporary files that an interrupted earlier save of the same file left
// are removed; a save holds a lock on its own until it is renamed, so saves of one file that run at
// once never remove each other's. `nextTag` gives the TAG of each name tried. False, with the old
// file untouched, when it could not be written or writeContent returned false; errno then says why
// (0 for a path that is neither a plain file nor a folder, and for content given up without a system
// error). An exception from writeContent leaves no temporary file behind.
bool ReplaceFileContent(const std::string& path, const std::function<bool(const PieceSink&)>& writeContent,
                        const std::function<std::string()>& nextTag);

}  // namespace drawlet::platform
