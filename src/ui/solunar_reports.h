// What both report buttons share: the busy look while the page is made,
// the template read beside the program, the page and the moon picture
// written into the user's data folder (output/qt/report_files, which
// quillmoor-cli writes its pages through too), the page opened in the
// browser, and the one failure message.
#pragma once

#include <QString>
#include <functional>

#include "output/report_fill.h"
#include "ui/platform.h"

class QTimer;
class QWidget;

namespace quillmoor::ui {

class PictureButton;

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
