#include "platform/qt/canvas_widget.h"

#include <QApplication>
#include <QCursor>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <utility>

#include "platform/qt/key_codes.h"

namespace drawlet::platform {

CanvasWidget::CanvasWidget(int64_t id, EventRouter& router, QWidget* parent, bool borderless)
    : QFrame(parent), id_(id), router_(router) {
  setFrameStyle(borderless ? QFrame::NoFrame : QFrame::Panel | QFrame::Sunken);
  setFocusPolicy(borderless ? Qt::NoFocus : Qt::ClickFocus);
  setMouseTracking(true);
}

bool CanvasWidget::event(QEvent* event) {
  // Qt tells every widget of a window when a modal dialog stops blocking it; that dialog may
  // have taken a press's release.
  if (event->type() == QEvent::WindowUnblocked && leftHeld_) dialogTookRelease_ = true;
  return QFrame::event(event);
}

void CanvasWidget::Show(const ImageHandle& image, bool opaque) {
  image_ = image;
  opaque_ = opaque;
  // An opaque frame covers the whole inside: the window's background under it need not be painted.
  setAttribute(Qt::WA_OpaquePaintEvent, opaque_ && !Frame().isNull());
  repaint();
}

QImage CanvasWidget::Frame() const {
  if (!image_) return {};
  const PixelRows rows = image_->Pixels();
  if (rows.Data == nullptr) return {};
  // The const constructor shares the buffer; painting reads it without detaching. An opaque image
  // read as one without alpha is copied to the window, which costs less than blending every pixel.
  return QImage(rows.Data, rows.Width, rows.Height, rows.Stride,
                opaque_ ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
}

void CanvasWidget::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  const QImage frame = Frame();
  if (frame.isNull()) return;
  QPainter painter(this);
  painter.setClipRect(contentsRect());
  // Between a resize and the next frame the frame may not reach the edges, which Qt left unpainted.
  if (testAttribute(Qt::WA_OpaquePaintEvent) && (frame.width() < contentsRect().width() ||
                                                  frame.height() < contentsRect().height())) {
    painter.fillRect(contentsRect(), palette().window());
  }
  painter.drawImage(contentsRect().topLeft(), frame);
}

void CanvasWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  ReportLostRelease(*event);
  leftHeld_ = true;
  dialogTookRelease_ = false;
  ReportMouse(ControlEventType::LeftDown, *event);
  // A dialog the press opened (the image tool's) took the release: the gesture ends now, once
  // the press is handled, not at the next mouse event over the canvas, which may be long after.
  if (std::exchange(dialogTookRelease_, false)) ReportLostRelease(*event);
}

void CanvasWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  leftHeld_ = false;
  ReportMouse(ControlEventType::LeftUp, *event);
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* event) {
  if (!event->buttons().testFlag(Qt::LeftButton)) ReportLostRelease(*event);
  ReportMouse(ControlEventType::MouseMove, *event);
}

void CanvasWidget::ReportLostRelease(const QMouseEvent& event) {
  // A dialog opened by the press takes the release; the tools still need the end of the gesture.
  if (!leftHeld_) return;
  leftHeld_ = false;
  Report(ControlEventType::LeftUp, event.position().toPoint(), Qt::NoButton, 0, ModifierBits(event.modifiers()));
}

void CanvasWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // Qt turns the second press into the double click; it is still a press, so the release
  // that follows has its press.
  mousePressEvent(event);
  ReportMouse(ControlEventType::LeftDoubleClick, *event);
}

void CanvasWidget::keyPressEvent(QKeyEvent* event) {
  // A held key repeats as release and press pairs; the tools see one press and one release.
  if (event->isAutoRepeat()) return;
  Report(ControlEventType::KeyDown, mapFromGlobal(QCursor::pos()), QApplication::mouseButtons(),
         VirtualKey(*event), ModifierBitsAfter(*event));
}

void CanvasWidget::keyReleaseEvent(QKeyEvent* event) {
  if (event->isAutoRepeat()) return;
  Report(ControlEventType::KeyUp, mapFromGlobal(QCursor::pos()), QApplication::mouseButtons(), VirtualKey(*event),
         ModifierBitsAfter(*event));
}

void CanvasWidget::focusOutEvent(QFocusEvent* event) {
  QFrame::focusOutEvent(event);
  // Keys released while another control or window has the focus never reach the canvas.
  Report(ControlEventType::FocusLost, mapFromGlobal(QCursor::pos()), QApplication::mouseButtons(), 0,
         ModifierBits(QApplication::queryKeyboardModifiers()));
}

bool CanvasWidget::focusNextPrevChild(bool) { return false; }

void CanvasWidget::Report(ControlEventType type, const QPoint& position, Qt::MouseButtons buttons, int32_t key,
                          int32_t modifiers) {
  const QPoint canvas = position - contentsRect().topLeft();
  router_.Deliver(ControlEvent(id_, type,
                               {.X = canvas.x(),
                                .Y = canvas.y(),
                                .Buttons = buttons.testFlag(Qt::LeftButton) ? ButtonLeft : 0,
                                .Key = key,
                                .Modifiers = modifiers}));
}

void CanvasWidget::ReportMouse(ControlEventType type, const QMouseEvent& event) {
  Report(type, event.position().toPoint(), event.buttons(), 0, ModifierBits(event.modifiers()));
}

}  // namespace drawlet::platform
