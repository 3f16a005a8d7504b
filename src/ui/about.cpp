/*
 * Builds the frameless About dialog: a raised box holding a moon logo, the product name, edition,
 * version and two credit blocks beside it, with an OK button under them. A mouse press anywhere,
 * any key, or OK accepts the dialog. Each show first centres the dialog on its parent's screen.
 * The version text comes from QUILLMOOR_VERSION, which the build may define.
 */
#include "ui/about.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "ui/moon_picture.h"

#ifndef QUILLMOOR_VERSION
// Used only when the build defines no version.
#define QUILLMOOR_VERSION "0.0.0"
#endif

namespace quillmoor::ui {

About::About(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("About"));
  // A transient, frameless dialog: window managers keep it out of the task bar.
  setAttribute(Qt::WA_DeleteOnClose, false);

  auto* frame = new QFrame(this);
  frame->setFrameStyle(QFrame::Box | QFrame::Raised);
  frame->setLineWidth(1);

  auto* logo = new QLabel(frame);
  logo->setObjectName(QStringLiteral("Logo"));
  // A 72-pixel moon at an age 2.5 days past kAgeQuarterA, drawn northern-style and at the screen's
  // device pixel ratio so it stays sharp on high-density screens.
  logo->setPixmap(moonPixmap(72, kAgeQuarterA + 2.5, false, devicePixelRatioF()));

  auto* product = new QLabel(QStringLiteral("Quillmoor"), frame);
  product->setObjectName(QStringLiteral("ProductName"));
  QFont big = product->font();
  // 2.4 times the label's inherited point size, in bold.
  big.setPointSizeF(big.pointSizeF() * 2.4);
  big.setBold(true);
  product->setFont(big);

  auto* edition = new QLabel(QStringLiteral("Fishing calendar for the Linux desktop"), frame);
  edition->setObjectName(QStringLiteral("Edition"));
  auto* version =
      new QLabel(QStringLiteral("Version %1").arg(QStringLiteral(QUILLMOOR_VERSION)), frame);
  version->setObjectName(QStringLiteral("Version"));
  auto* credit = new QLabel(
      QStringLiteral("Tide predictions use @neaps/tide-predictor and the station data of\n"
                     "@neaps/tide-database (MIT), from NOAA (public domain), TICON-4\n"
                     "(Hart-Davis, Dettmering, Seitz 2025, SEANOE, doi:10.17882/109129,\n"
                     "CC BY 4.0) and Kartverket (CC BY 4.0), with place names from GeoNames\n"
                     "(CC BY 4.0); stations licensed CC BY-NC are left out. Not for navigation."),
      frame);
  credit->setObjectName(QStringLiteral("Credits"));
  QFont small = credit->font();
  small.setPointSizeF(small.pointSizeF() * 0.85);
  credit->setFont(small);

  ok_ = new QPushButton(QStringLiteral("OK"), frame);
  ok_->setObjectName(QStringLiteral("OKCommand"));
  ok_->setDefault(true);
  // OK accepts, as a click or any key does.
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

  auto* texts = new QVBoxLayout;
  texts->addWidget(product);
  texts->addWidget(edition);
  texts->addWidget(version);
  texts->addSpacing(8);
  texts->addWidget(credit);
  // The place list's sources (tools/locations generates it).
  auto* placeCredit = new QLabel(
      QStringLiteral("Places: GeoNames (geonames.org), CC BY 4.0; coastlines: Natural Earth,\n"
                     "public domain; country names: iso-codes, LGPL 2.1 or later; zone\n"
                     "offsets: the tz database (public domain) as Debian ships it."),
      frame);
  placeCredit->setObjectName(QStringLiteral("PlaceCredits"));
  placeCredit->setFont(small);
  texts->addWidget(placeCredit);
  auto* top = new QHBoxLayout;
  // The logo keeps to the top rather than centring on the tall text column.
  top->addWidget(logo, 0, Qt::AlignTop);
  top->addSpacing(12);
  top->addLayout(texts);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok_);
  // The inner margins belong to the frame; the outer layout has none, so the frame's box line is
  // the window's edge.
  auto* inner = new QVBoxLayout(frame);
  inner->setContentsMargins(18, 18, 18, 12);
  inner->addLayout(top);
  inner->addSpacing(10);
  inner->addLayout(buttons);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(frame);
}

void About::centreOnScreen() {
  // The size must be final before the centre is worked out, or the dialog is centred by a stale
  // size.
  adjustSize();
  // The parent's screen first, then the primary screen; with neither, the dialog stays where it
  // is.
  QScreen* screen = parentWidget() != nullptr ? parentWidget()->screen() : nullptr;
  if (screen == nullptr) {
    screen = QGuiApplication::primaryScreen();
  }
  if (screen == nullptr) {
    return;
  }
  QRect r = frameGeometry();
  // The available geometry leaves out panels and docks, so the dialog centres in the usable area.
  r.moveCenter(screen->availableGeometry().center());
  move(r.topLeft());
}

// Any button, anywhere on the dialog, closes it as accepted.
void About::mousePressEvent(QMouseEvent* /*event*/) { accept(); }

// Every key accepts, Escape included, so QDialog's own Escape-to-reject never runs here.
void About::keyPressEvent(QKeyEvent* /*event*/) { accept(); }

void About::showEvent(QShowEvent* event) {
  // Centred before the base show, so the window appears already in place.
  centreOnScreen();
  QDialog::showEvent(event);
}

}  // namespace quillmoor::ui
