/*
 * Provides the small painted widgets of the main window. MoonPicture hands its age and hemisphere
 * to paintMoon, and a negative age draws nothing. DayNumber and ColorPatch draw an optional inset
 * bevel through the shared drawInset helper. StatusPanel is a sunken label that keeps to one line,
 * cuts its text to its width and shows the whole text in its tool tip, or paints a small weather
 * picture instead. Each widget emits clicked on a left press, and StatusPanel does so only while
 * it is enabled, passing its key.
 */
#include "ui/calendar_widgets.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QHelpEvent>
#include <QPainterPath>
#include <algorithm>
#include <utility>

#include "ui/moon_picture.h"

namespace quillmoor::ui {

namespace {

// Classic inset bevel: shadow on the top and left, light on the bottom
// and right, `depth` pixels deep.
void drawInset(QPainter& painter, const QRect& r, int depth, const QPalette& palette) {
  // Each pass i insets the rectangle by i pixels. The extra -1 on the right and bottom is there
  // because a QRect's right() and bottom() are its last pixels: for a 20×10 rect at depth 2, pass
  // 0 draws on x 0..19 and pass 1 on x 1..18.
  const QColor shadow = palette.color(QPalette::Dark);
  const QColor light = palette.color(QPalette::Light);
  for (int i = 0; i < depth; ++i) {
    const QRect e = r.adjusted(i, i, -i - 1, -i - 1);
    painter.setPen(shadow);
    painter.drawLine(e.topLeft(), e.topRight());
    painter.drawLine(e.topLeft(), e.bottomLeft());
    painter.setPen(light);
    painter.drawLine(e.bottomLeft(), e.bottomRight());
    painter.drawLine(e.topRight(), e.bottomRight());
  }
}

}  // namespace

MoonPicture::MoonPicture(QWidget* parent) : QWidget(parent) {}

void MoonPicture::setMoon(double ageDays, bool southern) {
  // Negative ages become 0, so only setBlank can make the picture blank.
  age_ = ageDays < 0.0 ? 0.0 : ageDays;
  southern_ = southern;
  update();
}

void MoonPicture::setBlank() {
  age_ = -1.0;
  update();
}

void MoonPicture::paintEvent(QPaintEvent* /*event*/) {
  // A blank picture leaves the widget unpainted.
  if (isBlank()) {
    return;
  }
  QPainter painter(this);
  paintMoon(painter, QRectF(rect()), age_, southern_);
}

void MoonPicture::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    Q_EMIT clicked();
  }
}

DayNumber::DayNumber(QWidget* parent) : QLabel(parent) {
  setAlignment(Qt::AlignCenter);
  // The filled background lets a palette colour show behind the number.
  setAutoFillBackground(true);
}

void DayNumber::setBevel(Bevel bevel) {
  bevel_ = bevel;
  update();
}

void DayNumber::setEmphasised(bool on) {
  emphasised_ = on;
  // Bold only. The font change makes the label re-measure and repaint itself.
  QFont f = font();
  f.setBold(on);
  setFont(f);
}

void DayNumber::paintEvent(QPaintEvent* event) {
  // The label draws its text first, and the bevel goes on top: 2 pixels deep for the selected day,
  // 1 for today.
  QLabel::paintEvent(event);
  if (bevel_ == Bevel::Flat) {
    return;
  }
  QPainter painter(this);
  drawInset(painter, rect(), bevel_ == Bevel::Selected ? 2 : 1, palette());
}

void DayNumber::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    Q_EMIT clicked();
  }
}

ColorPatch::ColorPatch(QWidget* parent) : QWidget(parent) {}

void ColorPatch::setColor(const QColor& color) {
  color_ = color;
  update();
}

void ColorPatch::setFramed(bool on) {
  framed_ = on;
  update();
}

void ColorPatch::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), color_);
  if (framed_) {
    // The frame is drawn over the patch's own edge pixels.
    drawInset(painter, rect(), 1, palette());
  }
}

void ColorPatch::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    Q_EMIT clicked();
  }
}

StatusPanel::StatusPanel(QString key, QWidget* parent) : QLabel(parent), key_(std::move(key)) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setAlignment(Qt::AlignCenter);
  // Plain text, so markup-like characters in a value are shown as typed.
  setTextFormat(Qt::PlainText);
}

void StatusPanel::setWeatherPicture(bool on) {
  weatherPicture_ = on;
  update();
}

