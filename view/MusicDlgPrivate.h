#pragma once

#include <QColor>
#include <QPixmap>
#include <QSize>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "grid/GridImageList.h"
#include "grid/HostColors.h"
#include "import/AddSongsInterfaces.h"

class AddSongsRunner;
#include "resources/DialogTemplate.h"
#include "view/CMusicDlg.h"
#include "view/layout/ViewSizer.h"
#include "view/logic/MusicLibrary.h"

// The music view's controls and state, shared by its files and seen by no one else.
struct CMusicDlg::Private {
  Private(IViewHost& host, IMessageBoxes& messageBoxes, IShell& shell,
          std::unique_ptr<MusicLibrary> own, MusicLibrary* given);
  ~Private();

  IViewHost& host;
  IMessageBoxes& messageBoxes;
  IShell& shell;
  std::function<bool()> manageCards;
  CMusicDlg::LegacyEncodingChooser legacyEncodingChooser;

  // Controls of template 201.
  CGridCtrl* grid = nullptr;
  ViewComboBox* showCombo = nullptr;
  ViewComboBox* locationCombo = nullptr;
  QLabel* showLabel = nullptr;
  QLabel* locationLabel = nullptr;
  QLabel* songName = nullptr;
  QLabel* locationName = nullptr;
  QLabel* totalTime = nullptr;
  QPushButton* addButton = nullptr;
  QPushButton* removeButton = nullptr;
  DetailsPanel* details = nullptr;
  DialogUnits units;
  QPixmap logo;
  QPixmap listTab;
  // The host colour table the controls were last given, so a paint re-applies only a change.
  std::optional<std::array<std::uint32_t, kHostColorCount>> appliedColors;
  GridImageList statusImages;
  QSize clientSize;
  SplitterBar* splitter = nullptr;
  ViewSizer sizer;
  ControlRects rects;

  // View state.
  std::unique_ptr<MusicLibrary> ownLibrary;
  MusicLibrary& library;
  int focusRowLastSeen = -1;
  QTimer* userInfoTimer = nullptr;

  // Adding songs.
  std::unique_ptr<IImportMessages> addMessages;
  std::unique_ptr<IAddFileChooser> ownChooser;
  IAddFileChooser* chooser = nullptr;
  std::unique_ptr<AddSongsRunner> addRunner;
  bool removeOffForDialog = false;
};
