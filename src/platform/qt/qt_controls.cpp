/*
 * Builds Qt widgets for numbered controls, places each inside the innermost open container and
 * relays user edits as Changed control events through the event router. The Create functions for
 * containers, tabbed panels, frames and scroll areas push an entry onto open_. Every control made
 * after that goes into the widget on top of open_ until CloseContainer pops it. controls_ maps
 * each id to its widget and the Rect it was last given. Getters and setters pick their action by
 * the widget's type. Setters block the widget's signals, so a change made by the program raises no
 * Changed event.
 */
#include "platform/qt/qt_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <limits>

#include "platform/qt/canvas_widget.h"
#include "platform/qt/name_list.h"

namespace drawlet::platform {
namespace {

// Pixels a scroll area moves per arrow click.
constexpr int ScrollStep = 8;
// The smallest size a label's text shrinks to so that it fits its box.
constexpr qreal SmallestLabelPoints = 6;
// Room a push button's frame takes beside its caption.
constexpr int64_t ButtonTextMargin = 6;

// Clamps rather than casts: 3,000,000,000 becomes 2,147,483,647 instead of wrapping to a negative
// number.
int ToInt(int64_t v) {
  return static_cast<int>(
      std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Qt takes no negative sizes; the layout formulas can give them on a very small window.
QRect ToQRect(const Rect& r) { return {ToInt(r.X), ToInt(r.Y), std::max(0, ToInt(r.W)), std::max(0, ToInt(r.H))}; }

QString ToQString(const std::string& text) { return QString::fromStdString(text); }

// A caption a little wider than its room is set smaller rather than cut off.
void FitText(QWidget& widget, const QString& text, int64_t room) {
  // A font sized in pixels reports -1 here, so the loop does not run and the caption keeps its
  // size.
  QFont font = widget.font();
  // Shrinks by half points until the text fits or the size reaches 6 points. A 9 pt caption that
  // first fits at 7.5 pt takes three steps; one still too wide at 6 pt stays cut.
  while (font.pointSizeF() > SmallestLabelPoints && QFontMetrics(font).horizontalAdvance(text) > room) {
    font.setPointSizeF(font.pointSizeF() - 0.5);
  }
  widget.setFont(font);
}

// Null when there is no image or no pixel data; the rows are read as premultiplied ARGB, as the
// canvas reads a non-opaque image.
QPixmap PixmapOf(const ImageHandle& image) {
  if (!image) return {};
  const PixelRows rows = image->Pixels();
  if (rows.Data == nullptr) return {};
  return QPixmap::fromImage(
      QImage(rows.Data, rows.Width, rows.Height, rows.Stride, QImage::Format_ARGB32_Premultiplied));
}

// Setting a spin box writes its text anew, which lays it out and repaints it, even for the value it
// shows; a text the user left half typed is still put right.
void SetSpinValue(QSpinBox& spin, int value) {
  // Both the value and the whole shown text must match. A box at 12 whose user typed "1" still
  // reports 12, but its text differs, so setValue writes "12" back.
  if (spin.value() == value && spin.text() == spin.prefix() + QString::number(value) + spin.suffix()) return;
  spin.setValue(value);
}

}  // namespace

// May be null when the window has no control area; each Create function checks this before
// building anything.
QWidget* QtControls::OpenParent() const { return open_.empty() ? window_.ControlArea() : open_.back().Parent.data(); }

// Removing first lets a reused id replace its old control. The Rect is stored as given, so
// Geometry returns it even when ToQRect clamped a negative size to zero.
bool QtControls::Add(int64_t id, QWidget* widget, const Rect& r) {
  Remove(id);
  widget->setParent(OpenParent());
  widget->setGeometry(ToQRect(r));
  widget->show();
  controls_[id] = {widget, r};
  return true;
}

bool QtControls::CreateContainer(int64_t id, const Rect& r) {
  if (OpenParent() == nullptr) return false;
  auto* container = new QWidget;
  Add(id, container, r);
  // -1 marks an entry that no tabbed panel owns, so AddTab never pops it.
  open_.push_back({container, -1});
  return true;
}

bool QtControls::CreateTabbedPanel(int64_t id, const Rect& r) {
  if (OpenParent() == nullptr) return false;
  auto* panel = new QTabWidget;
  panel->setUsesScrollButtons(false);
  Add(id, panel, r);
  // The panel's own entry is tagged with its id, so the first AddTab pops it and its pages stand
  // as siblings under the panel.
  open_.push_back({panel, id});
  return true;
}

bool QtControls::AddTab(int64_t panelId, const std::string& text) {
  auto* panel = qobject_cast<QTabWidget*>(Widget(panelId));
  if (panel == nullptr) return false;
  while (!open_.empty() && open_.back().TabbedPanel == panelId) open_.pop_back();
  auto* page = new QWidget;
  panel->addTab(page, ToQString(text));
  open_.push_back({page, panelId});
  return true;
}

bool QtControls::CreateFrame(int64_t id, const Rect& r, const std::string& text) {
  QWidget* parent = OpenParent();
  if (parent == nullptr) return false;
  auto* frame = new QGroupBox(ToQString(text));
  // The title sits on the top border, clear of the controls placed 15 pixels below the top.
  frame->setStyleSheet(
      "QGroupBox { border: 1px solid palette(mid); border-radius: 3px; margin-top: 7px; }"
      "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 6px; padding: 0 2px; }");
  Add(id, frame, r);
  // Drawn under the controls that follow, which stay in the parent's coordinates.
  open_.push_back({parent, -1});
  return true;
}

// Controls placed until CloseContainer go into the inner widget, in its coordinates; the area
// scrolls when the inner size exceeds r.
bool QtControls::CreateScrollArea(int64_t id, const Rect& r, int64_t innerW, int64_t innerH) {
  if (OpenParent() == nullptr) return false;
  auto* area = new QScrollArea;
  auto* inner = new QWidget;
  inner->resize(std::max(0, ToInt(innerW)), std::max(0, ToInt(innerH)));
  area->setWidget(inner);
  area->verticalScrollBar()->setSingleStep(ScrollStep);
  area->horizontalScrollBar()->setSingleStep(ScrollStep);
  Add(id, area, r);
  open_.push_back({inner, -1});
  return true;
}

// Ids that are not scroll areas are ignored.
void QtControls::SetInnerSize(int64_t scrollAreaId, int64_t innerW, int64_t innerH) {
  auto* area = qobject_cast<QScrollArea*>(Widget(scrollAreaId));
  if (area == nullptr || area->widget() == nullptr) return;
  area->widget()->resize(std::max(0, ToInt(innerW)), std::max(0, ToInt(innerH)));
}

void QtControls::CloseContainer() {
  if (!open_.empty()) open_.pop_back();
}

// A label gets no entry in controls_, so it has no id. It goes away only with its parent widget.
bool QtControls::CreateLabel(const Rect& r, const std::string& text) {
  QWidget* parent = OpenParent();
  if (parent == nullptr) return false;
  auto* label = new QLabel(ToQString(text), parent);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  FitText(*label, label->text(), r.W - 1);
  label->setGeometry(ToQRect(r));
  label->show();
  return true;
}

bool QtControls::CreateControl(int64_t id, ControlKind kind, const Rect& r, const std::string& text, int64_t min,
                               int64_t max, const ImageHandle& image) {
  if (OpenParent() == nullptr) return false;
  QWidget* control = MakeControl(id, kind, text, min, max, image);
  if (control == nullptr) return false;
  // Only push buttons have their caption fitted: a 60-pixel button leaves 54 pixels for the text.
  if (kind == ControlKind::Button) FitText(*control, ToQString(text), r.W - ButtonTextMargin);
  return Add(id, control, r);
}

// min and max mean different things by kind: the range of a spin box, digits only for a String
// when min is 1, and a checkable button when min is 1. Except for the spin box's valueChanged,
// each signal used here fires only on user action. SetState blocks signals so a set value does not
// report back.
QWidget* QtControls::MakeControl(int64_t id, ControlKind kind, const std::string& text, int64_t min, int64_t max,
                                 const ImageHandle& image) {
  switch (kind) {
    case ControlKind::Spin: {
      auto* spin = new QSpinBox;
      spin->setRange(ToInt(min), ToInt(max));
      spin->setAlignment(Qt::AlignRight);
      QObject::connect(spin, &QSpinBox::valueChanged, [this, id] { Changed(id); });
      return spin;
    }
    case ControlKind::String: {
      auto* field = new QLineEdit(ToQString(text));
      if (min == 1) field->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), field));
      QObject::connect(field, &QLineEdit::textEdited, [this, id] { Changed(id); });
      return field;
    }
    case ControlKind::Button: {
      auto* button = new QPushButton(ToQString(text));
      button->setCheckable(min == 1);
      QObject::connect(button, &QPushButton::clicked, [this, id] { Changed(id); });
      return button;
    }
    case ControlKind::CheckBox: {
      auto* box = new QCheckBox(ToQString(text));
      QObject::connect(box, &QCheckBox::clicked, [this, id] { Changed(id); });
      return box;
    }
    case ControlKind::Combo: {
      auto* combo = new QComboBox;
      combo->setEditable(false);
      QObject::connect(combo, &QComboBox::activated, [this, id] { Changed(id); });
      return combo;
    }
    case ControlKind::ListBox: {
      return new NameList([this, id] { Changed(id); });
    }
    case ControlKind::ImageButton: {
      auto* button = new QToolButton;
      button->setCheckable(min == 1);
      const QPixmap picture = PixmapOf(image);
      if (!picture.isNull()) {
        button->setIcon(picture);
        button->setIconSize(picture.size());
      }
      QObject::connect(button, &QToolButton::clicked, [this, id] { Changed(id); });
      return button;
    }
  }
  // Reached only for a kind outside the cases above; CreateControl then fails.
  return nullptr;
}