namespace {

// Nobody reads past this many characters in a status panel; drawing and
// measuring a hand-edited megabyte on every repaint would only cost time.
constexpr qsizetype kLongestShownText = 512;

// The text is cut to 512 characters first. Then every control character (newline and tab included)
// and each Unicode line or paragraph separator becomes a space, so "a\nb" draws as "a b".
QString oneLine(const QString& text) {
  QString line = text.left(kLongestShownText);
  for (QChar& c : line) {
    if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
      c = QLatin1Char(' ');
    }
  }
  return line;
}

}  // namespace

QString StatusPanel::shownText() const {
  // The cut is measured against the space inside the frame, and the tail is replaced by an
  // ellipsis.
  return fontMetrics().elidedText(oneLine(text()), Qt::ElideRight, contentsRect().width());
}

QSize StatusPanel::sizeHint() const {
  // Two frame widths, plus 4 pixels across and 2 down.
  const QSize frame(frameWidth() * 2 + 4, frameWidth() * 2 + 2);
  // The text width counts only up to 200 pixels, so a long text asks for no more. The height is
  // always one line.
  const int width = std::min(fontMetrics().horizontalAdvance(oneLine(text())), 200);
  return QSize(width, fontMetrics().height()) + frame;
}

QSize StatusPanel::minimumSizeHint() const {
  // The minimum is the frame with no text, one line high.
  return QSize(frameWidth() * 2 + 4, fontMetrics().height() + frameWidth() * 2 + 2);
}

bool StatusPanel::event(QEvent* event) {
  // The tip is taken over only when the drawn text differs from the real one, whether cut or with
  // control characters replaced. The whole text is capped at 2048 characters, and any tip of the
  // panel's own comes after it.
  if (event->type() == QEvent::ToolTip && shownText() != text()) {
    const auto* help = static_cast<QHelpEvent*>(event);
    QString tip = text().left(4 * kLongestShownText);
    if (!toolTip().isEmpty()) tip += QLatin1Char('\n') + toolTip();
    QToolTip::showText(help->globalPos(), tip, this);
    // The event is consumed here, so the label shows no second tip.
    return true;
  }
  return QLabel::event(event);
}

void StatusPanel::paintEvent(QPaintEvent* event) {
  const QString shown = shownText();
  // With the weather picture on, the label also paints its normal content first, and the picture
  // is then drawn over it.
  if (weatherPicture_ || shown == text()) {
    QLabel::paintEvent(event);
  } else {
    // The frame as the label draws it, then the text cut to the panel.
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    // Drawn in WindowText from the active or disabled group to match the enabled state, keeping
    // the label's alignment.
    painter.drawText(contentsRect(), static_cast<int>(alignment()) | Qt::TextSingleLine, shown);
  }
  if (!weatherPicture_) {
    return;
  }
  // A sun half behind a cloud, drawn small enough for the status bar.
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, true);
  // The picture is a square of side s centred in the contents less 2 pixels all round. For 60×20
  // contents, r is 56×16, so s is 16 and the square starts 8 pixels left of and above the centre.
  const QRectF r = contentsRect().toRectF().adjusted(2.0, 2.0, -2.0, -2.0);
  const double s = std::min(r.width(), r.height());
  const QPointF origin(r.center().x() - s / 2.0, r.center().y() - s / 2.0);
  const QColor sun(0xf2, 0xb6, 0x1f);
  painter.setPen(Qt::NoPen);
  painter.setBrush(isEnabled() ? sun : palette().color(QPalette::Disabled, QPalette::WindowText));
  painter.drawEllipse(QRectF(origin.x() + s * 0.35, origin.y() + s * 0.05, s * 0.55, s * 0.55));
  QPainterPath cloud;
  cloud.addEllipse(QRectF(origin.x() + s * 0.05, origin.y() + s * 0.45, s * 0.45, s * 0.4));
  cloud.addEllipse(QRectF(origin.x() + s * 0.3, origin.y() + s * 0.35, s * 0.45, s * 0.5));
  cloud.addRoundedRect(QRectF(origin.x() + s * 0.1, origin.y() + s * 0.6, s * 0.8, s * 0.3),
                       s * 0.12, s * 0.12);
  painter.setBrush(QColor(0xe8, 0xec, 0xf2));
  painter.setPen(QPen(QColor(0x6b, 0x74, 0x82), 0.8));
  // Simplifying merges the two ellipses and the rounded bar into one outline, so the pen draws
  // only the cloud's outer edge and not where the shapes overlap.
  painter.drawPath(cloud.simplified());
}

void StatusPanel::mousePressEvent(QMouseEvent* event) {
  // A disabled panel reports no clicks.
  if (event->button() == Qt::LeftButton && isEnabled()) {
    Q_EMIT clicked(key_);
  }
}

}  // namespace quillmoor::ui
