#pragma once

class CPlaylistDB;

// Whether the library holds changes the handheld has not seen: a song not on the handheld, a song
// only moved, or songs the view itself removed (`changedFlag`).
bool HasPendingChanges(const CPlaylistDB& db, bool changedFlag);
