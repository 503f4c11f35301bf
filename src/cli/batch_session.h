#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "document/editor_view.h"
#include "document/session.h"
#include "platform/cairo/cairo_canvas.h"
#include "platform/cairo/cairo_images.h"
#include "platform/cairo/cairo_vector_documents.h"
#include "platform/cairo/pango_fonts.h"
#include "platform/local_files.h"

namespace drawlet::cli {

// Dialogs that are always cancelled: batch work never asks.
class NoDialogs : public platform::Dialogs {
 public:
  std::string OpenFile(const std::string&, const std::string&, const std::string&, int) override { return {}; }
  std::string SaveFile(const std::string&, const std::string&, const std::string&, int) override { return {}; }
  std::optional<std::string> Input(const std::string&, const std::string&, const std::string&) override {
    return std::nullopt;
  }
  std::optional<int64_t> Color(int64_t) override { return std::nullopt; }
  std::optional<platform::FontChoice> Font(const platform::FontChoice&) override { return std::nullopt; }
};

// The system's reason of the last failed write, kept for the message that reports it.
struct WriteFailure {
  std::string Reason;
};

// Local files that keep the reason of a failed write.
class ReasonedFiles : public platform::LocalFiles {
 public:
  explicit ReasonedFiles(WriteFailure& failure) : failure_(failure) {}
  bool WritePieces(const std::string& path, const std::function<bool(const platform::PieceSink&)>& write) override;

 private:
  WriteFailure& failure_;
};

// Cairo images that keep the reason of a failed save.
class ReasonedImages : public platform::CairoImages {
 public:
  explicit ReasonedImages(WriteFailure& failure) : failure_(failure) {}
  bool SavePng(const platform::Image& image, const std::string& path) override;

 private:
  WriteFailure& failure_;
};

// Message boxes written as lines to the error stream; a box that follows a failed write, which
// is the box reporting it, ends with the system's reason.
class StreamMessages : public platform::MessageBoxes {
 public:
  StreamMessages(std::ostream& err, WriteFailure& failure) : err_(err), failure_(failure) {}
  void Show(const std::string& title, const std::string& text, platform::MessageIcon) override;
  int Shown() const { return shown_; }

 private:
  std::ostream& err_;
  WriteFailure& failure_;
  int shown_ = 0;
};

// A whole editing session on the local files and the cairo drawing, without a window.
struct BatchSession {
  explicit BatchSession(std::ostream& err);

  Document Doc;
  EditorState State;
  sVdOptions Options;
  WriteFailure LastWriteFailure;
  ReasonedFiles Files{LastWriteFailure};
  NoDialogs Dialogs;
  StreamMessages Messages;
  platform::PangoFonts Fonts;
  ReasonedImages Images{LastWriteFailure};
  platform::CairoCanvases Canvases;
  platform::CairoVectorDocuments Documents;
  NullView View;
  Session S{Doc, State, Options, Files, Dialogs, Messages, Fonts, Images, View};
};

}  // namespace drawlet::cli
