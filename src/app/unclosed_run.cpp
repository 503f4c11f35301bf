#include "app/unclosed_run.h"

#include <memory>
#include <string>
#include <string_view>

#include "app/app.h"
#include "app/main_loop.h"
#include "document/document_file_ops.h"

namespace drawlet {

namespace {

constexpr std::string_view MarkSuffix = ".running";

// Beside the run's automatic save, "autosave42.txt": "autosave42.running".
std::string MarkOf(const App& app) {
  const std::string saved = AutosavePath(app);
  return saved.substr(0, saved.size() - std::string_view(".txt").size()) + std::string(MarkSuffix);
}

}  // namespace

void OfferUnclosedRunsWork(App& app) {
  platform::Files& files = app.Ports.Files;
  std::string unclosed;
  for (const platform::DirectoryEntry& entry : files.List(AutosaveFolder, "autosave*.running")) {
    if (entry.IsFolder) continue;
    const std::string mark = AutosaveFolder + entry.Name;
    // A run still under way holds its mark's lock; the system let go of the lock of one that crashed.
    const std::unique_ptr<platform::FileLock> left = files.Lock(mark, platform::LockFile::Existing);
    if (left == nullptr) continue;
    const std::string saved =
        AutosaveFolder + entry.Name.substr(0, entry.Name.size() - MarkSuffix.size()) + ".txt";
    if (files.Kind(saved) == platform::PathKind::File) unclosed = saved;
    // Asked once: whatever the answer, the next start asks no more.
    files.Remove(mark);
  }
  if (files.MakeFolders(AutosaveFolder)) app.RunMark = files.Lock(MarkOf(app), platform::LockFile::MakeMissing);
  if (unclosed.empty()) return;
  const std::string question = "Drawlet was not closed the last time. Open the drawing it saved automatically (" +
                               FilePart(unclosed) + ")?";
  if (!app.Ports.Questions.AskYesNo("Drawlet", question)) return;
  if (!LoadDocument(app.S, LoadMode::Load, unclosed, true)) return;
  // Saved under a name the user gives it, never over that automatic save.
  app.State.DocumentFile.clear();
  app.View.SetWindowTitle(AppTitle);
}

void MarkRunClosed(App& app) {
  if (app.RunMark == nullptr) return;
  app.Ports.Files.Remove(MarkOf(app));
  app.RunMark.reset();
}

}  // namespace drawlet
