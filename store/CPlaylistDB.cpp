#include "store/CPlaylistDB.h"

#include <algorithm>
#include <array>
#include <thread>

#include "platform/ByteOrder.h"
#include "platform/FileSystem.h"
#include "platform/HostUsers.h"
#include "platform/SafeFileWriter.h"
#include "platform/Text.h"
#include "platform/WinError.h"
#include "store/CardLabelRefresher.h"
#include "store/Location.h"
#include "store/RecordCodec.h"

// The store's side that meets the disk and the host: the user, the folders, the library file.

namespace {

// Records move between memory and the file in batches of this many.
constexpr std::size_t kBatchRecords = 256;

// How often a waiting opener tries the lock again.
constexpr std::chrono::milliseconds kLockPollInterval{20};

bool IsAllZero(const PlaylistHeader& header) {
  std::array<std::byte, kHeaderSize> bytes;
  EncodeHeader(header, bytes);
  return std::all_of(bytes.begin(), bytes.end(), [](std::byte b) { return b == std::byte{0}; });
}

PlaylistHeader FreshHeader() {
  PlaylistHeader header{};
  header.headerSize = kHeaderSize;
  header.formatVersion = kFormatVersion;
  return header;
}

// Live keys in store order must be strictly decreasing; the first is compared with 0xFFFFFFFF.
struct UniqueKeyCheck {
  std::uint32_t previous = 0xFFFFFFFF;
  bool unique = true;
  void Add(std::uint32_t key) {
    if (key >= previous) unique = false;
    previous = key;
  }
};

// 0 when the entry exists; creates a missing folder. The Windows error code otherwise, with
// what failed in `detail`.
int EnsureFolder(const std::string& path, bool& created, win::ErrorDetail& detail) {
  created = false;
  platform::FileAttributes attributes;
  const int error = platform::GetFileAttributes(path, attributes);
  if (error == 0) {
    if (attributes.directory) return 0;
    detail = win::Detail(win::kErrorPathNotFound, "using the folder", path,
                         "a file of that name is in the way");
    return win::kErrorPathNotFound;
  }
  if (error != win::kErrorFileNotFound) {
    detail = win::Detail(error, "looking for the folder", path);
    return error;
  }
  if (const int made = platform::CreateDirectory(path)) {
    detail = win::Detail(made, "creating the folder", path);
    return made;
  }
  created = true;
  return 0;
}

}  // namespace

const char* DescribeDbResult(int result) {
  switch (result) {
    case kDbOk:
      return "success";
    case kDbErrNoHeader:
      return "the library file has no header";
    case kDbErrRead:
      return "the library file could not be read";
    case kDbErrNotLoaded:
      return "the library is not loaded";
    case kDbErrBadArg:
      return "invalid argument";
    case kDbErrNotOpen:
      return "the library file is not open";
    case kDbErrSeek:
      return "the library file could not be positioned";
    case kDbErrNewerFile:
      return "the library file was written by a newer version";
    case kDbErrOlderFile:
      return "the library file has an older, unknown format";
    case kDbErrWrite:
      return "the library file could not be written";
    case kDbErrNoUser:
      return "the host has no user of that name";
    case kDbErrNoCoreDir:
      return "the host's data directory is not available";
    case win::kErrorSharingViolation:
      return "the library file is in use by another program";
    case win::kErrorStoppedOnSymlink:
      return "the library file or its lock file is a symbolic link, which is never written through";
    case win::kErrorAccessDenied:
      return "access to the library file was denied";
    case win::kErrorFileNotFound:
      return "a file was not found";
    case win::kErrorPathNotFound:
      return "a folder was not found";
    case win::kErrorDiskFull:
      return "the disk is full";
    case hostusers::kUserNotFound:
      return "the host has no such user";
    case hostusers::kBufferTooSmall:
      return "a name from the host is too long";
    case hostusers::kUsersFileUnusable:
      return "the host's users.ini cannot be used";
    default:
      return result > 0 ? win::DescribeError(result) : "the host reported an error";
  }
}

CPlaylistDB::CPlaylistDB(const std::string& userName) {
  win::ErrorDetail detail;
  FindUserId(userName, detail);
}

CPlaylistDB::CPlaylistDB(const std::string& userName, win::ErrorDetail& detail) {
  FindUserId(userName, detail);
}

CPlaylistDB::~CPlaylistDB() {
  m_file.Close();
}

// --- user and folders --------------------------------------------------------------------------

int CPlaylistDB::FindUserId(const std::string& userName, win::ErrorDetail& detail) {
  if (hostusers::FindUserId(userName, m_userId, detail) == 0) return kDbOk;
  return kDbErrNoUser;
}

