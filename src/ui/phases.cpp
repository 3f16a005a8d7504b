#include "ui/phases.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include "predict/category_colors.h"
#include "settings/catalogue.h"
#include "ui/calendar_widgets.h"
#include "ui/editor_support.h"
#include "ui/vantor.h"

namespace quillmoor::ui {

namespace keys = settings::keys;
using settings::kPhaseTabs;

namespace {
constexpr std::array<const char*, 4> kPanelNames{"BestPanel", "GoodPanel", "FairPanel",
                                                 "PoorPanel"};
}  // namespace

Phases::Phases(Vantor& owner, settings::SettingsStore& store, const Platform& platform)
    : QDialog(&owner, kEditorWindowFlags),
      owner_(owner),
      store_(store),
      platform_(platform) {
  setObjectName(QStringLiteral("Phases"));
  setWindowTitle(QStringLiteral("Phase Settings"));
  setSizeGripEnabled(false);

  auto* outer = new QVBoxLayout(this);
  tabPhases_ = new QTabBar(this);
  tabPhases_->setObjectName(QStringLiteral("TabPhases"));
  tabPhases_->setDrawBase(false);
  for (const settings::PhaseTab& tab : kPhaseTabs) {
    tabPhases_->addTab(qtext(tab.caption));
  }
  connect(tabPhases_, &QTabBar::currentChanged, this, &Phases::TabPhases_Click);
  outer->addWidget(tabPhases_);

  auto* frame = new QGroupBox(QStringLiteral("&Phase Setting"), this);
  frame->setObjectName(QStringLiteral("PhaseFrame"));
  auto* grid = new QGridLayout(frame);
  grid->setHorizontalSpacing(10);
  for (int c = 0; c < 4; ++c) {
    const auto u = static_cast<std::size_t>(c);
    auto* heading = new QLabel(frame);
    heading->setObjectName(QStringLiteral("PhaseCatName_%1").arg(c));
    heading->setAlignment(Qt::AlignCenter);
    heading->setMinimumWidth(64);
    grid->addWidget(heading, 0, c + 1);
    phaseCatName_[u] = heading;

    auto* bar = new ColorPatch(frame);
    bar->setObjectName(QString::fromLatin1(kPanelNames[u]));
    bar->setFramed(true);
    bar->setFixedHeight(10);
    grid->addWidget(bar, 1, c + 1);
    colorPanel_[u] = bar;
  }
  for (int n = 0; n < settings::kPatternDays; ++n) {
    auto* label = new QLabel(QStringLiteral("Day %1").arg(n + 1), frame);
    grid->addWidget(label, n + 2, 0);
    for (int c = 0; c < 4; ++c) {
      auto* box = new QCheckBox(frame);
      box->setObjectName(QStringLiteral("Day%1Check_%2").arg(n + 1).arg(c + 1));
      grid->addWidget(box, n + 2, c + 1, Qt::AlignCenter);
      connect(box, &QCheckBox::clicked, this,
              [this, n, c](bool checked) { DayCheck_Click(n, c, checked); });
      dayCheck_[static_cast<std::size_t>(n)][static_cast<std::size_t>(c)] = box;
    }
  }
  outer->addWidget(frame);

  auto* buttons = new QHBoxLayout;
  const auto makeButton = [this, buttons](const QString& caption, const QString& name) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setAutoDefault(false);
    buttons->addWidget(button);
    return button;
  };
  defaultCommand_ = makeButton(QStringLiteral("Default"), QStringLiteral("DefaultCommand"));
  clearCommand_ = makeButton(QStringLiteral("Clear"), QStringLiteral("ClearCommand"));
  buttons->addSpacing(12);
  okCommand_ = makeButton(QStringLiteral("OK"), QStringLiteral("OKCommand"));
  cancelCommand_ = makeButton(QStringLiteral("Cancel"), QStringLiteral("CancelCommand"));
  applyCommand_ = makeButton(QStringLiteral("Apply"), QStringLiteral("ApplyCommand"));
  okCommand_->setDefault(true);
  connect(defaultCommand_, &QPushButton::clicked, this, &Phases::DefaultCommand_Click);
  connect(clearCommand_, &QPushButton::clicked, this, &Phases::ClearCommand_Click);
  connect(okCommand_, &QPushButton::clicked, this, &Phases::OKCommand_Click);
  connect(cancelCommand_, &QPushButton::clicked, this, &Phases::CancelCommand_Click);
  connect(applyCommand_, &QPushButton::clicked, this, &Phases::ApplyCommand_Click);
  outer->addLayout(buttons);

