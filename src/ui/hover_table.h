// The hover texts of a window's controls: moving the pointer over a listed
// control hands its entry (kind, status text, hint) to the window, and the
// move stops there instead of reaching the frame or background behind it,
// which would clear what the control just showed.
#pragma once

#include <QEvent>
#include <QMouseEvent>
#include <QString>
#include <QWidget>
#include <optional>
#include <utility>
#include <vector>

namespace quillmoor::ui {

template <typename Kind>
class HoverTable {
 public:
  struct Entry {
    QWidget* widget;
    Kind kind;
    QString status;
    QString hint;
  };

  // `filter` is the window whose event filter calls handle().
  explicit HoverTable(QObject* filter) : filter_(filter) {}

  void add(QWidget* widget, Kind kind, QString status, QString hint) {
    widget->setMouseTracking(true);
    widget->installEventFilter(filter_);
    entries_.push_back({widget, kind, std::move(status), std::move(hint)});
  }

  // For the pointer entering or moving over a listed control: calls
  // over(entry) and tells whether the event filter stops the event.
  // Nothing for other events and other objects.
  template <typename Over>
  std::optional<bool> handle(const QObject* watched, QEvent* event, Over&& over) const {
    const QEvent::Type type = event->type();
    if (type != QEvent::Enter && type != QEvent::MouseMove) {
      return std::nullopt;
    }
    for (const Entry& entry : entries_) {
      if (entry.widget == watched) {
        over(entry);
        // A drag goes on to the control's own handling.
        return type == QEvent::MouseMove && !static_cast<QMouseEvent*>(event)->buttons();
      }
    }
    return std::nullopt;
  }

 private:
  QObject* filter_;
  std::vector<Entry> entries_;
};

}  // namespace quillmoor::ui
