// Phases ("Phase Settings"): the editor of the four rating patterns, one
// grid of seven days by four ratings per principal phase.
#pragma once

#include <array>
#include <string>

#include "settings/phase_patterns.h"
#include "settings/settings_store.h"
#include "ui/editor_support.h"
#include "ui/platform.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTabBar;

namespace quillmoor::ui {

class ColorPatch;

class Phases : public SettingsEditor {
  Q_OBJECT
 public:
  Phases(Vantor& owner, settings::SettingsStore& store, const Platform& platform);

  // Loads the window (position, the patterns kept for Cancel, the first
  // tab, the rating names and colours) and shows it.
  void loadAndShow();

  // The grid as it stands: the checked column of each day row, 0 for none.
  settings::PatternRows rows() const;

  void DefaultCommand_Click() override;
  void ClearCommand_Click();
  void ApplyCommand_Click();
  void OKCommand_Click() override;
  void CancelCommand_Click() override;

 private:
  void TabPhases_Click();
  void DayCheck_Click(int row, int column, bool checked);
  void showPattern();
  void setRows(const settings::PatternRows& rows);
  void showColors();
  // Validate, and the selected tab's pattern stored when valid.
  bool storeSelectedPattern();
  const settings::Key& selectedKey() const;

  // The four patterns as read at opening, defaults included.
  std::array<std::string, 4> opened_;

  QTabBar* tabPhases_ = nullptr;
  std::array<QLabel*, 4> phaseCatName_{};
  std::array<ColorPatch*, 4> colorPanel_{};  // Best, Good, Fair, Poor
  // Row n (0..6), column c (0..3): Day(n+1)Check element c+1.
  std::array<std::array<QCheckBox*, 4>, settings::kPatternDays> dayCheck_{};
  QPushButton* applyCommand_ = nullptr;
};

}  // namespace quillmoor::ui
