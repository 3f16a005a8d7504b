/*
 * Report Title and Headings window: six line edits, each capped at its length from
 * settings::kHeadingMaxLengths. They load from the store on opening and are saved back on OK once
 * settings::CheckHeadings finds no problem. Default fills the boxes from
 * settings::DefaultHeadings, given the current texts and the owner's category type, without
 * saving. Cancel closes without writing anything.
 */
#include "ui/report.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "settings/catalogue.h"
#include "settings/name_editors.h"
#include "ui/no_quote_validator.h"
#include "ui/vantor.h"

namespace quillmoor::ui {

namespace keys = settings::keys;

Report::Report(Vantor& owner, settings::SettingsStore& store, const Platform& platform)
    : SettingsEditor(owner, store, platform, QStringLiteral("Report"),
                     QStringLiteral("Report Title and Headings"), keys::kReportPosition) {
  auto* outer = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  const QFontMetrics metrics(font());
  for (int i = 0; i < 6; ++i) {
    const auto u = static_cast<std::size_t>(i);
    auto* box = new QLineEdit(this);
    box->setObjectName(QStringLiteral("Heading_%1").arg(i));
    box->setMaxLength(settings::kHeadingMaxLengths[u]);
    // Wide enough for the longest heading allowed, within reason.
    const int wanted = metrics.averageCharWidth() * (settings::kHeadingMaxLengths[u] + 2);
    box->setMinimumWidth(std::min(wanted, 300));
    auto* caption = new QLabel(qtext(settings::kHeadingLabels[u]), this);
    // With the buddy set, a mnemonic in the caption moves focus to its box.
    caption->setBuddy(box);
    grid->addWidget(caption, i, 0);
    grid->addWidget(box, i, 1, Qt::AlignLeft);
    selectAllOnFocus(box);
    // Setting files quote the headings without escaping.
    RefuseDoubleQuotes(*box);
    heading_[u] = box;
  }
  outer->addLayout(grid);

  const CommandRow commands = addCommandRow(outer);
  // Kept so Default can hand focus to OK.
  okCommand_ = commands.okCommand;
  outer->setSizeConstraint(QLayout::SetFixedSize);
}

void Report::loadAndShow() {
  if (raiseIfOpen()) {
    return;
  }
  placeAtStoredPosition();
  for (std::size_t i = 0; i < heading_.size(); ++i) {
    heading_[i]->setText(qtext(store_.read(keys::kHeadingsInEditor[i])));
  }
  showLoaded(heading_[0]);
}

void Report::DefaultCommand_Click() {
  // The current texts go in as well as the category type, so DefaultHeadings receives what the
  // user has typed.
  std::array<std::string, 6> current;
  for (std::size_t i = 0; i < heading_.size(); ++i) {
    current[i] = heading_[i]->text().toStdString();
  }
  const auto headings =
      settings::DefaultHeadings(current, owner_.categoryType().toStdString());
  for (std::size_t i = 0; i < heading_.size(); ++i) {
    heading_[i]->setText(qtext(headings[i]));
  }
  okCommand_->setFocus();
}

void Report::OKCommand_Click() {
  std::array<std::string, 6> headings;
  for (std::size_t i = 0; i < heading_.size(); ++i) {
    headings[i] = heading_[i]->text().toStdString();
  }
  // The problem returned is shown and its box focused; nothing is saved and the window stays open.
  if (const auto problem = settings::CheckHeadings(headings)) {
    message(problem->message);
    // problem->field indexes heading_ directly, so it must lie in 0..5.
    heading_[static_cast<std::size_t>(problem->field)]->setFocus();
    return;
  }
  // Nothing is recomputed: the printed month and the log read the
  // headings when they are made.
  for (std::size_t i = 0; i < heading_.size(); ++i) {
    store_.save(keys::kHeadingsInEditor[i], headings[i]);
  }
  storePosition();
  closeToOwner(true);
}

// Nothing is stored while editing, so closing is all Cancel needs.
void Report::CancelCommand_Click() { closeToOwner(false); }

}  // namespace quillmoor::ui
