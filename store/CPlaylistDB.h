#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/File.h"
#include "platform/LargeAllocator.h"
#include "platform/WinError.h"
#include "store/LibraryInfo.h"
#include "store/SongRecord.h"

// Store result codes; positive values are Windows error codes, other negative ones are passed on
// from the host.
inline constexpr int kDbOk = 0;
inline constexpr int kDbErrNoHeader = -2;
inline constexpr int kDbErrRead = -3;
inline constexpr int kDbErrNotLoaded = -5;
inline constexpr int kDbErrBadArg = -6;
inline constexpr int kDbErrNotOpen = -7;
inline constexpr int kDbErrSeek = -8;
inline constexpr int kDbErrNewerFile = -10;
inline constexpr int kDbErrOlderFile = -11;
inline constexpr int kDbErrWrite = -12;  // writing the library file failed; nothing was lost
inline constexpr int kDbErrNoUser = -512;
inline constexpr int kDbErrNoCoreDir = -1010;

inline constexpr char kLibraryFolderName[] = "Halvane Ziduz";
inline constexpr char kLibraryFileName[] = "playlist.dat";
inline constexpr char kLabelsFileName[] = "Labels.lst";
// The free space the last sync found on each storage, kept for the view between syncs.
inline constexpr char kDeviceSpaceFileName[] = "DeviceSpace.ini";

// Every record of a library, live and hidden, in store order.
using RecordArray = std::vector<SongRecord, platform::LargeAllocator<SongRecord>>;

// A short English description of a store result code, for messages to people.
const char* DescribeDbResult(int result);

// The library of one user: the header and every record of the library file in one array, in
// order-key descending order. Songs are addressed by position among the live records.
class CPlaylistDB {
 public:
  explicit CPlaylistDB(const std::string& userName);
  // The same, also handing back why the user could not be found (code 0 when found).
  CPlaylistDB(const std::string& userName, win::ErrorDetail& detail);
  ~CPlaylistDB();
  CPlaylistDB(const CPlaylistDB&) = delete;
  CPlaylistDB& operator=(const CPlaylistDB&) = delete;

  int Open();
  // Open for programs run one after another from the command line: while another program holds
  // the library (error 32) it is tried again until `patience` has passed. The view takes Open's
  // immediate answer.
  int OpenWhenFree(std::chrono::milliseconds patience);
  // The same with the same results, also handing back what failed, and where, when finding the
  // user's folder failed; code 0 otherwise (DescribeDbResult words the other results).
  int Open(win::ErrorDetail& detail);
  int OpenWhenFree(std::chrono::milliseconds patience, win::ErrorDetail& detail);
  // 1 when the file is closed afterwards, 0 when the system refused to close it.
  int Close();
  int Load();
  int Save();

  int GetCount() const;
  int GetRecord(int position, SongRecord* out) const;
  int PutRecord(int position, const SongRecord& record);
  int InsertRecord(SongRecord record);
  int DeleteRecord(int position);
  int MoveRecord(int from, int to);
  int RemoveCard(const char* cardId);
  int GetLibraryInfo(LibraryInfo* out);
  // The same; `detail` as for Open.
  int GetLibraryInfo(LibraryInfo* out, win::ErrorDetail& detail);

  // For a writer that is not the view (the sync component). Records are addressed by their index
  // in store order, live and hidden alike; the flags and the state are the writer's to set.
  int SetCardSlots(const CardSlot (&slots)[2]);
  int SetSyncState(std::size_t index, std::uint32_t syncState);
  // The name the song was written under on the device; refused when it does not fit the record.
  int SetDeviceFileName(std::size_t index, std::string_view name);
  int ClearChangeFlags(std::size_t index, std::uint16_t flags);
  // Removes the record for good; its library copy stays (see RemoveLibraryCopy).
  int DropRecord(std::size_t index);
  // Adds a live record below every other, keeping its flags and state.
  int AppendRecord(const SongRecord& record);
  // Deletes a song's copy on this PC, best effort, only inside the library folder.
  void RemoveLibraryCopy(std::string_view libraryPath) const;

  // The live songs the handheld has not seen as they are (not on it yet, or only moved); kept
  // until the records change, so that asking again costs nothing.
  int PendingSongCount() const;

  // Read-only views for tools and tests.
  bool IsDirty() const { return m_dirty; }
  bool IsOpen() const { return m_file.IsOpen(); }
  std::uint32_t UserId() const { return m_userId; }
  std::uint32_t MaxOrderKey() const { return m_maxOrderKey; }
  const std::string& Path() const { return m_path; }
  // Every record, live and hidden, in store order (empty before the first Load).
  const RecordArray& Records() const { return m_records; }

 private:
  // Store order: orderKey descending; on equal keys a record without a source path comes first.
  static bool ComesBefore(const SongRecord& a, const SongRecord& b) {
    if (a.orderKey != b.orderKey) return a.orderKey > b.orderKey;
    return a.sourcePath[0] == '\0' && b.sourcePath[0] != '\0';
  }
  int LoadFile();
  int FindUserId(const std::string& userName, win::ErrorDetail& detail);
  int ResolvePath(win::ErrorDetail& detail);
  int GetVersion(std::uint32_t& version) const;
  int ConvertVersion1();
  int ConvertOrClose();
  std::size_t PositionToIndex(int position) const;
  bool ValidPosition(int position) const;
  const std::vector<std::uint32_t>& Positions() const;
  void InvalidatePositions();
  void Changed();
  static std::size_t HeadRoom(std::size_t count);
  void ReserveForMore();
  void Sort();
  int Renumber(bool markMoved);
  bool NeighbourKey(int above, int below, std::uint32_t& key) const;
  int MoveByRotation(int from, int to);
  void DeleteLibraryCopy(std::string_view libraryPath) const;

  platform::File m_file;
  bool m_dirty = false;
  bool m_loaded = false;  // a record array exists; until then the record count is -1
  bool m_loadFailed = false;  // the last Load failed: Save refuses until a Load succeeds
  RecordArray m_records;
  std::uint32_t m_maxOrderKey = 0;
  PlaylistHeader m_header{};
  std::uint32_t m_userId = 0;
  std::string m_path;
  // Array indices of the live records, by position; rebuilt after a change.
  mutable std::vector<std::uint32_t> m_positions;
  mutable bool m_positionsValid = false;
  mutable int m_pendingCount = 0;
  mutable bool m_countsValid = false;
};