bool QtControls::CreateCanvas(int64_t id, const Rect& r) {
  if (OpenParent() == nullptr) return false;
  // Made without a parent because Add sets it to the open container.
  return Add(id, new CanvasWidget(id, router_, nullptr), r);
}

bool QtControls::CreateListCanvas(int64_t id, const Rect& r) {
  if (OpenParent() == nullptr) return false;
  return Add(id, new CanvasWidget(id, router_, nullptr, true), r);
}

bool QtControls::Exists(int64_t id) { return Widget(id) != nullptr; }

// Entries of the widget's descendants go too, as do entries whose widget pointer already reads
// null. The open_ entries inside the widget are dropped, so no later control is placed in a widget
// about to be deleted.
void QtControls::Remove(int64_t id) {
  QWidget* widget = Widget(id);
  if (widget == nullptr) return;
  std::erase_if(controls_, [widget](const auto& entry) {
    const QWidget* other = entry.second.Widget.data();
    return other == nullptr || other == widget || widget->isAncestorOf(other);
  });
  std::erase_if(open_, [widget](const OpenContainer& open) {
    return open.Parent == nullptr || open.Parent == widget || widget->isAncestorOf(open.Parent);
  });
  widget->hide();
  // The widget may be the one whose signal is being handled right now.
  widget->deleteLater();
}

