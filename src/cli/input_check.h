#pragma once

#include <ostream>
#include <string>

#include "platform/local_files.h"

namespace drawlet::cli {

// Whether batch work takes the input: a regular file that can be read, holds text (no byte below
// 32 but tab, line feed and carriage return) and at least one line a read takes. The editor reads
// anything; a batch run that made a drawing of nothing would hide the mistake. When not, says why
// on err ("drawlet-cli: cannot read PATH: REASON" or "drawlet-cli: no drawing in PATH: REASON").
bool CheckInput(platform::LocalFiles& files, const std::string& path, std::ostream& err);

}  // namespace drawlet::cli