int CPlaylistDB::ResolvePath(win::ErrorDetail& detail) {
  detail = {};
  char core[hostusers::kPathBufferSize] = {};
  int coreSize = sizeof core;
  if (hostusers::GetCorePath(core, &coreSize, detail) == kDbErrNoCoreDir) return kDbErrNoCoreDir;
  detail = {};
  std::string path(text::AreaText(core));
  bool created = false;
  if (const int error = EnsureFolder(path, created, detail)) return error;

  char directory[hostusers::kPathBufferSize] = {};
  int directorySize = sizeof directory;
  win::ErrorDetail userError;
  const int userResult =
      hostusers::GetUserDirectory(m_userId, directory, &directorySize, userError);
  int remembered = userResult < 0 ? userResult : 0;
  // Without a name the library would land in the core directory itself, shared by nobody's choice.
  if (directory[0] == '\0') {
    if (userResult < 0) {
      detail = std::move(userError);
      return userResult;
    }
    detail = win::Detail(win::kErrorPathNotFound, "finding the folder of the host's user",
                         std::to_string(m_userId), "the host gave no directory name");
    return detail.code;
  }
  path += '/';
  path += text::AreaText(directory);
  if (const int error = EnsureFolder(path, created, detail)) return error;
  if (created) remembered = 0;

  path += '/';
  path += kLibraryFolderName;
  if (const int error = EnsureFolder(path, created, detail)) return error;
  if (created) remembered = 0;

  m_path = path + '/' + kLibraryFileName;
  if (remembered != 0) detail = std::move(userError);
  return remembered;
}

// --- file ---------------------------------------------------------------------------------------

int CPlaylistDB::Open() {
  win::ErrorDetail detail;
  return Open(detail);
}

int CPlaylistDB::Open(win::ErrorDetail& detail) {
  detail = {};
  if (m_file.IsOpen()) return kDbOk;
  if (const int result = ResolvePath(detail)) return result;

  const auto openFile = [this] {
    return platform::File::Open(m_path, platform::FileAccess::kReadWrite,
                                platform::FileShare::kShareRead, platform::FileCreate::kOpenAlways,
                                m_file);
  };
  // The lock is tried first, so a writer that is refused changes nothing. A read-only file is made
  // writable only when we can read it, and is given its mode back when the open fails all the
  // same: a file that stays closed to us keeps the mode its owner chose.
  platform::FileAttributes attributes;
  int opened = openFile();
  if (opened == win::kErrorAccessDenied && platform::GetFileAttributes(m_path, attributes) == 0 &&
      attributes.readOnly && platform::IsReadable(m_path) &&
      platform::SetReadOnly(m_path, false) == 0) {
    opened = openFile();
    if (opened != 0) platform::SetReadOnly(m_path, true);
  }
  if (opened != 0) return opened;
  if (platform::GetFileAttributes(m_path, attributes) == 0 && attributes.readOnly)
    platform::SetReadOnly(m_path, false);
  // With the lock held, what a save killed halfway left beside the file can go.
  platform::RemoveStaleTemporaryFiles(m_file.Path());

  // A file that cannot be measured or read is never taken for a short one and overwritten.
  std::uint64_t size = 0;
  std::array<std::byte, kHeaderSize> bytes{};
  std::size_t got = 0;
  int error = m_file.Size(size);
  if (error == 0 && size >= kVersion1HeaderSize) error = m_file.ReadAt(0, bytes, got);
  if (error != 0) {
    m_file.Close();
    return error;
  }
  // A library of version 1 with no songs is only 160 bytes long: it is converted, not replaced.
  const bool shortVersion1 = got >= kVersion1HeaderSize && got < kHeaderSize &&
                             byteorder::LoadLittle32(bytes.data()) != kHeaderSize;
  if (got < kHeaderSize && !shortVersion1) {
    m_header = FreshHeader();
    EncodeHeader(m_header, bytes);
    // A header that could not be written is told now, not later as a file without one.
    int written = m_file.Seek(0);
    if (written == 0) written = m_file.Write(bytes);
    if (written == 0) written = m_file.Seek(0);
    if (written != 0) m_file.Close();
    return written;
  }
  DecodeHeader(bytes, m_header);
  if (shortVersion1) return ConvertOrClose();

  std::uint32_t version = 0;
  const int derived = GetVersion(version);
  if (derived == kDbOk && version == 1) return ConvertOrClose();
  if (derived == kDbOk && version > kFormatVersion) {
    m_file.Close();
    return kDbErrNewerFile;
  }
  if (derived != kDbOk || version < kFormatVersion) {
    m_file.Close();
    return kDbErrOlderFile;
  }
  return kDbOk;
}