void QtControls::SetTooltip(int64_t id, const std::string& text) {
  if (QWidget* widget = Widget(id)) widget->setToolTip(ToQString(text));
}

// A combo with nothing current gives -1, as does a list with no selection; unknown ids give 0.
int64_t QtControls::State(int64_t id) {
  QWidget* widget = Widget(id);
  if (auto* spin = qobject_cast<QSpinBox*>(widget)) return spin->value();
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->isChecked() ? 1 : 0;
  if (auto* combo = qobject_cast<QComboBox*>(widget)) return combo->currentIndex();
  if (auto* list = dynamic_cast<NameList*>(widget)) return list->LowestSelected();
  return 0;
}

void QtControls::SetState(int64_t id, int64_t state) {
  QWidget* widget = Widget(id);
  if (widget == nullptr) return;
  // This blocks only the widget's own signals. A NameList's selection model is another object,
  // which is why NameList keeps its own quiet flag.
  const QSignalBlocker blocker(widget);
  if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
    SetSpinValue(*spin, ToInt(state));
  } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    button->setChecked(state != 0);
  } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    combo->setCurrentIndex(ToInt(state));
  } else if (auto* list = dynamic_cast<NameList*>(widget)) {
    list->SelectOnly(ToInt(state));
  }
}

std::string QtControls::Text(int64_t id) {
  QWidget* widget = Widget(id);
  if (auto* field = qobject_cast<QLineEdit*>(widget)) return field->text().toStdString();
  // The spin box's shown text, with any prefix and suffix.
  if (auto* spin = qobject_cast<QSpinBox*>(widget)) return spin->text().toStdString();
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text().toStdString();
  if (auto* combo = qobject_cast<QComboBox*>(widget)) return combo->currentText().toStdString();
  if (auto* list = dynamic_cast<NameList*>(widget)) return list->CurrentName().toStdString();
  if (auto* frame = qobject_cast<QGroupBox*>(widget)) return frame->title().toStdString();
  return {};
}

void QtControls::SetText(int64_t id, const std::string& text) {
  QWidget* widget = Widget(id);
  if (widget == nullptr) return;
  const QSignalBlocker blocker(widget);
  if (auto* field = qobject_cast<QLineEdit*>(widget)) {
    // Setting a field lays its text out and repaints it even when the text is the same.
    const QString shown = ToQString(text);
    if (field->text() != shown) field->setText(shown);
  } else if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
    // Text that is not a number reads as 0.
    SetSpinValue(*spin, ToQString(text).toInt());
  } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    button->setText(ToQString(text));
  } else if (auto* frame = qobject_cast<QGroupBox*>(widget)) {
    frame->setTitle(ToQString(text));
  }
}