  outer->setSizeConstraint(QLayout::SetFixedSize);
  connect(&owner_, &Vantor::categoryColorsChanged, this, &Phases::showColors);
}

void Phases::loadAndShow() {
  if (isVisible()) {
    raise();
    activateWindow();
    return;
  }
  layout()->activate();
  restored_ = restoreWindowPlace(store_, keys::kPhasesPosition, size());
  move(restored_.pos);
  for (std::size_t i = 0; i < kPhaseTabs.size(); ++i) {
    opened_[i] = store_.read(kPhaseTabs[i].key);
  }
  {
    const QSignalBlocker block(tabPhases_);
    tabPhases_->setCurrentIndex(0);
  }
  showPattern();
  for (std::size_t i = 0; i < 4; ++i) {
    phaseCatName_[i]->setText(qtext(store_.read(keys::kCategoryNamesInEditors[i])));
  }
  showColors();
  show();
  raise();
  activateWindow();
}

void Phases::showColors() {
  for (std::size_t i = 0; i < 4; ++i) {
    colorPanel_[i]->setColor(owner_.swatchColor(predict::kAllCategories[i]));
  }
}

const settings::Key& Phases::selectedKey() const {
  return kPhaseTabs[static_cast<std::size_t>(std::max(tabPhases_->currentIndex(), 0))].key;
}

settings::PatternRows Phases::rows() const {
  settings::PatternRows rows{};
  for (std::size_t n = 0; n < rows.size(); ++n) {
    for (std::size_t c = 0; c < 4; ++c) {
      if (dayCheck_[n][c]->isChecked()) {
        rows[n] = static_cast<int>(c) + 1;
        break;
      }
    }
  }
  return rows;
}

void Phases::setRows(const settings::PatternRows& rows) {
  for (std::size_t n = 0; n < rows.size(); ++n) {
    for (std::size_t c = 0; c < 4; ++c) {
      dayCheck_[n][c]->setChecked(rows[n] == static_cast<int>(c) + 1);
    }
  }
}

void Phases::showPattern() {
  applyCommand_->setEnabled(true);
  const std::optional<settings::PatternRows> shown =
      settings::RowsOfStoredPattern(store_.read(selectedKey()));
  if (shown) {
    setRows(*shown);
  }
}

// Changing the tab drops the edits of the tab left: the grid shows what is
// stored for the new one.
void Phases::TabPhases_Click() { showPattern(); }

void Phases::DayCheck_Click(int row, int column, bool checked) {
  applyCommand_->setEnabled(true);
  if (!checked) {
    return;
  }
  for (std::size_t c = 0; c < 4; ++c) {
    if (static_cast<int>(c) != column) {
      dayCheck_[static_cast<std::size_t>(row)][c]->setChecked(false);
    }
  }
}

void Phases::DefaultCommand_Click() {
  setRows(*settings::RowsOfStoredPattern(selectedKey().defaultText));
  applyCommand_->setEnabled(true);
  applyCommand_->setFocus();
}

void Phases::ClearCommand_Click() { setRows({}); }

bool Phases::storeSelectedPattern() {
  const settings::BuiltPattern built = settings::BuildPattern(rows());
  if (!built.valid()) {
    showEditorMessage(platform_.messages, this, settings::EmptyRowMessage(built.emptyRow));
    return false;
  }
  store_.save(selectedKey(), built.pattern);
  return true;
}

void Phases::ApplyCommand_Click() {
  const EditorBusyPointer busy;
  if (storeSelectedPattern()) {
    applyCommand_->setEnabled(false);
    owner_.Display_Click();
  }
}

void Phases::OKCommand_Click() {
  const EditorBusyPointer busy;
  if (!storeSelectedPattern()) {
    return;
  }
  storeWindowPlace(store_, keys::kPhasesPosition, restored_, pos());
  QDialog::accept();
  owner_.resetVantor().start();
}

void Phases::CancelCommand_Click() {
  const EditorBusyPointer busy;
  // Also undoes every Apply since the window opened.
  for (std::size_t i = 0; i < kPhaseTabs.size(); ++i) {
    store_.save(kPhaseTabs[i].key, opened_[i]);
  }
  QDialog::reject();
  owner_.Display_Click();
}

void Phases::reject() {
  if (owner_.exiting()) {
    QDialog::reject();
  } else {
    CancelCommand_Click();
  }
}

}  // namespace quillmoor::ui
