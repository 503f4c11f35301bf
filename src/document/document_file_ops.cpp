#include "document/document_file_ops.h"

#include <algorithm>
#include <new>
#include <optional>
#include <utility>

#include "document/document_images.h"
#include "document/text_parts.h"
#include "document/undo.h"

namespace drawlet {

namespace {

constexpr const char* DocumentExtension = ".txt";
constexpr const char* FileDialogTitle = "Save";
constexpr const char* SaveFilter = "txt|*.txt|all|*.*";
constexpr const char* OpenFilter = "txt|*.txt";

size_t FilePartStart(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? 0 : slash + 1;
}

std::string TitleFor(const std::string& path) { return std::string(AppTitle) + " - " + FilePart(path); }

// What stops a file from being read, for the message that names it.
std::string LoadFailure(const std::string& path, const std::string& reason) {
  return "Unable to load the file " + path + ": " + reason;
}

// A file to read, or a missing one that reads as empty; what is no regular file is refused with a
// message and gives nothing.
std::optional<platform::PathKind> ReadableKind(Session& s, const std::string& path) {
  const platform::PathKind kind = s.Files.Kind(path);
  switch (kind) {
    case platform::PathKind::Missing:
    case platform::PathKind::File:
      return kind;
    case platform::PathKind::Folder:
      s.Messages.Show("Error", LoadFailure(path, "it is a folder."), platform::MessageIcon::Error);
      break;
    case platform::PathKind::Other:
      s.Messages.Show("Error", LoadFailure(path, "it is not a regular file."), platform::MessageIcon::Error);
      break;
  }
  return std::nullopt;
}

// What a read may change: a load replaces everything, a merge adds objects after the current
// one or fills it, an insert goes into the current object's shapes.
StepRegion LoadRegion(const Session& s, LoadMode mode) {
  switch (mode) {
    case LoadMode::Load:
      return WholeDrawing();
    case LoadMode::Merge:
      return ObjectsFrom(std::min(s.State.CurrentObject, LastIndex(s.Doc.Objects)));
    case LoadMode::Insert:
      break;
  }
  return ShapesFrom(s.State.CurrentObject, 0);
}

// Streams the file into the drawing; a missing file is not created and reads as empty. Nothing
// when the file could not be read, which the reader is silent about as it always was.
std::optional<ReadResult> StreamFile(Session& s, const std::string& path, platform::PathKind kind,
                                     DocumentStream& stream) {
  if (kind == platform::PathKind::Missing) return stream.Finish();
  const platform::ReadStatus status =
      s.Files.ReadPieces(path, MaxDocumentBytes, [&stream](std::string_view piece) { return stream.Feed(piece); });
  switch (status) {
    case platform::ReadStatus::Done:
      return stream.Finish();
    case platform::ReadStatus::TooLarge:
      s.Messages.Show("Error", LoadFailure(path, "the file is larger than 1 GB."), platform::MessageIcon::Error);
      break;
    case platform::ReadStatus::Failed:
      break;
  }
  return std::nullopt;
}

// Reads the file into the drawing, or leaves it as it was and says why.
bool ReadInto(Session& s, LoadMode mode, const std::string& path, platform::PathKind kind, platform::Images& images) {
  std::optional<ReadResult> result;
  try {
    if (mode == LoadMode::Load) {
      // Read beside the drawing, so a file that cannot be read leaves it as it was.
      Document fresh;
      EditorState state = s.State;
      state.CurrentObject = 0;
      state.HasShapes = -1;
      {
        DocumentStream stream(mode, fresh, state, s.Fonts, images);
        result = StreamFile(s, path, kind, stream);
      }
      if (result == ReadResult::Read) {
        s.Doc = std::move(fresh);
        s.State = std::move(state);
        s.State.CurrentShape = 0;
        s.State.CurrentFx = 0;
        s.State.CurrentPoint = 0;
        s.View.DrawObjectList();
        s.View.RefillShapeList();
      }
    } else {
      DocumentStream stream(mode, s.Doc, s.State, s.Fonts, images);
      result = StreamFile(s, path, kind, stream);
    }
  } catch (const std::bad_alloc&) {
    result = ReadResult::OutOfMemory;
  }
  if (!result) return false;
  switch (*result) {
    case ReadResult::Read:
      return true;
    case ReadResult::Damaged:
      s.Messages.Show("Error", LoadFailure(path, "the file is damaged."), platform::MessageIcon::Error);
      break;
    case ReadResult::OutOfMemory:
      s.Messages.Show("Error", LoadFailure(path, "there is not enough memory."), platform::MessageIcon::Error);
      break;
  }
  return false;
}

}  // namespace

std::string NormaliseDocumentPath(const std::string& path) {
  const size_t start = FilePartStart(path);
  std::string name = path.substr(start);
  RemoveAll(name, DocumentExtension);
  return path.substr(0, start) + name + DocumentExtension;
}

std::string FilePart(const std::string& path) { return path.substr(FilePartStart(path)); }

bool SaveDocument(Session& s, const std::string& path, bool autosave) {
  const std::string chosen = path.empty() ? s.Dialogs.SaveFile(FileDialogTitle, "", SaveFilter, 0) : path;
  if (chosen.empty()) return false;
  const std::string target = NormaliseDocumentPath(chosen);
  if (autosave) {
    const std::string folder = target.substr(0, FilePartStart(target));
    if (!folder.empty() && s.Files.Kind(folder) != platform::PathKind::Folder) s.Files.MakeFolders(folder);
  }
  bool written = false;
  std::string failure = "Unable to save the file " + target;
  try {
    // Written as it is formatted, so a large drawing is never held twice.
    written = s.Files.WritePieces(target, [&s](const platform::PieceSink& sink) { return WriteDocument(s.Doc, sink); });
  } catch (const std::bad_alloc&) {
    failure += ": there is not enough memory.";
  }
  if (!written) {
    if (!autosave) s.Messages.Show("Error", failure, platform::MessageIcon::Error);
    return false;
  }
  if (!autosave) {
    // The path is kept as chosen, so a later save normalises it the same way again.
    s.State.DocumentFile = chosen;
    s.View.SetWindowTitle(TitleFor(target));
    if (s.Undo != nullptr) s.Undo->MarkSaved();
  }
  return true;
}

LoadOutcome ReadDocumentFile(Session& s, LoadMode mode, const std::string& path, bool redraw, ImageUse use) {
  const std::string chosen = path.empty() ? s.Dialogs.OpenFile(FileDialogTitle, "", OpenFilter, 0) : path;
  const std::optional<platform::PathKind> kind = chosen.empty() ? std::nullopt : ReadableKind(s, chosen);
  std::optional<StepScope> step;
  if (kind) step.emplace(s, LoadRegion(s, mode));
  DocumentImages images(s.Files, s.Images, chosen, use);
  const bool read = kind && ReadInto(s, mode, chosen, *kind, images);
  if (read) {
    // Only a load makes the file the drawing's own: a merge or an insert adds to the drawing,
    // and the next save must not write the combined drawing over the file added.
    if (mode == LoadMode::Load) {
      if (s.Undo != nullptr) s.Undo->NameTheDrawing();
      s.State.DocumentFile = chosen;
      s.View.SetWindowTitle(TitleFor(chosen));
    }
    s.State.HasShapes = 1;
    s.State.CurrentShape = 0;
    s.View.RefillFxList();
    s.View.LoadPropertyControls();
    s.View.DrawObjectList();
    if (redraw && mode == LoadMode::Load) {
      s.View.RedrawNewDrawing();
    } else if (redraw) {
      s.View.RedrawCanvas();
    }
  }
  s.View.RefillShapeList();
  s.State.CurrentShape = 0;
  step.reset();
  // What was just loaded is what the file holds.
  if (read && mode == LoadMode::Load && s.Undo != nullptr && !s.Undo->Recording()) s.Undo->MarkSaved();
  // A read that was given up put nothing in the drawing, so none of its images is missed.
  return {read, read ? images.Unread() : std::vector<UnreadImage>()};
}

std::string UnreadImageText(const UnreadImage& image) {
  return image.Reason.empty() ? image.Path : image.Path + ": " + image.Reason;
}

std::string UnreadImagesText(const std::vector<UnreadImage>& images) {
  if (images.size() == 1) return "Unable to load the image " + UnreadImageText(images[0]);
  std::string text = "Unable to load these images:";
  for (size_t i = 0; i < images.size() && i < MaxListedImages; ++i) text += "\n" + UnreadImageText(images[i]);
  if (images.size() > MaxListedImages) text += "\nand " + std::to_string(images.size() - MaxListedImages) + " more";
  return text;
}

void ReportUnreadImages(Session& s, const std::vector<UnreadImage>& images) {
  if (!images.empty()) s.Messages.Show("Error", UnreadImagesText(images), platform::MessageIcon::Error);
}

bool LoadDocument(Session& s, LoadMode mode, const std::string& path, bool redraw) {
  const LoadOutcome outcome = ReadDocumentFile(s, mode, path, redraw);
  ReportUnreadImages(s, outcome.UnreadImages);
  return outcome.Read;
}

std::vector<std::string> ListShapeFiles(Session& s) {
  std::vector<std::string> names;
  for (const platform::DirectoryEntry& entry : s.Files.List(ShapesFolder, std::string("*") + DocumentExtension)) {
    if (!entry.IsFolder) names.push_back(entry.Name);
  }
  return names;
}

}  // namespace drawlet
