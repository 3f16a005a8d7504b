// What the Solunar Information and Solunar Effect windows share: their size
// of 4500 x 5280 twips and the one-panel status bar along their foot.
#pragma once

#include <QLabel>
#include <QStatusBar>
#include <QWidget>

#include "ui/window_placement.h"

namespace quillmoor::ui {

inline constexpr int kInfoWindowWidth = 4500 / kTwipsPerPixel;
inline constexpr int kInfoWindowHeight = 5280 / kTwipsPerPixel;
inline constexpr int kInfoStatusHeight = 20;

// Adds the status bar; `panel` becomes its one panel ("StatusPanel1"),
// which shows the hover texts.
inline QStatusBar* AddInfoStatusBar(QWidget& window, QLabel*& panel) {
  auto* statusBar = new QStatusBar(&window);
  statusBar->setObjectName(QStringLiteral("StatusBar"));
  statusBar->setSizeGripEnabled(false);
  statusBar->setGeometry(0, kInfoWindowHeight - kInfoStatusHeight, kInfoWindowWidth, kInfoStatusHeight);
  statusBar->setMouseTracking(true);
  panel = new QLabel(statusBar);
  panel->setObjectName(QStringLiteral("StatusPanel1"));
  statusBar->addWidget(panel, 1);
  return statusBar;
}

}  // namespace quillmoor::ui