void QtControls::ClearItems(int64_t id) {
  QWidget* widget = Widget(id);
  const QSignalBlocker blocker(widget);
  if (auto* combo = qobject_cast<QComboBox*>(widget)) combo->clear();
  // Clearing through SetNames leaves no row selected.
  if (auto* list = dynamic_cast<NameList*>(widget)) list->SetNames({});
}

void QtControls::AddItem(int64_t id, const std::string& text) {
  QWidget* widget = Widget(id);
  const QSignalBlocker blocker(widget);
  if (auto* combo = qobject_cast<QComboBox*>(widget)) combo->addItem(ToQString(text));
  if (auto* list = dynamic_cast<NameList*>(widget)) list->AddName(text);
}

// The combo is refilled whole. A list goes through SetNames, which keeps its rows when only a few
// names at the end changed.
void QtControls::SetItems(int64_t id, const std::vector<std::string>& items) {
  QWidget* widget = Widget(id);
  const QSignalBlocker blocker(widget);
  if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(items.size()));
    for (const std::string& item : items) texts.append(ToQString(item));
    combo->clear();
    combo->addItems(texts);
  }
  if (auto* list = dynamic_cast<NameList*>(widget)) list->SetNames(items);
}

// Only lists take a partial replacement; other kinds ignore it.
void QtControls::ReplaceItems(int64_t id, int64_t first, int64_t count, const std::vector<std::string>& items) {
  QWidget* widget = Widget(id);
  const QSignalBlocker blocker(widget);
  if (auto* list = dynamic_cast<NameList*>(widget)) list->ReplaceNames(first, count, items);
}

int64_t QtControls::ItemCount(int64_t id) {
  QWidget* widget = Widget(id);
  if (auto* combo = qobject_cast<QComboBox*>(widget)) return combo->count();
  if (auto* list = dynamic_cast<NameList*>(widget)) return list->Count();
  return 0;
}

std::vector<int64_t> QtControls::SelectedItems(int64_t id) {
  auto* list = dynamic_cast<NameList*>(Widget(id));
  return list != nullptr ? list->SelectedRows() : std::vector<int64_t>{};
}

void QtControls::SelectItem(int64_t id, int64_t index, bool selected) {
  if (auto* list = dynamic_cast<NameList*>(Widget(id))) list->Select(ToInt(index), selected);
}

void QtControls::MarkItems(int64_t id, const std::vector<int64_t>& items, int64_t shown) {
  if (auto* list = dynamic_cast<NameList*>(Widget(id))) list->Mark(items, shown);
}

void QtControls::Enable(int64_t id, bool enabled) {
  if (QWidget* widget = Widget(id)) widget->setEnabled(enabled);
}

void QtControls::Hide(int64_t id, bool hidden) {
  if (QWidget* widget = Widget(id)) widget->setVisible(!hidden);
}

// Gives the Rect as last given, not the clamped one. An unknown or deleted control gives an empty
// Rect.
Rect QtControls::Geometry(int64_t id) {
  const auto found = controls_.find(id);
  return found != controls_.end() && found->second.Widget != nullptr ? found->second.Geometry : Rect{};
}

void QtControls::SetGeometry(int64_t id, const Rect& r) {
  const auto found = controls_.find(id);
  if (found == controls_.end() || found->second.Widget == nullptr) return;
  found->second.Widget->setGeometry(ToQRect(r));
  found->second.Geometry = r;
}

void QtControls::SetFocus(int64_t id) {
  if (QWidget* widget = Widget(id)) widget->setFocus(Qt::OtherFocusReason);
}

void QtControls::ShowImage(int64_t canvasId, const ImageHandle& image, bool opaque) {
  if (auto* canvas = dynamic_cast<CanvasWidget*>(Widget(canvasId))) canvas->Show(image, opaque);
}

// Null both for an id never added and for an entry whose widget pointer reads null.
QWidget* QtControls::Widget(int64_t id) const {
  const auto found = controls_.find(id);
  return found == controls_.end() ? nullptr : found->second.Widget.data();
}

// The router queues this when another event is still being handled, so a change from inside a
// modal dialog arrives after that event ends.
void QtControls::Changed(int64_t id) { router_.Deliver(ControlEvent(id, ControlEventType::Changed)); }

}  // namespace drawlet::platform
