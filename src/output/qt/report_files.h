// Report pages on disk: the templates read from one folder, the page and
// its moon picture written into another. Qt Core only, so quillmoor-cli
// writes its pages without the window libraries.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "output/report_fill.h"

namespace quillmoor::output {

// The user's data folder, where the windows' pages and the picture go
// (made when the first page is written).
QString reportFolder();

// Templates read from one folder; the folder of the page made when
// missing; the picture and then the page each written whole through
// QSaveFile, so a failure never leaves a half-written file where a good one
// stood.
class DiskReportFiles final : public ReportFiles {
 public:
  explicit DiskReportFiles(QString templateFolder);
  std::optional<std::string> readTemplate(std::string_view templateName) const override;
  std::optional<std::string> write(const std::string& folder, std::string_view pageName,
                                   const std::string& page, int pictureIndex) override;

 private:
  QString templateFolder_;
};

}  // namespace quillmoor::output
