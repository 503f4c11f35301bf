/*
 * Tests the Qt dialogs behind QtDialogs, QtMessageBoxes and QtQuestions, plus the conversion of
 * filter strings done by NameFilters. Every dialog call blocks in its own modal loop, so each test
 * first arranges the answer with WhenDialogShows, whose timer finds the active modal widget, reads
 * it and then accepts, rejects or clicks. The file dialog tests also set the current folder with
 * CurrentFolder, because the start folder is derived from it and from the last accepted choice.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <optional>

#include "platform/narrow.h"
#include "platform/font.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_questions.h"
#include "qt_fixture.h"

namespace drawlet::platform {
namespace {

// Answers the next modal dialog once it is shown, again at each tick until it has closed:
// a file dialog may still be reading its folder when first asked.
void WhenDialogShows(std::function<void(QWidget*)> answer) {
  // Heap-allocated so that it outlives the call; it owns the polling timer, a QPointer that turns
  // null if the dialog is destroyed, and whether a dialog has been found yet.
  struct Watch {
    QTimer Timer;
    QPointer<QWidget> Dialog;
    bool Seen = false;
  };
  auto* watch = new Watch;
  // The slot captures the Watch pointer and its own copy of answer, so it keeps working after
  // WhenDialogShows has returned.
  QObject::connect(&watch->Timer, &QTimer::timeout, [watch, answer] {
    if (!watch->Seen) {
      // Until a modal widget is active, each tick does nothing; once one is found, that same
      // dialog is kept for later ticks.
      watch->Dialog = QApplication::activeModalWidget();
      watch->Seen = !watch->Dialog.isNull();
      if (!watch->Seen) return;
    }
    if (watch->Dialog.isNull() || !watch->Dialog->isVisible()) {
      watch->Timer.stop();
      // The slot runs from the Watch's own timer, so deleting it there would destroy the timer
      // while it is emitting; the delete is left to a later pass of the event loop.
      QTimer::singleShot(0, [watch] { delete watch; });
      return;
    }
    // answer runs on every tick while the dialog is still visible, so an answer that closes it
    // runs once and one that does not is repeated.
    answer(watch->Dialog);
  });
  // Must be started before the blocking dialog call; its 10 ms ticks are then served by that
  // dialog's modal event loop.
  watch->Timer.start(10);
}

// The filter string alternates labels and patterns separated by "|". "*.*" becomes "*", ";"
// between patterns becomes a space, a label with no pattern is dropped, and an empty string gives
// no filters. For example, "Images|*.png;*.jpg" becomes "Images (*.png *.jpg)".
TEST(NameFiltersTest, PairsBecomeQtFilters) {
  struct Case {
    std::string Filter;
    QStringList Expected;
  };
  const std::vector<Case> cases = {
      {"txt|*.txt|all|*.*", {"txt (*.txt)", "all (*)"}},
      {"Png(.png)|*.png|Jpg|*.jpg", {"Png(.png) (*.png)", "Jpg (*.jpg)"}},
      {"Images|*.png;*.jpg", {"Images (*.png *.jpg)"}},
      {"txt|*.txt|dangling", {"txt (*.txt)"}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(NameFilters(c.Filter), c.Expected) << c.Filter;
}

// Adds the dialogs and message boxes to the window fixture, both parented on its window.
class DialogsTest : public QtWindowTest {
 protected:
  QtDialogs dialogs{window};
  QtMessageBoxes messages{window};
};

// The message label's contents width must be at least the advance of the first line, so that line
// was not wrapped.
TEST_F(DialogsTest, MessageBoxLinesAreNotWrapped) {
  const QString longest = "Vector drawing is a software made by Quennard, to create vectoriel Shapes and animation.";
  int room = 0, needed = 0;
  WhenDialogShows([&](QWidget* dialog) {
    auto* label = dialog->findChild<QLabel*>("qt_msgbox_label");
    ASSERT_NE(label, nullptr);
    room = label->contentsRect().width();
    needed = label->fontMetrics().horizontalAdvance(longest);
    // Clicking Ok closes the box so that Show returns.
    qobject_cast<QMessageBox*>(dialog)->button(QMessageBox::Ok)->click();
  });
  messages.Show("Info", longest.toStdString() + "\nVersion : 0.10", MessageIcon::None);
  EXPECT_GE(room, needed) << "the longest line fits on one line";
}

// Each MessageIcon must map to its QMessageBox icon. The title and the text, markup tags included,
// must come back exactly as given, with Ok as the only button.
TEST_F(DialogsTest, MessageBoxShowsTheExactTextWithItsIconAndOkOnly) {
  struct Case {
    MessageIcon Icon;
    QMessageBox::Icon Expected;
  };
  const std::vector<Case> cases = {{MessageIcon::None, QMessageBox::NoIcon},
                                   {MessageIcon::Error, QMessageBox::Critical},
                                   {MessageIcon::Info, QMessageBox::Information},
                                   {MessageIcon::Question, QMessageBox::Question}};
  for (const Case& c : cases) {
    QMessageBox::Icon icon{};
    QString title, text;
    QMessageBox::StandardButtons buttons;
    WhenDialogShows([&](QWidget* dialog) {
      auto* box = qobject_cast<QMessageBox*>(dialog);
      ASSERT_NE(box, nullptr);
      icon = box->icon();
      title = box->windowTitle();
      text = box->text();
      buttons = box->standardButtons();
      box->button(QMessageBox::Ok)->click();
    });
    // The same title and text are used in every case, including those with no icon or the info
    // icon.
    messages.Show("Error", "Unable to load the image <b>cat</b>.png", c.Icon);
    EXPECT_EQ(icon, c.Expected);
    EXPECT_EQ(title, "Error");
    EXPECT_EQ(text, "Unable to load the image <b>cat</b>.png");
    EXPECT_EQ(buttons, QMessageBox::Ok);
  }
}

// A cancelled save answers an empty string. DontUseNativeDialog must be set, because this test can
// only reach the dialog as a QFileDialog widget.
TEST_F(DialogsTest, FileDialogsAreQtsOwnAndAnswerEmptyOnCancel) {
  QString title, selectedFilter;
  bool native = true;
  WhenDialogShows([&](QWidget* dialog) {
    auto* files = qobject_cast<QFileDialog*>(dialog);
    ASSERT_NE(files, nullptr);
    title = files->windowTitle();
    native = !files->testOption(QFileDialog::DontUseNativeDialog);
    selectedFilter = files->selectedNameFilter();
    files->reject();
  });
  // The last argument is a zero-based filter index, so 1 preselects "All Files", shown as "All
  // Files (*)".
  EXPECT_EQ(dialogs.SaveFile("Save Image...", "", "png Images|*.png|All Files|*.*", 1), "");
  EXPECT_EQ(title, "Save Image...");
  EXPECT_FALSE(native);
  EXPECT_EQ(selectedFilter, "All Files (*)");
}

TEST_F(DialogsTest, OpenFileAnswersTheChosenPath) {
  // The file is created first so that an open dialog can accept it.
  QTemporaryDir folder;
  const QString path = folder.filePath("heart.txt");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  WhenDialogShows([&](QWidget* dialog) {
    // Typed as a user would; selectFile leaves the name field alone while it has the focus.
    dialog->findChild<QLineEdit*>("fileNameEdit")->setText(path);
    static_cast<QDialog*>(dialog)->accept();
  });
  EXPECT_EQ(dialogs.OpenFile("Save", "", "txt|*.txt", 0), path.toStdString());
}

// A name typed without an extension is saved as the type chosen in the dialog's list; one typed
// with an extension, or with all files chosen, is kept as typed.
TEST_F(DialogsTest, SaveFileGivesATypedNameTheExtensionOfTheChosenType) {
  struct Case {
    const char* Typed;
    int Chosen;  // index of the filter chosen
    const char* Expected;
  };
  // Chosen indexes the filter: 0 png, 1 svg, 2 pdf, 3 all files. "picture" with 1 becomes
  // picture.svg, while picture.png with 1 keeps .png, and with 3 the name stays as typed.
  const Case cases[] = {
      {"picture", 1, "picture.svg"},   {"picture", 2, "picture.pdf"},  {"picture", 0, "picture.png"},
      {"picture.png", 1, "picture.png"}, {"picture", 3, "picture"},
  };
  const std::string filter = "png Images|*.png|svg Images|*.svg|pdf Documents|*.pdf|All Files|*.*";
  QTemporaryDir folder;
  for (const Case& c : cases) {
    const QString typed = folder.filePath(c.Typed);
    WhenDialogShows([&](QWidget* dialog) {
      auto* files = qobject_cast<QFileDialog*>(dialog);
      // Selects the same Qt filter string that NameFilters makes for the dialog's list, so that
      // the dialog recognises it.
      files->selectNameFilter(NameFilters(filter).value(c.Chosen));
      dialog->findChild<QLineEdit*>("fileNameEdit")->setText(typed);
      static_cast<QDialog*>(dialog)->accept();
    });
    EXPECT_EQ(dialogs.SaveFile("Save Image...", "", filter, 0), folder.filePath(c.Expected).toStdString())
        << c.Typed << " as type " << c.Chosen;
  }
  // An open dialog answers the file as it is named.
  QFile plain(folder.filePath("plain"));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();
  WhenDialogShows([&](QWidget* dialog) {
    dialog->findChild<QLineEdit*>("fileNameEdit")->setText(folder.filePath("plain"));
    static_cast<QDialog*>(dialog)->accept();
  });
  EXPECT_EQ(dialogs.OpenFile("Save", "", "All|*.*", 0), folder.filePath("plain").toStdString());
}

// Yes is yes; no and closing the box are no. The box shows the exact text with a question mark.
TEST_F(DialogsTest, AYesOrNoQuestionTellsYesFromNoAndFromClosing) {
  // AskYesNo must be true only for Yes; No and a rejected box both give false.
  QtQuestions questions{window};
  const std::string text = "Open the drawing it saved automatically (autosave7.txt)?";
  // An empty optional stands for closing the box without a button, which rejects it.
  for (const std::optional<QMessageBox::StandardButton> button :
       {std::optional(QMessageBox::Yes), std::optional(QMessageBox::No), std::optional<QMessageBox::StandardButton>()}) {
    QString shown;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    WhenDialogShows([&](QWidget* dialog) {
      auto* box = qobject_cast<QMessageBox*>(dialog);
      ASSERT_NE(box, nullptr);
      shown = box->text();
      icon = box->icon();
      if (button) {
        box->button(*button)->click();
      } else {
        box->reject();
      }
    });
    // Comparing an empty optional with Yes is false, so closing the box expects no.
    EXPECT_EQ(questions.AskYesNo("Drawlet", text), button == QMessageBox::Yes);
    EXPECT_EQ(shown.toStdString(), text);
    EXPECT_EQ(icon, QMessageBox::Question);
  }
}

// Makes a folder the current directory for the test's lifetime.
class CurrentFolder {
 public:
  // Remembers the current folder before switching, and the destructor restores it, so later tests
  // start where they did.
  explicit CurrentFolder(const QString& path) : before_(QDir::currentPath()) { QDir::setCurrent(path); }
  ~CurrentFolder() { QDir::setCurrent(before_); }

 private:
  QString before_;
};

// With data/shapes under the current folder, the first dialog opens there. A cancelled dialog
// leaves the start folder as it was, and an accepted save in docs makes the next open dialog start
// in docs.
TEST_F(DialogsTest, FileDialogsStartInTheShapesFolderThenWhereTheLastChoiceWas) {
  QTemporaryDir app;
  ASSERT_TRUE(QDir(app.path()).mkpath("data/shapes"));
  ASSERT_TRUE(QDir(app.path()).mkpath("docs"));
  const CurrentFolder current(app.path());
  QString shown;
  const auto recordFolder = [&](QWidget* dialog) {
    auto* files = qobject_cast<QFileDialog*>(dialog);
    // Both sides of the comparison use canonical paths, so that symbolic links in the temporary
    // folder do not make equal folders differ.
    shown = files->directory().canonicalPath();
    files->reject();
  };
  WhenDialogShows(recordFolder);
  dialogs.OpenFile("Save", "", "txt|*.txt", 0);
  EXPECT_EQ(shown, QDir(app.filePath("data/shapes")).canonicalPath());

  // A cancelled dialog is no choice.
  WhenDialogShows(recordFolder);
  dialogs.SaveFile("Save Image...", "", "png Images|*.png|All Files|*.*", 0);
  EXPECT_EQ(shown, QDir(app.filePath("data/shapes")).canonicalPath());

  const QString chosen = app.filePath("docs/plan.txt");
  WhenDialogShows([&](QWidget* dialog) {
    dialog->findChild<QLineEdit*>("fileNameEdit")->setText(chosen);
    static_cast<QDialog*>(dialog)->accept();
  });
  EXPECT_EQ(dialogs.SaveFile("Save", "", "txt|*.txt", 0), chosen.toStdString());
  WhenDialogShows(recordFolder);
  dialogs.OpenFile("Save", "", "txt|*.txt", 0);
  EXPECT_EQ(shown, QDir(app.filePath("docs")).canonicalPath());
}

// With no data/shapes folder, and no choice made yet on this fixture's dialogs, the dialog opens
// in the current folder itself.
TEST_F(DialogsTest, FileDialogsStartInTheCurrentFolderWithoutAShapesFolder) {
  QTemporaryDir app;
  const CurrentFolder current(app.path());
  QString shown;
  WhenDialogShows([&](QWidget* dialog) {
    auto* files = qobject_cast<QFileDialog*>(dialog);
    shown = files->directory().canonicalPath();
    files->reject();
  });
  dialogs.OpenFile("Save", "", "txt|*.txt", 0);
  EXPECT_EQ(shown, QDir(app.path()).canonicalPath());
}

// Input answers the text when accepted, even when it is empty, and nullopt when cancelled; here
// the dialog starts with "Obj_" and the answer appends "2".
TEST_F(DialogsTest, InputTellsAnEmptyAnswerFromACancel) {
  QString message;
  WhenDialogShows([&](QWidget* dialog) {
    auto* input = qobject_cast<QInputDialog*>(dialog);
    message = input->labelText();
    input->setTextValue(input->textValue() + "2");
    input->accept();
  });
  EXPECT_EQ(dialogs.Input("New Name", "Set the name for this object", "Obj_"), "Obj_2");
  EXPECT_EQ(message, "Set the name for this object");

  WhenDialogShows([](QWidget* dialog) {
    auto* input = qobject_cast<QInputDialog*>(dialog);
    input->setTextValue("");
    input->accept();
  });
  EXPECT_EQ(dialogs.Input("Text", "Change the text", "Hello"), std::optional<std::string>(""));

  WhenDialogShows([](QWidget* dialog) { qobject_cast<QDialog*>(dialog)->reject(); });
  EXPECT_EQ(dialogs.Input("Text", "Change the text", "Hello"), std::nullopt);
}

TEST_F(DialogsTest, ColorKeepsTheAlphaAndTellsWhiteFromACancel) {
  // The colour is half transparent: the dialog shows it opaque, and the answer keeps the alpha of
  // 128 from the colour given.
  const int64_t initial = Rgba(220, 220, 120, 128);
  QColor shown;
  WhenDialogShows([&](QWidget* dialog) {
    auto* colors = qobject_cast<QColorDialog*>(dialog);
    shown = colors->currentColor();
    colors->setCurrentColor(QColor(10, 20, 30));
    colors->accept();
  });
  EXPECT_EQ(dialogs.Color(initial), Rgba(10, 20, 30, 128));
  EXPECT_EQ(shown, QColor(220, 220, 120));

  // Opaque white is -1 as a signed colour, so it must not read as a cancel.
  WhenDialogShows([](QWidget* dialog) {
    auto* colors = qobject_cast<QColorDialog*>(dialog);
    colors->setCurrentColor(QColor(255, 255, 255));
    colors->accept();
  });
  // The colour given is opaque black and the dialog answers white, so the alpha is 255 and the
  // signed result is -1.
  EXPECT_EQ(dialogs.Color(Rgba(0, 0, 0, 255)), std::optional<int64_t>(-1));

  WhenDialogShows([](QWidget* dialog) { qobject_cast<QDialog*>(dialog)->reject(); });
  EXPECT_EQ(dialogs.Color(initial), std::nullopt);
}

TEST_F(DialogsTest, FontAnswersItsFaceSizeAndStyleBits) {
  // Accepting without changes must give back the face, size and style bits given, for several
  // combinations of bold, italic, underline and strike-out and for none.
  for (const int64_t style : {FontBold | FontUnderline | FontStrikeOut, FontItalic | FontUnderline, int64_t{0}}) {
    WhenDialogShows([](QWidget* dialog) { qobject_cast<QDialog*>(dialog)->accept(); });
    const std::optional<FontChoice> chosen = dialogs.Font({"DejaVu Sans", 20, style});
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->FaceName, "DejaVu Sans");
    EXPECT_EQ(chosen->Size, 20);
    EXPECT_EQ(chosen->Style, style);
  }
  WhenDialogShows([](QWidget* dialog) { qobject_cast<QDialog*>(dialog)->reject(); });
  EXPECT_FALSE(dialogs.Font({"DejaVu Sans", 20, 0}).has_value());
}

// The dialog opens on the face the text is drawn with, in its style and size, also when the
// name is spelt in another case or the face is not installed and fontconfig puts another in its
// place; accepted at once, it answers that face.
TEST_F(DialogsTest, FontOpensOnTheInstalledFaceInTheTextsStyleAndSize) {
  // Family is the installed face the dialog is expected to show. It is matched whatever the case
  // of the name given, and substituted when the given face is not installed. Sizes from 10 up to
  // 32767 pass through unchanged.
  struct Case {
    std::string Face;
    int64_t Size;
    int64_t Style;
    std::string Family;
  };
  const Case cases[] = {
      {"Times New roman", 10, FontBold, "Liberation Serif"},
      {"dejavu serif", 48, FontItalic, "DejaVu Serif"},
      {"Liberation Sans", 300, FontBold | FontItalic, "Liberation Sans"},
      {"DejaVu Sans", 12, 0, "DejaVu Sans"},
      {"DejaVu Sans", 32767, 0, "DejaVu Sans"},
      {"DejaVu Sans", 700, 0, "DejaVu Sans"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Face);
    QFont shown;
    WhenDialogShows([&](QWidget* dialog) {
      auto* fonts = qobject_cast<QFontDialog*>(dialog);
      shown = fonts->currentFont();
      fonts->accept();
    });
    const std::optional<FontChoice> chosen = dialogs.Font({c.Face, c.Size, c.Style});
    // The dialog must open on the resolved family, size, bold and italic, and accepting answers
    // that family, with the size and style bits unchanged.
    EXPECT_EQ(shown.family().toStdString(), c.Family);
    EXPECT_EQ(shown.pointSize(), c.Size);
    EXPECT_EQ(shown.bold(), (c.Style & FontBold) != 0);
    EXPECT_EQ(shown.italic(), (c.Style & FontItalic) != 0);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->FaceName, c.Family);
    EXPECT_EQ(chosen->Size, c.Size);
    EXPECT_EQ(chosen->Style, c.Style);
  }
}

}  // namespace
}  // namespace drawlet::platform
