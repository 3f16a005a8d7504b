#include "ui/report.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "settings/catalogue.h"
#include "settings/name_editors.h"
#include "ui/editor_support.h"
#include "ui/vantor.h"

namespace quillmoor::ui {

namespace keys = settings::keys;

Report::Report(Vantor& owner, settings::SettingsStore& store, const Platform& platform)
    : QDialog(&owner, kEditorWindowFlags),
      owner_(owner),
      store_(store),
      platform_(platform) {
  setObjectName(QStringLiteral("Report"));
  setWindowTitle(QStringLiteral("Report Title and Headings"));

  auto* outer = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  const QFontMetrics metrics(font());
  for (int i = 0; i < 6; ++i) {
    const auto u = static_cast<std::size_t>(i);
    auto* box = new QLineEdit(this);
    box->setObjectName(QStringLiteral("Heading_%1").arg(i));
    box->setMaxLength(settings::kHeadingMaxLengths[u]);
    // Wide enough for the longest heading allowed, within reason.
    box->setMinimumWidth(std::min(metrics.averageCharWidth() * (settings::kHeadingMaxLengths[u] + 2),
                                  300));
    auto* caption = new QLabel(qtext(settings::kHeadingLabels[u]), this);
    caption->setBuddy(box);
    grid->addWidget(caption, i, 0);
    grid->addWidget(box, i, 1, Qt::AlignLeft);
    selectAllOnFocus(box);
    heading_[u] = box;
  }
  outer->addLayout(grid);

  auto* buttons = new QHBoxLayout;
  const auto makeButton = [this, buttons](const QString& caption, const QString& name) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setAutoDefault(false);
    buttons->addWidget(button);
    return button;
  };
  defaultCommand_ = makeButton(QStringLiteral("Default"), QStringLiteral("DefaultCommand"));
  okCommand_ = makeButton(QStringLiteral("OK"), QStringLiteral("OKCommand"));
  cancelCommand_ = makeButton(QStringLiteral("Cancel"), QStringLiteral("CancelCommand"));
  okCommand_->setDefault(true);
  connect(defaultCommand_, &QPushButton::clicked, this, &Report::DefaultCommand_Click);
  connect(okCommand_, &QPushButton::clicked, this, &Report::OKCommand_Click);
  connect(cancelCommand_, &QPushButton::clicked, this, &Report::CancelCommand_Click);
  outer->addLayout(buttons);
  outer->setSizeConstraint(QLayout::SetFixedSize);
}

void Report::loadAndShow() {
  if (isVisible()) {
    raise();
    activateWindow();
    return;
  }
  layout()->activate();
  restored_ = restoreWindowPlace(store_, keys::kReportPosition, size());
  move(restored_.pos);
  for (std::size_t i = 0; i < heading_.size(); ++i) {
    heading_[i]->setText(qtext(store_.read(keys::kHeadingsInEditor[i])));
  }
  show();
  raise();
  activateWindow();
  heading_[0]->setFocus();
}

void Report::DefaultCommand_Click() {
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
  if (const auto problem = settings::CheckHeadings(headings)) {
    showEditorMessage(platform_.messages, this, problem->message);
    heading_[static_cast<std::size_t>(problem->field)]->setFocus();
    return;
  }
  // Nothing is recomputed: the printed month and the log read the
  // headings when they are made.
  for (std::size_t i = 0; i < heading_.size(); ++i) {
    store_.save(keys::kHeadingsInEditor[i], headings[i]);
  }
  storeWindowPlace(store_, keys::kReportPosition, restored_, pos());
  QDialog::accept();
  closeToOwner();
}

void Report::CancelCommand_Click() {
  QDialog::reject();
  closeToOwner();
}

void Report::closeToOwner() {
  owner_.raise();
  owner_.activateWindow();
}

void Report::reject() {
  if (owner_.exiting()) {
    QDialog::reject();
  } else {
    CancelCommand_Click();
  }
}

}  // namespace quillmoor::ui
