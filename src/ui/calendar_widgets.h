// The small painted parts of the main window: phase pictures, day numbers
// with their bevels, rating bands, colour swatches and status panels.
#pragma once

#include <QColor>
#include <QLabel>
#include <QWidget>

namespace quillmoor::ui {

// A moon picture of the phase strip or the legend; an age below zero
// draws the window's empty picture (nothing).
class MoonPicture : public QWidget {
  Q_OBJECT
 public:
  explicit MoonPicture(QWidget* parent = nullptr);
  void setMoon(double ageDays, bool southern);
  void setBlank();
  bool isBlank() const { return age_ < 0.0; }
  double age() const { return age_; }
  bool southern() const { return southern_; }

 Q_SIGNALS:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  double age_ = -1.0;
  bool southern_ = false;
};

// A calendar day number. Flat, or inset (today and the selected day); the
// selected day's inset is deeper so both can be told apart.
class DayNumber : public QLabel {
  Q_OBJECT
 public:
  enum class Bevel { Flat, Today, Selected };
  explicit DayNumber(QWidget* parent = nullptr);
  void setBevel(Bevel bevel);
  Bevel bevel() const { return bevel_; }
  void setEmphasised(bool on);
  bool emphasised() const { return emphasised_; }

 Q_SIGNALS:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  Bevel bevel_ = Bevel::Flat;
  bool emphasised_ = false;
};

// A plain coloured area that reports clicks: the rating band under a day
// number, and the category swatches of the legend.
class ColorPatch : public QWidget {
  Q_OBJECT
 public:
  explicit ColorPatch(QWidget* parent = nullptr);
  void setColor(const QColor& color);
  QColor color() const { return color_; }
  void setFramed(bool on);

 Q_SIGNALS:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QColor color_{Qt::white};
  bool framed_ = false;
};

// One panel of the main window's status bar, identified by its key.
class StatusPanel : public QLabel {
  Q_OBJECT
 public:
  StatusPanel(QString key, QWidget* parent = nullptr);
  const QString& key() const { return key_; }
  // The weather panel shows a small painted picture instead of text.
  void setWeatherPicture(bool on);
  // The text as drawn: one line, cut with "…" where the panel is too narrow.
  QString shownText() const;
  // One line high, whatever the text: a long text never widens or deepens
  // the status bar.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 Q_SIGNALS:
  void clicked(const QString& key);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  // A cut text shows whole in the tool tip, above the panel's own tip.
  bool event(QEvent* event) override;

 private:
  QString key_;
  bool weatherPicture_ = false;
};

}  // namespace quillmoor::ui
