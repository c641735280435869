#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

class CPlaylistDB;

// The library side of the song commands, shared by the view and `ziduz`: each changes the store
// in memory and leaves the saving to its caller.

// What Remove did to one song.
enum class RemoveStatus {
  kRemoved,        // gone from the library, with its copy on this PC
  kMarkedDeleted,  // on the handheld: kept, hidden, until the next sync removes it there
  kNoSuchSong,
};

// Removes the song at `position` by the store's rule.
RemoveStatus RemoveSong(CPlaylistDB& db, int position);

// What Change Location did to one song.
enum class MoveStatus {
  kMoved,         // bound for the target, waiting for the next sync
  kAlreadyThere,  // the song itself is at the target already: nothing to do, nothing to say
  kDuplicate,     // its source file is already at the target as another song: skipped, said
  kOnHandheld,    // on its way to the handheld: skipped without a word
  kNoSuchSong,
};

// One Change Location command: knows where every song's source file is, and keeps that up to
// date as songs move, so that each song is checked against the moves before it. Source paths
// are compared exactly (they are paths); card IDs without regard to case.
class LocationChange {
 public:
  // `targetCardId` is "0" for the console; `targetLabel` the card's label.
  LocationChange(const CPlaylistDB& db, std::string targetCardId, std::string targetLabel);

  MoveStatus Move(CPlaylistDB& db, int position);

 private:
  std::string m_cardId;
  std::string m_label;
  std::unordered_map<std::string, int> m_places;  // songs by source path and card ID
};
