#include "app/unsaved_work.h"

#include "app/app.h"
#include "document/document_file_ops.h"
#include "io/document_format.h"

namespace drawlet {

namespace {

// A drawing as "New document" leaves it would be saved as an empty object: nothing of it is lost.
bool IsBlank(const Document& doc) {
  return doc.Objects.size() == 1 && doc.Objects[0].HasShape == 0 && WriteDocumentText(doc) == WriteDocumentText(Document{});
}

}  // namespace

bool MayDiscardDrawing(App& app) {
  if (app.Options.ConfirmExit != 1 || !app.UndoHistory.Modified() || IsBlank(app.Doc)) return true;
  switch (app.Ports.Questions.AskToSave("Drawlet", "Save the changes to the drawing?")) {
    case platform::SaveChoice::Save:
      return SaveDocument(app.S, app.State.DocumentFile, false);
    case platform::SaveChoice::Discard:
      return true;
    case platform::SaveChoice::Cancel:
      break;
  }
  return false;
}

}  // namespace drawlet
