/*
 * Asks the save and yes/no questions as modal Qt message boxes over the main window. Both go
 * through one helper that sets the answer buttons, the one Enter picks and the one Escape picks,
 * then returns the pressed button for each method to map to its own answer.
 */
#include "platform/qt/qt_questions.h"

#include <QMessageBox>

namespace drawlet::platform {

namespace {

// Asks the question in a box with a question mark and the answers given; closing the box gives
// the escape answer.
int Ask(QWidget* parent, const std::string& title, const std::string& text, QMessageBox::StandardButtons answers,
        QMessageBox::StandardButton proposed, QMessageBox::StandardButton escape) {
  QMessageBox box(parent);
  box.setWindowTitle(QString::fromStdString(title));
  box.setTextFormat(Qt::PlainText);
  box.setText(QString::fromStdString(text));
  box.setIcon(QMessageBox::Question);
  box.setStandardButtons(answers);
  box.setDefaultButton(proposed);
  box.setEscapeButton(escape);
  // exec blocks until an answer and returns the pressed standard button, so callers can compare it
  // with Save, Discard or Yes.
  return box.exec();
}

}  // namespace

SaveChoice QtQuestions::AskToSave(const std::string& title, const std::string& text) {
  switch (Ask(window_.Widget(), title, text, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
              QMessageBox::Save, QMessageBox::Cancel)) {
    case QMessageBox::Save:
      return SaveChoice::Save;
    case QMessageBox::Discard:
      return SaveChoice::Discard;
    // Cancel, and closing the box, which gives the escape answer Cancel, both land here.
    default:
      return SaveChoice::Cancel;
  }
}

bool QtQuestions::AskYesNo(const std::string& title, const std::string& text) {
  // Only Yes counts as yes; No and closing the box give false.
  return Ask(window_.Widget(), title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, QMessageBox::No) ==
         QMessageBox::Yes;
}

}  // namespace drawlet::platform
