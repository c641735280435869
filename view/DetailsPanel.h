#pragma once

#include <QWidget>

// The scrolling details of the focused song, beside the song list.
class DetailsPanel : public QWidget {
  Q_OBJECT
 public:
  explicit DetailsPanel(QWidget* parent = nullptr);
};
