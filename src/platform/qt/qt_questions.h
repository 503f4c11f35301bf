#pragma once

#include "platform/qt/qt_main_window.h"
#include "platform/questions.h"

namespace drawlet::platform {

// The questions as Qt message boxes over the main window.
class QtQuestions : public Questions {
 public:
  explicit QtQuestions(QtMainWindow& window) : window_(window) {}
  SaveChoice AskToSave(const std::string& title, const std::string& text) override;
  bool AskYesNo(const std::string& title, const std::string& text) override;

 private:
  QtMainWindow& window_;
};

}  // namespace drawlet::platform
