#include "ui/window_placement.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cmath>

#include "settings/stored_values.h"
#include "settings/value_parse.h"

namespace quillmoor::ui {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

int toPixels(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }

QString twipsText(int pixels) { return qs(settings::formatReal(pixels * kTwipsPerPixel)); }

// The part of the title bar that must be reachable to move the window.
constexpr int kGrip = 48;

bool onSomeScreen(QPoint point) {
  for (const QScreen* screen : QGuiApplication::screens()) {
    if (screen->availableGeometry().contains(point)) {
      return true;
    }
  }
  return false;
}

}  // namespace

QPoint PlaceOnScreen(QPoint corner, QSize size, int defaultInsetPixels) {
  const int grip = std::max(1, std::min(kGrip, size.width()));
  if (onSomeScreen(corner) && onSomeScreen(corner + QPoint(grip - 1, 0))) {
    return corner;
  }
  const QScreen* primary = QGuiApplication::primaryScreen();
  if (primary == nullptr) {
    return corner;
  }
  return primary->availableGeometry().topLeft() + QPoint(defaultInsetPixels, defaultInsetPixels);
}

// Before a window is first mapped its frame is unknown, and a window
// manager may put the inner corner where the outer one was asked for, or
// push a window whose inner corner left no room for the title bar. Once
// the window is on screen with its frame, this moves the outer corner to
// where it belongs: a few tries at most, then it leaves the window to the
// user.
class WindowPlacement::FrameWatch : public QObject {
 public:
  FrameWatch(QWidget& window, QPoint corner) : QObject(&window), window_(window), corner_(corner) {
    window.installEventFilter(this);
    window.windowHandle()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const bool relevant = (watched == window_.windowHandle() && event->type() == QEvent::Expose) ||
                          (watched == &window_ && event->type() == QEvent::Move);
    if (relevant && window_.windowHandle() != nullptr && window_.windowHandle()->isExposed()) {
      check();
    }
    return false;
  }

 private:
  void check() {
    const QRect frame = window_.frameGeometry();
    const bool framed = frame != window_.geometry();
    if (frame.topLeft() == corner_ || tries_ >= kTries) {
      finish();
    } else if (framed) {
      ++tries_;
      window_.move(corner_);
    } else if (window_.pos() == corner_) {
      // Exposed without a frame so far: nothing to correct unless one comes.
      ++tries_;
    }
  }

  void finish() {
    window_.removeEventFilter(this);
    if (window_.windowHandle() != nullptr) {
      window_.windowHandle()->removeEventFilter(this);
    }
    deleteLater();
  }

  static constexpr int kTries = 3;
  QWidget& window_;
  QPoint corner_;
  int tries_ = 0;
};

WindowPlacement::WindowPlacement(settings::SettingsStore& store, const settings::keys::WindowKeys& keys)
    : store_(store), keys_(keys) {}

WindowPlacement::~WindowPlacement() = default;

void WindowPlacement::restore(QWidget& window) {
  topText_ = qs(store_.read(keys_.top));
  leftText_ = qs(store_.read(keys_.left));
  // A hand-edited place more than ten screen widths away reads as the
  // default, before any pixel arithmetic on it could overflow.
  const QScreen* primary = QGuiApplication::primaryScreen();
  const double limit = 10.0 * (primary != nullptr ? primary->geometry().width() : 1920) * kTwipsPerPixel;
  const settings::StoredRange range{-limit, limit};
  const double top = settings::ReadStoredNumber(store_, keys_.top, range);
  const double left = settings::ReadStoredNumber(store_, keys_.left, range);
  if (top != settings::leadingNumber(topText_.toStdString())) topText_ = qs(std::string(keys_.top.defaultText));
  if (left != settings::leadingNumber(leftText_.toStdString())) {
    leftText_ = qs(std::string(keys_.left.defaultText));
  }
  const QPoint stored(toPixels(left), toPixels(top));
  const int inset = toPixels(settings::leadingNumber(keys_.top.defaultText));
  corner_ = PlaceOnScreen(stored, window.frameGeometry().size(), inset);
  if (corner_ != stored) {
    topText_ = twipsText(corner_.y());
    leftText_ = twipsText(corner_.x());
  }
  restored_ = true;
  // QWidget::move() places the outer corner of a window (before the
  // native window exists, and once its frame is known).
  window.move(corner_);
  if (window.windowHandle() == nullptr) {
    // The watch needs the native window; showing would create it anyway.
    window.winId();
  }
  if (!window.windowHandle()->isExposed()) {
    delete watch_.data();
    watch_ = new FrameWatch(window, corner_);
  }
}

void WindowPlacement::store(const QWidget& window) {
  const QPoint now = window.frameGeometry().topLeft();
  if (restored_ && now == corner_) {
    store_.save(keys_.top, topText_.toStdString());
    store_.save(keys_.left, leftText_.toStdString());
    return;
  }
  store_.save(keys_.top, settings::formatReal(now.y() * kTwipsPerPixel));
  store_.save(keys_.left, settings::formatReal(now.x() * kTwipsPerPixel));
}

bool RouteTitleBarClose(QWidget& window, QCloseEvent* event, std::function<void()> handler) {
  // Only the window system's close is spontaneous: a close() from the
  // program (the handler itself, the owner at shutdown) goes on as asked.
  if (!event->spontaneous() || !window.isVisible()) {
    return false;
  }
  event->ignore();
  // Qt ignores a close() made while this close is being delivered, so the
  // handler runs just after it.
  QTimer::singleShot(0, &window, std::move(handler));
  return true;
}

}  // namespace quillmoor::ui