// A conversion that could not be written leaves the old file as it was, and closed: read as the
// current format it would be garbage.
int CPlaylistDB::ConvertOrClose() {
  const int result = ConvertVersion1();
  if (result != kDbOk) m_file.Close();
  return result;
}

int CPlaylistDB::OpenWhenFree(std::chrono::milliseconds patience) {
  win::ErrorDetail detail;
  return OpenWhenFree(patience, detail);
}

int CPlaylistDB::OpenWhenFree(std::chrono::milliseconds patience, win::ErrorDetail& detail) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  for (;;) {
    const int result = Open(detail);
    if (result != win::kErrorSharingViolation || std::chrono::steady_clock::now() >= deadline)
      return result;
    std::this_thread::sleep_for(kLockPollInterval);
  }
}

int CPlaylistDB::Close() {
  m_file.Close();
  return m_file.IsOpen() ? 0 : 1;
}

int CPlaylistDB::GetVersion(std::uint32_t& version) const {
  if (IsAllZero(m_header)) return kDbErrNoHeader;
  version = m_header.headerSize != kHeaderSize ? 1 : m_header.formatVersion;
  return kDbOk;
}

// Rewrites a version-1 file in the current format: the 160-byte header becomes a 172-byte one and
// every byte after it follows unchanged, so the file grows by 12 bytes and loses nothing.
int CPlaylistDB::ConvertVersion1() {
  if (!m_file.IsOpen()) return kDbErrNoHeader;
  std::array<std::byte, kVersion1HeaderSize> old{};
  std::size_t got = 0;
  if (m_file.ReadAt(0, old, got) != 0 || got < old.size()) return kDbErrRead;

  PlaylistHeader header = FreshHeader();
  header.recordCount = byteorder::LoadLittle32(old.data());
  header.reserved16 = byteorder::LoadLittle32(old.data() + 4);
  DecodeCardSlot(std::span(old).subspan<8, kCardSlotSize>(), header.cardSlots[0]);
  DecodeCardSlot(std::span(old).subspan<8 + kCardSlotSize, kCardSlotSize>(), header.cardSlots[1]);

  platform::SafeFileWriter writer;
  std::array<std::byte, kHeaderSize> headerBytes;
  EncodeHeader(header, headerBytes);
  int error = writer.Begin(m_file.Path());
  if (error == 0) error = writer.Write(headerBytes);
  std::vector<std::byte> buffer(kBatchRecords * kRecordSize);
  for (std::uint64_t offset = kVersion1HeaderSize; error == 0; offset += got) {
    if ((error = m_file.ReadAt(offset, buffer, got)) != 0 || got == 0) break;
    error = writer.Write(std::span(buffer).first(got));
  }
  if (error == 0) error = writer.Commit();
  if (error != 0) return kDbErrWrite;
  return m_file.Reopen();
}

int CPlaylistDB::Load() {
  const int result = LoadFile();
  m_loadFailed = result != kDbOk;
  return result;
}

