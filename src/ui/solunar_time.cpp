#include "ui/solunar_time.h"

#include <QCloseEvent>
#include <QEvent>
#include <QHideEvent>
#include <QShowEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <cmath>

#include "settings/catalogue.h"
#include "settings/value_parse.h"
#include "ui/vantor.h"

namespace quillmoor::ui {

namespace keys = settings::keys;

namespace {

// Wide enough that a window manager's title bar, with its icon and
// buttons, still shows the whole caption.
constexpr int kWidth = 224;
constexpr int kHeight = 62;
// The spinners rest in the middle of a three-value range, so every arrow
// click is a change we can read as one step and undo.
constexpr int kRest = 1;

const QString kStyle = QStringLiteral(
    "QWidget#SolunarTime { background: #C0C0FF; }"
    "QLabel { color: #202040; font-size: 11px; }"
    "QLabel#Hrs, QLabel#Mins { background: black; color: #C0C0FF; font-size: 17px;"
    " font-weight: bold; border: 1px solid #404040; }");

}  // namespace

SolunarTime::SolunarTime(settings::SettingsStore& store, const Platform& platform, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      store_(store),
      platform_(platform),
      placement_(store, keys::kSolunarTimePosition) {
  setObjectName(QStringLiteral("SolunarTime"));
  setWindowTitle(QStringLiteral("Solunar Time"));
  setAttribute(Qt::WA_StyledBackground, true);
  setStyleSheet(kStyle);
  setFixedSize(kWidth, kHeight);
  setMouseTracking(true);

  auto* hrLabel = new QLabel(QStringLiteral("Hr"), this);
  hrLabel->setGeometry(8, 6, 30, 14);
  auto* minLabel = new QLabel(QStringLiteral("Min"), this);
  minLabel->setGeometry(66, 6, 30, 14);

  hrs_ = new QLabel(this);
  hrs_->setObjectName(QStringLiteral("Hrs"));
  hrs_->setAlignment(Qt::AlignCenter);
  hrs_->setGeometry(8, 22, 34, 30);
  mins_ = new QLabel(this);
  mins_->setObjectName(QStringLiteral("Mins"));
  mins_->setAlignment(Qt::AlignCenter);
  mins_->setGeometry(66, 22, 34, 30);

  const auto makeSpinner = [this](const QString& name, int x, bool hoursBar) {
    auto* bar = new QScrollBar(Qt::Vertical, this);
    bar->setObjectName(name);
    bar->setRange(kRest - 1, kRest + 1);
    bar->setSingleStep(1);
    bar->setPageStep(1);
    bar->setValue(kRest);
    bar->setGeometry(x, 18, 16, 38);
    connect(bar, &QScrollBar::valueChanged, this,
            [this, bar, hoursBar] { scrolled(bar, hoursBar); });
    return bar;
  };
  hrsScroll_ = makeSpinner(QStringLiteral("HrsScroll"), 44, true);
  minsScroll_ = makeSpinner(QStringLiteral("MinsScroll"), 102, false);

  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setObjectName(QStringLiteral("OKCommand"));
  ok_->setGeometry(kWidth - 50, 20, 42, 26);
  connect(ok_, &QPushButton::clicked, this, &SolunarTime::OKCommand_Click);

  installEventFilter(this);
  for (QWidget* child : findChildren<QWidget*>()) {
    child->installEventFilter(this);
  }
}

void SolunarTime::scrolled(QScrollBar* bar, bool hoursBar) {
  const int value = bar->value();
  if (value == kRest) {
    return;
  }
  {
    const QSignalBlocker block(bar);
    bar->setValue(kRest);
  }
  // A vertical bar grows downwards; its upper arrow is the step up.
  const int delta = value < kRest ? 1 : -1;
  if (hoursBar) {
    stepHours(delta);
  } else {
    stepMinutes(delta);
  }
}

void SolunarTime::stepHours(int delta) {
  hours_ += delta;
  if (hours_ > 24) {
    hours_ = 0;
  } else if (hours_ < 0) {
    hours_ = 24;
  }
  if (hours_ == 24) {
    minutes_ = 0;
  }
  showValues();
  Q_EMIT timeChanged();
  ok_->setFocus();
}

void SolunarTime::stepMinutes(int delta) {
  if (hours_ == 24) {
    return;
  }
  minutes_ += delta;
  if (minutes_ > 59) {
    minutes_ = 0;
  } else if (minutes_ < 0) {
    minutes_ = 59;
  }
  showValues();
  Q_EMIT timeChanged();
  ok_->setFocus();
}

void SolunarTime::showValues() {
  hrs_->setText(QStringLiteral("%1").arg(hours_, 2, 10, QLatin1Char('0')));
  mins_->setText(QStringLiteral("%1").arg(minutes_, 2, 10, QLatin1Char('0')));
}

void SolunarTime::setVisible(bool visible) {
  // Opening: the stored place, taken before the box appears.
  if (visible && !open_) {
    placement_.restore(*this);
  }
  QWidget::setVisible(visible);
}

void SolunarTime::showEvent(QShowEvent* event) {
  if (!open_) {
    // Opening: the stored place, an empty hint line, and the clock's hour
    // and minute as the starting point. Later repaints keep the user's
    // choice.
    open_ = true;
    const QTime now = platform_.clock.now().time();
    hours_ = now.hour();
    minutes_ = now.minute();
    showValues();
    Q_EMIT hintCleared();
  }
  QWidget::showEvent(event);
}

void SolunarTime::hideEvent(QHideEvent* event) {
  if (!event->spontaneous()) {
    open_ = false;
  }
  QWidget::hideEvent(event);
}

bool SolunarTime::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Enter) {
    Q_EMIT hintCleared();
  }
  return QWidget::eventFilter(watched, event);
}

void SolunarTime::closeEvent(QCloseEvent* event) {
  // OK is the box's only button: the title bar's close does what it does.
  if (RouteTitleBarClose(*this, event, [this] { OKCommand_Click(); })) {
    return;
  }
  QWidget::closeEvent(event);
}

void SolunarTime::OKCommand_Click() {
  placement_.store(*this);
  close();
  Q_EMIT finished();
}

}  // namespace quillmoor::ui
