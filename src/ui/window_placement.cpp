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

// Keeps the frame the window manager last gave the window (the distance
// from the outer to the inner corner), which the widget itself may not
// know again until the window is on screen.
class WindowPlacement::FrameKeeper : public QObject {
 public:
  explicit FrameKeeper(QWidget& window) : QObject(&window), window_(window) {
    window.installEventFilter(this);
  }

  QPoint margins() const { return margins_; }

  void look() {
    const QWindow* handle = window_.windowHandle();
    if (handle != nullptr && handle->isExposed()) {
      const QPoint margins = handle->geometry().topLeft() - handle->frameGeometry().topLeft();
      if (!margins.isNull()) {
        margins_ = margins;
      }
    }
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && (event->type() == QEvent::Move || event->type() == QEvent::Hide ||
                                event->type() == QEvent::Close)) {
      look();
    }
    return false;
  }

 private:
  QWidget& window_;
  QPoint margins_;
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
  if (keeper_ == nullptr) {
    keeper_ = new FrameKeeper(window);
  }
  FrameKeeper* const keeper = keeper_.data();
  if (!window.testAttribute(Qt::WA_WState_Created)) {
    // Before the native window exists Qt takes the position as the outer
    // corner and asks the window manager to keep it so (X11: north-west
    // gravity).
    window.move(corner_);
    return;
  }
  // Shown before: the window manager places the inner corner where it is
  // asked to, and move() adds the frame the widget believes in, which
  // may be none while it is hidden. Ask for the inner corner the frame
  // last seen puts inside the stored outer one.
  QPoint margins;
  if (keeper != nullptr) {
    keeper->look();
    margins = keeper->margins();
  }
  if (margins.isNull()) {
    // Never on screen yet (restored in showEvent): the window manager
    // frames it as it framed the window that owns it.
    const QWidget* owner = window.parentWidget() != nullptr ? window.parentWidget()->window() : nullptr;
    const QWindow* ownerHandle = owner != nullptr ? owner->windowHandle() : nullptr;
    if (ownerHandle != nullptr && ownerHandle->isExposed()) {
      margins = ownerHandle->geometry().topLeft() - ownerHandle->frameGeometry().topLeft();
    }
  }
  const QPoint believed = window.geometry().topLeft() - window.pos();
  window.move(corner_ + margins - believed);
}

void WindowPlacement::store(const QWidget& window) {
  const QPoint now = window.windowHandle() != nullptr && window.windowHandle()->isExposed()
                         ? window.windowHandle()->frameGeometry().topLeft()
                         : window.frameGeometry().topLeft();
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
