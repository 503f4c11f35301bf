/*
 * Lets a batch run report why a write failed. A file write or PNG save clears errno, calls the
 * base class and, if it fails, keeps the system's reason. The next message shown appends that
 * reason and clears it.
 */
#include "cli/batch_session.h"

#include <cerrno>
#include <utility>

#include "cli/cli_messages.h"

namespace drawlet::cli {

bool ReasonedFiles::WritePieces(const std::string& path, const std::function<bool(const platform::PieceSink&)>& write) {
  // errno is cleared first so that an old value is not taken as this failure's reason.
  errno = 0;
  const bool written = LocalFiles::WritePieces(path, write);
  if (!written) failure_.Reason = SystemReason(errno);
  return written;
}

bool ReasonedImages::SavePng(const platform::Image& image, const std::string& path) {
  errno = 0;
  const bool saved = CairoImages::SavePng(image, path);
  if (!saved) failure_.Reason = SystemReason(errno);
  return saved;
}

void StreamMessages::Show(const std::string& title, const std::string& text, platform::MessageIcon) {
  // std::exchange empties the kept reason, so each reason is shown with one message only.
  Say(err_, WithReason(title + ": " + text, std::exchange(failure_.Reason, {})));
  ++shown_;
}

BatchSession::BatchSession(std::ostream& err) : Messages(err, LastWriteFailure) { SetDefaultOptions(Options); }

}  // namespace drawlet::cli
