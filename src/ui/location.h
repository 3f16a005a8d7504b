// Location: picks the place from the program's list "location.csv" or the
// tide stations' "WXTIDE32.DAT", or takes one typed in degrees (decimal or
// degrees:minutes:seconds). OK checks and stores it; Cancel (and the title
// bar's close) stores nothing.
#pragma once

#include <QString>
#include <QWidget>

#include "settings/location_list.h"
#include "settings/settings_store.h"
#include "ui/platform.h"
#include "ui/window_placement.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quillmoor::ui {

class Vantor;

class Location : public QWidget {
  Q_OBJECT
 public:
  // A child window of `owner`, registered as the Location window it owns;
  // it answers the owner's requests to show it.
  Location(Vantor& owner, settings::SettingsStore& store, const Platform& platform);
  ~Location() override;

  // Shows the window (loading it the first time) and brings it forward.
  void open();
  // Sized and placed the first time, just before it is shown.
  void setVisible(bool visible) override;

  const settings::LocationList& list() const { return list_; }
  // A click on entry `index` (0-based) of the list.
  void SelectLocation_Click(int index);
  void OKCommand_Click();
  void CancelCommand_Click();

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildWindow();
  void Form_Activate();
  void Form_Paint();
  void loadList(bool stations);
  void clearFields();
  void showStationMode(bool stations);
  void chooseByName(const QString& name);
  void message(const QString& text);

  Vantor& owner_;
  settings::SettingsStore& store_;
  Platform platform_;
  settings::LocationList list_;
  bool stations_ = false;
  bool loaded_ = false;
  WindowPlacement placement_;

  QComboBox* selectLocation_ = nullptr;
  QCheckBox* wxtideLocations_ = nullptr;
  QLabel* latitudeTxt_ = nullptr;
  QLabel* locLatDir_ = nullptr;
  QLabel* hemisphereTxt_ = nullptr;
  QLabel* longitudeTxt_ = nullptr;
  QLabel* locLonDir_ = nullptr;
  QLabel* tmZone_ = nullptr;
  QLabel* timeZnTxt_ = nullptr;
  QLineEdit* latitudeSetting_ = nullptr;
  QLineEdit* longitudeSetting_ = nullptr;
  QPushButton* latSetDirCmd_ = nullptr;
  QPushButton* lonSetDirCmd_ = nullptr;
  QLineEdit* locationName_ = nullptr;
  QLabel* nameLabel_ = nullptr;
  QLineEdit* locationAbbrev_ = nullptr;
  QPushButton* okCommand_ = nullptr;
  QPushButton* cancelCommand_ = nullptr;
};

}  // namespace quillmoor::ui
