// Where a window opens and how it closes, the same for every window.
//
// Position. Each window keeps its top and left under "Window Positions" as
// twips (15 per logical pixel) of its OUTER top-left corner, frame and
// title bar included. It is read and written the same way, so a window the
// user did not move writes back exactly the texts it read, with or without
// a window manager's decorations. A stored place that would put the title
// bar above a screen, or the corner off every screen, opens on the primary
// screen instead, at the default distance from its corner.
//
// A new window uses it like this:
//
//   class Zone : public QWidget {
//     WindowPlacement placement_{store, settings::keys::kZonePosition};
//   };
//   // Restore BEFORE the window is shown (X11 window managers put the
//   // inner corner at the place when a shown window is moved or resized
//   // before it appears), and set the window's size before it too:
//   void Zone::setVisible(bool visible) {
//     if (visible && !isVisible()) placement_.restore(*this);
//     QWidget::setVisible(visible);
//   }
//   // where the window stores its position (OK, Close, ...):
//   placement_.store(*this);
//
// A window shown again after it was hidden is placed with the frame the
// window manager gave it the time before. A window restored in its
// showEvent (already created, not yet on screen) is placed with the frame
// of the window that owns it, the best guess there is at that point.
//
// Closing from the title bar. The window manager's close button (and
// Alt+F4) must do what the window's own button does: Cancel in an editor,
// OK where OK is the only button, Close, Exit. Route it in closeEvent:
//
//   void Zone::closeEvent(QCloseEvent* event) {
//     if (RouteTitleBarClose(*this, event, [this] { CancelCommand_Click(); })) return;
//     QWidget::closeEvent(event);
//   }
//
// and let the button handler close the window with close() as before; the
// owner's close() at shutdown also closes it plainly. Tests reach the
// title-bar path by sending a QCloseEvent to window.windowHandle().
#pragma once

#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>
#include <functional>

#include "settings/catalogue.h"
#include "settings/settings_store.h"

class QCloseEvent;
class QWidget;

namespace quillmoor::ui {

// Twips (1/1440 inch) at 96 logical dots per inch.
inline constexpr int kTwipsPerPixel = 15;

class WindowPlacement {
 public:
  WindowPlacement(settings::SettingsStore& store, const settings::keys::WindowKeys& keys);
  ~WindowPlacement();
  WindowPlacement(const WindowPlacement&) = delete;
  WindowPlacement& operator=(const WindowPlacement&) = delete;

  // Reads the stored place and moves the window's outer corner there.
  // Call it just before the window is shown (see above).
  void restore(QWidget& window);
  // Writes the window's outer corner; unmoved, the texts restore() read.
  void store(const QWidget& window);

 private:
  class FrameKeeper;

  settings::SettingsStore& store_;
  settings::keys::WindowKeys keys_;
  QString topText_;
  QString leftText_;
  QPoint corner_;
  bool restored_ = false;
  QPointer<FrameKeeper> keeper_;
};

// The outer corner of a stored place, moved onto the primary screen when
// the title bar would lie above a screen or the corner off every screen.
// `size` is the outer size of the window. Shared by restore() and tests.
QPoint PlaceOnScreen(QPoint corner, QSize size, int defaultInsetPixels);

// In closeEvent: when the close comes from the window system (title bar,
// Alt+F4) and the window is shown, ignores it, runs `handler` just after
// (the handler closes the window with close()) and returns true;
// otherwise returns false and the close goes on.
bool RouteTitleBarClose(QWidget& window, QCloseEvent* event, std::function<void()> handler);

}  // namespace quillmoor::ui
