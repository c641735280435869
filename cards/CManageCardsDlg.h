#pragma once

#include <QDialog>
#include <cstdint>
#include <string>

#include "resources/IMessageBoxes.h"

class CCardLabels;
class CPlaylistDB;
class QListWidget;
class QPushButton;

// The Manage Cards dialog (template 202): the known cards in label-list order, and Delete to take
// one out of the list and hide its songs. Nothing is written before OK, which commits the library
// and "Labels.lst"; the close box and Esc write nothing.
//
// It works on the view's library and label list, with the view's message boxes, and shares the
// card-deleted indication, which the view owns and clears before it runs the dialog.
class CManageCardsDlg : public QDialog {
  Q_OBJECT

 public:
  // `store` may be null when the view holds no library: then only the label list changes.
  CManageCardsDlg(CPlaylistDB* store, IMessageBoxes& messageBoxes, CCardLabels& labels,
                  bool& cardDeleted, QWidget* parent = nullptr);
  ~CManageCardsDlg() override;

  // The Manage Cards dialog that is open in this process, or null.
  static CManageCardsDlg* OpenDialog();

  QListWidget& CardList() const { return *m_list; }
  QPushButton& OkButton() const { return *m_okButton; }
  QPushButton& DeleteButton() const { return *m_deleteButton; }
  QPushButton& HelpButton() const { return *m_helpButton; }
  bool HasToolTip() const { return m_toolTipCreated; }

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void CreateControls();
  void FillList();
  void OnSelectionChange();
  void OnOk();
  void OnDelete();
  void OnHelp();
  // Commits the library, then the label list; 0, or the first failing result with `folder` and
  // `bytes` set for the message.
  int SaveChanges(std::string& folder, std::uint64_t& bytes);
  // A box of the dialog, through the view's message boxes. False when the dialog
  // was destroyed meanwhile: then nothing of it, nor of the view, may be touched.
  bool ShowBox(const std::string& text, const std::string& caption, MessageButtons buttons,
               MessageIcon icon, bool& answeredOk);

  CPlaylistDB* m_store;
  IMessageBoxes& m_messageBoxes;
  CCardLabels& m_labels;
  bool& m_cardDeleted;

  QPushButton* m_helpButton = nullptr;
  QPushButton* m_deleteButton = nullptr;
  QListWidget* m_list = nullptr;
  QPushButton* m_okButton = nullptr;
  bool m_toolTipCreated = false;  // the Help button's tip, made on the first mouse movement
};
