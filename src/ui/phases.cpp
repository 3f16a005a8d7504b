/*
 * Phase Settings window: a tab bar with one tab per kPhaseTabs entry selects which stored pattern
 * the day-by-rating check grid edits. Opening reads every pattern into opened_, and each tab
 * change reloads the grid from the store. Apply and OK validate the grid through
 * settings::BuildPattern and save it under the selected tab's key. Cancel writes opened_ back.
 * Each day row keeps at most one rating checked, and after a save the owner window redisplays, or
 * on OK resets and starts again.
 */
#include "ui/phases.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include "predict/category_colors.h"
#include "settings/catalogue.h"
#include "ui/calendar_widgets.h"
#include "ui/vantor.h"

namespace quillmoor::ui {

namespace keys = settings::keys;
using settings::kPhaseTabs;

namespace {
constexpr std::array<const char*, 4> kPanelNames{"BestPanel", "GoodPanel", "FairPanel",
                                                 "PoorPanel"};
}  // namespace

Phases::Phases(Vantor& owner, settings::SettingsStore& store, const Platform& platform)
    : SettingsEditor(owner, store, platform, QStringLiteral("Phases"),
                     QStringLiteral("Phase Settings"), keys::kPhasesPosition) {
  auto* outer = new QVBoxLayout(this);
  tabPhases_ = new QTabBar(this);
  tabPhases_->setObjectName(QStringLiteral("TabPhases"));
  tabPhases_->setDrawBase(false);
  for (const settings::PhaseTab& tab : kPhaseTabs) {
    tabPhases_->addTab(qtext(tab.caption));
  }
  // currentChanged also fires for index changes made in code, which is why loadAndShow blocks it
  // while returning to the first tab.
  connect(tabPhases_, &QTabBar::currentChanged, this, &Phases::TabPhases_Click);
  outer->addWidget(tabPhases_);

  auto* frame = new QGroupBox(QStringLiteral("&Phase Setting"), this);
  frame->setObjectName(QStringLiteral("PhaseFrame"));
  auto* grid = new QGridLayout(frame);
  grid->setHorizontalSpacing(10);
  // Row 0 holds the rating names and row 1 their colour bars; column 0 is left for the day labels,
  // so rating c sits in column c + 1.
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
  // Day rows start at grid row 2, under the headings and colour bars.
  for (int n = 0; n < settings::kPatternDays; ++n) {
    auto* label = new QLabel(QStringLiteral("Day %1").arg(n + 1), frame);
    grid->addWidget(label, n + 2, 0);
    for (int c = 0; c < 4; ++c) {
      auto* box = new QCheckBox(frame);
      box->setObjectName(QStringLiteral("Day%1Check_%2").arg(n + 1).arg(c + 1));
      grid->addWidget(box, n + 2, c + 1, Qt::AlignCenter);
      // The lambda captures its row and column, so one handler serves the whole grid.
      connect(box, &QCheckBox::clicked, this,
              [this, n, c](bool checked) { DayCheck_Click(n, c, checked); });
      dayCheck_[static_cast<std::size_t>(n)][static_cast<std::size_t>(c)] = box;
    }
  }
  outer->addWidget(frame);

  // Default, Clear, OK, Cancel, Apply.
  const CommandRow commands = addCommandRow(outer);
  auto* clear = new QPushButton(QStringLiteral("Clear"), this);
  clear->setObjectName(QStringLiteral("ClearCommand"));
  clear->setAutoDefault(false);
  // Index 1 puts Clear second in the row, with the spacing right after it.
  commands.row->insertWidget(1, clear);
  commands.row->insertSpacing(2, 12);
  applyCommand_ = addButton(commands.row, QStringLiteral("Apply"), QStringLiteral("ApplyCommand"));
  connect(clear, &QPushButton::clicked, this, &Phases::ClearCommand_Click);
  connect(applyCommand_, &QPushButton::clicked, this, &Phases::ApplyCommand_Click);

  // The window takes its layout's size and cannot be resized by the user.
  outer->setSizeConstraint(QLayout::SetFixedSize);
  // Colour changes in the main window reach the bars even while this window is open.
  connect(&owner_, &Vantor::categoryColorsChanged, this, &Phases::showColors);
}

void Phases::loadAndShow() {
  // When raiseIfOpen reports true, nothing is reloaded, so unsaved edits and opened_ are kept.
  if (raiseIfOpen()) {
    return;
  }
  placeAtStoredPosition();
  for (std::size_t i = 0; i < kPhaseTabs.size(); ++i) {
    // Read before any Apply, so Cancel can put all patterns back as they were at opening.
    opened_[i] = store_.read(kPhaseTabs[i].key);
  }
  {
    // Setting the index fires currentChanged only when it differs; blocking it and calling
    // showPattern once below gives one load either way.
    const QSignalBlocker block(tabPhases_);
    tabPhases_->setCurrentIndex(0);
  }
  showPattern();
  for (std::size_t i = 0; i < 4; ++i) {
    phaseCatName_[i]->setText(qtext(store_.read(keys::kCategoryNamesInEditors[i])));
  }
  showColors();
  showLoaded(tabPhases_);
}

void Phases::showColors() {
  for (std::size_t i = 0; i < 4; ++i) {
    colorPanel_[i]->setColor(owner_.swatchColor(predict::kAllCategories[i]));
  }
}

const settings::Key& Phases::selectedKey() const {
  // currentIndex is -1 when the bar has no current tab; max maps that to the first key.
  return kPhaseTabs[static_cast<std::size_t>(std::max(tabPhases_->currentIndex(), 0))].key;
}

settings::PatternRows Phases::rows() const {
  settings::PatternRows rows{};
  for (std::size_t n = 0; n < rows.size(); ++n) {
    for (std::size_t c = 0; c < 4; ++c) {
      // Only the first checked column counts; a row with none stays 0 from the value-initialised
      // array.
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
      // A 0 in a row unchecks all four boxes, which is how Clear empties the grid.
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
  // Checking a box clears the other three in its row, e.g. checking column 2 of row 0 unchecks
  // columns 0, 1 and 3.
  for (std::size_t c = 0; c < 4; ++c) {
    if (static_cast<int>(c) != column) {
      dayCheck_[static_cast<std::size_t>(row)][c]->setChecked(false);
    }
  }
}

void Phases::DefaultCommand_Click() {
  // Fills the grid from the selected tab's default text without saving; Apply or OK stores it.
  setRows(*settings::RowsOfStoredPattern(selectedKey().defaultText));
  applyCommand_->setEnabled(true);
  applyCommand_->setFocus();
}

// An empty PatternRows unchecks every box; nothing is stored until Apply or OK.
void Phases::ClearCommand_Click() { setRows({}); }

bool Phases::storeSelectedPattern() {
  const settings::BuiltPattern built = settings::BuildPattern(rows());
  // An invalid grid is reported with a message built from built.emptyRow, and nothing is saved.
  if (!built.valid()) {
    message(settings::EmptyRowMessage(built.emptyRow));
    return false;
  }
  store_.save(selectedKey(), built.pattern);
  return true;
}

void Phases::ApplyCommand_Click() {
  const EditorBusyPointer busy;
  if (storeSelectedPattern()) {
    // Stays disabled until the next check click, tab change or Default; after a failed save it
    // stays enabled.
    applyCommand_->setEnabled(false);
    owner_.Display_Click();
  }
}

void Phases::OKCommand_Click() {
  const EditorBusyPointer busy;
  if (!storeSelectedPattern()) {
    return;
  }
  storePosition();
  // Only the selected tab is saved here; other tabs' edits were dropped on tab change or saved by
  // Apply.
  closeToOwner(true);
  owner_.resetVantor().start();
}

void Phases::CancelCommand_Click() {
  const EditorBusyPointer busy;
  // Also undoes every Apply since the window opened.
  for (std::size_t i = 0; i < kPhaseTabs.size(); ++i) {
    // Every tab is written back, touched or not, restoring the texts read in loadAndShow.
    store_.save(kPhaseTabs[i].key, opened_[i]);
  }
  closeToOwner(false);
  owner_.Display_Click();
}

}  // namespace quillmoor::ui
