// What both report buttons share: the busy look while the page is made,
// the template read beside the program, the page and the moon picture
// written into the user's data folder, the page opened in the browser, and
// the one failure message. quillmoor-cli writes its pages through the same
// files.
#pragma once

#include <QImage>
#include <QString>
#include <functional>

#include "output/report_fill.h"
#include "ui/platform.h"

class QTimer;
class QWidget;

namespace quillmoor::ui {

class PictureButton;

// The user's data folder, where pages and the picture go (made when the
// first page is written).
QString reportFolder();

// Picture `index` (0..28) of the Solunar Information window as the report
// shows it: the moon on a black square.
QImage reportMoonImage(int index);

// Templates read from one folder; the folder of the page made when
// missing, the picture saved with QImage as a bitmap and the page written
// whole through QSaveFile, so a failure never
// leaves a half-written page where a good one stood.
class DiskReportFiles final : public output::ReportFiles {
 public:
  explicit DiskReportFiles(QString templateFolder);
  std::optional<std::string> readTemplate(std::string_view templateName) const override;
  std::optional<std::string> write(const std::string& folder, std::string_view pageName,
                                   const std::string& page, int pictureIndex) override;

 private:
  QString templateFolder_;
};

// The controls of the window whose report button was pressed.
struct ReportButton {
  QWidget* window;
  PictureButton* button;
  QTimer* arrowTimer;
  std::function<void(const QString&)> setStatusText;
};

// A report button's click: busy pointer, pressed look, status text, the
// files in the user's data folder, the browser; on failure the message
// "Solunar Report failure, contact support". True when the page opened.
bool generateReport(const Platform& platform, const ReportButton& controls,
                    std::string_view templateName, std::string_view pageName, int pictureIndex,
                    const output::ReportFill& fill);

}  // namespace quillmoor::ui
