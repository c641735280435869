/*
 * A test double for IGridOwner that records each call the grid makes as a "Name(args)" string in
 * `calls`, in order. Tests can shape its answers through the public fields: `fixedRows` refuses
 * location changes, and `choices` fills choice lists. Calls() and Count() let a test check what
 * the grid asked for.
 */
#pragma once

#include <QStringList>
#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "grid/CGridCtrl.h"
#include "grid/GridChoiceList.h"
#include "grid/IGridOwner.h"

// An owner that writes down every call the grid makes, as "Name(args)".
class RecordingOwner : public IGridOwner {
 public:
  explicit RecordingOwner(CGridCtrl* grid = nullptr) : m_grid(grid) {}

  void SyncSelection() override { Record("SyncSelection()"); }
  void PlaySong(int row) override { Record(QString("PlaySong(%1)").arg(row)); }
  // Keeps the dropped paths whole, since the recorded entry carries no arguments.
  void AddDroppedFiles(const std::vector<std::string>& paths) override {
    droppedPaths = paths;
    Record("AddDroppedFiles()");
  }
  void MoveSelectedRows(int dropRow, bool lowerHalf) override {
    Record(QString("MoveSelectedRows(%1,%2)").arg(dropRow).arg(lowerHalf ? 1 : 0));
  }
  void ChangeLocation(int row, int code) override {
    Record(QString("ChangeLocation(%1,%2)").arg(row).arg(code));
  }
  void RefreshAfterChange() override { Record("RefreshAfterChange()"); }
  // Counts every query, including refused ones, so a test can see how often the grid asked.
  bool CanChangeLocation(int row) override {
    ++locationQueries;
    return !fixedRows.contains(row);
  }
  // Each choice gets the value 100 plus its index, so with the default list "Red card" gets 101.
  void FillChoiceList(int row, GridChoiceList& list, std::uint32_t extra) override {
    Record(QString("FillChoiceList(%1,%2)").arg(row).arg(extra));
    for (int i = 0; i < choices.size(); ++i) list.AddItem(choices[i], 100 + i);
  }
  void GridCommand(int controlId, int code) override {
    Record(QString("GridCommand(%1,%2)").arg(controlId).arg(code));
  }

  // The calls other than the frequent SyncSelection.
  QStringList Calls() const {
    QStringList out;
    for (const QString& call : calls)
      if (call != "SyncSelection()") out << call;
    return out;
  }
  // Counts exact matches over all calls, SyncSelection() included.
  int Count(const QString& call) const { return static_cast<int>(calls.count(call)); }

  QStringList calls;
  std::set<int> fixedRows;  // rows whose location may not change
  QStringList choices{"Console", "Red card", "Blue card"};
  std::vector<std::string> droppedPaths;
  int locationQueries = 0;

 private:
  void Record(const QString& call) { calls << call; }
  CGridCtrl* m_grid;
};