int CPlaylistDB::LoadFile() {
  if (!m_file.IsOpen()) return kDbErrNotOpen;
  if (m_file.Seek(0) != 0) return kDbErrNotLoaded;
  std::array<std::byte, kHeaderSize> bytes;
  std::size_t got = 0;
  if (m_file.Read(bytes, got) != 0 || got != bytes.size()) return kDbErrRead;
  PlaylistHeader header;
  DecodeHeader(bytes, header);
  m_header = header;
  if (header.formatVersion > kFormatVersion) return kDbErrNewerFile;
  if (header.formatVersion < kFormatVersion) return kDbErrOlderFile;

  // A count larger than the file holds allocates nothing for records that are not there.
  std::uint64_t size = 0;
  if (m_file.Size(size) != 0) return kDbErrRead;
  const std::uint64_t present =
      (std::max<std::uint64_t>(size, kHeaderSize) - kHeaderSize + kRecordSize - 1) / kRecordSize;
  const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(header.recordCount, present));
  m_records.clear();
  m_records.reserve(count + HeadRoom(count));
  m_loaded = true;
  InvalidatePositions();

  // One pass does what needs every record: decoding, the label refresh, the largest live key and
  // the checks of order and uniqueness; records are large, so each is visited while it is hot.
  const std::string& path = m_file.Path();
  CardLabelRefresher labels(m_header, path.substr(0, path.rfind('/') + 1) + kLabelsFileName);
  m_maxOrderKey = 0;
  bool sorted = true;
  UniqueKeyCheck keys;
  std::vector<std::byte> buffer(kBatchRecords * kRecordSize);
  for (std::size_t first = 0; first < count; first += kBatchRecords) {
    const std::size_t batch = std::min(kBatchRecords, count - first);
    const auto want = std::span(buffer).first(batch * kRecordSize);
    if (m_file.Read(want, got) != 0) {
      m_records.assign(count, SongRecord{});
      return kDbErrRead;
    }
    // A file that ends early leaves the rest zero: such records are hidden.
    std::fill(want.begin() + static_cast<std::ptrdiff_t>(got), want.end(), std::byte{0});
    for (std::size_t i = first; i < first + batch; ++i) {
      SongRecord record;
      DecodeRecord(want.subspan((i - first) * kRecordSize).first<kRecordSize>(), record);
      labels.RefreshCardLabels(record);
      if (i > 0 && ComesBefore(record, m_records.back())) sorted = false;
      m_records.push_back(record);
      if (!IsLive(record)) continue;
      m_maxOrderKey = std::max(m_maxOrderKey, record.orderKey);
      keys.Add(record.orderKey);
    }
  }

  if (!sorted) {
    Sort();
    keys = UniqueKeyCheck();
    for (const SongRecord& record : m_records)
      if (IsLive(record)) keys.Add(record.orderKey);
  }
  if (!keys.unique) return Renumber(false);
  return kDbOk;
}

int CPlaylistDB::Save() {
  if (!m_file.IsOpen()) return kDbErrNotOpen;
  // What a failed load left in memory is not the file: writing it would replace what could not
  // be read. Every writer meets this, whatever it checked before.
  if (m_loadFailed) return kDbErrNotLoaded;
  if (!m_dirty) return kDbOk;

  m_header.headerSize = kHeaderSize;
  m_header.formatVersion = kFormatVersion;
  m_header.recordCount = static_cast<std::uint32_t>(m_records.size());

  // The file whose lock we hold, whatever the host reports meanwhile.
  platform::SafeFileWriter writer;
  int error = writer.Begin(m_file.Path());
  std::vector<std::byte> buffer(std::max(kBatchRecords * kRecordSize, std::size_t{kHeaderSize}));
  if (error == 0) {
    EncodeHeader(m_header, std::span(buffer).first<kHeaderSize>());
    error = writer.Write(std::span(buffer).first(kHeaderSize));
  }
  for (std::size_t first = 0; error == 0 && first < m_records.size(); first += kBatchRecords) {
    const std::size_t batch = std::min(kBatchRecords, m_records.size() - first);
    for (std::size_t i = 0; i < batch; ++i)
      EncodeRecord(m_records[first + i],
                   std::span(buffer).subspan(i * kRecordSize).first<kRecordSize>());
    error = writer.Write(std::span(buffer).first(batch * kRecordSize));
  }
  // The file is never shortened: bytes after the last record stay as they were.
  std::uint64_t offset = kHeaderSize + std::uint64_t{m_records.size()} * kRecordSize;
  for (std::size_t got = 0; error == 0; offset += got) {
    if ((error = m_file.ReadAt(offset, buffer, got)) != 0 || got == 0) break;
    error = writer.Write(std::span(buffer).first(got));
  }
  if (error == 0) error = writer.Commit();
  if (error != 0) return kDbErrWrite;  // still dirty: the next save tries again
  m_dirty = false;
  // The handle still reads the replaced file; one that cannot follow the new file is closed
  // rather than left to serve the old bytes.
  if (const int reopened = m_file.Reopen()) {
    m_file.Close();
    return reopened;
  }
  return kDbOk;
}

int CPlaylistDB::GetLibraryInfo(LibraryInfo* out) {
  win::ErrorDetail detail;
  return GetLibraryInfo(out, detail);
}

int CPlaylistDB::GetLibraryInfo(LibraryInfo* out, win::ErrorDetail& detail) {
  detail = {};
  if (out == nullptr) return kDbErrBadArg;
  if (const int result = ResolvePath(detail)) return result;
  out->libraryFolder = m_path.substr(0, m_path.rfind('/') + 1);
  out->reserved16 = m_header.reserved16;
  out->cardSlots[0] = m_header.cardSlots[0];
  out->cardSlots[1] = m_header.cardSlots[1];
  std::uint32_t version = 0;
  if (const int result = GetVersion(version)) return result;
  out->formatVersion = version;
  return kDbOk;
}
