#pragma once

class CCardLabels;
class CPlaylistDB;
class IMessageBoxes;
class QWidget;

// Runs the Manage Cards dialog modally over `parent` on the view's library (null when it holds
// none) and label list, with the view's message boxes; true when a card was deleted, whether the
// dialog then closed with OK or not.
bool RunManageCards(QWidget* parent, CPlaylistDB* store, IMessageBoxes& messageBoxes,
                    CCardLabels& labels);
