#pragma once

#include <cstddef>
#include <cstdint>

// The records of the library files, byte for byte as they are exchanged with the sync component:
// little-endian, no padding beyond the fields listed. The structs are read and written only field by
// field through the tables in RecordCodec.cpp, never by copying a buffer over them.

inline constexpr std::uint32_t kHeaderSize = 172;
inline constexpr std::uint32_t kFormatVersion = 0x00010001;
inline constexpr std::size_t kVersion1HeaderSize = 160;
inline constexpr std::size_t kRecordSize = 1236;
inline constexpr std::size_t kCardSlotSize = 76;
inline constexpr std::size_t kCardLabelEntrySize = 59;

inline constexpr std::size_t kLabelSize = 27;     // up to 26 bytes and a NUL
inline constexpr std::size_t kCardIdSize = 32;    // up to 31 bytes and a NUL
inline constexpr std::size_t kLocationSize = 59;  // card ID, NUL, label, NUL
inline constexpr std::size_t kFileNameSize = 256;
inline constexpr std::size_t kTagTextSize = 128;
inline constexpr std::size_t kPathSize = 256;

// changeFlags bits
inline constexpr std::uint16_t kSongMoved = 1;
inline constexpr std::uint16_t kSongDeleted = 2;
inline constexpr std::uint16_t kSongNew = 8;

// syncState values (3, 4 and 5 are set by the sync component and behave like kPendingCopy)
inline constexpr std::uint32_t kOnHandheld = 1;
inline constexpr std::uint32_t kPendingCopy = 2;

// The card ID of the console's own memory.
inline constexpr char kConsoleCardId[] = "0";

struct CardSlot {
  char label[kLabelSize];
  char cardId[kCardIdSize];
  std::uint8_t labelCurrent;
  std::uint8_t notSelectable;
  std::uint8_t opaque[15];  // belongs to the sync component; written back as read
};

struct PlaylistHeader {
  std::uint32_t headerSize;
  std::uint32_t recordCount;
  std::uint32_t formatVersion;
  std::uint32_t reserved12;
  std::uint32_t reserved16;
  CardSlot cardSlots[2];
};

struct SongRecord {
  std::uint32_t reserved0;
  std::uint32_t orderKey;
  std::uint16_t changeFlags;
  std::uint16_t padding10;
  std::uint32_t syncState;
  std::uint32_t reserved16;
  std::uint32_t durationSeconds;
  char location[kLocationSize];
  char deviceFileName[kFileNameSize];
  char artist[kTagTextSize];
  char album[kTagTextSize];
  char title[kTagTextSize];
  char libraryPath[kPathSize];
  char sourcePath[kPathSize];
  std::uint8_t padding1235;
};

struct CardLabelEntry {
  char label[kLabelSize];
  char cardId[kCardIdSize];
};

static_assert(sizeof(CardSlot) == kCardSlotSize);
static_assert(offsetof(CardSlot, label) == 0);
static_assert(offsetof(CardSlot, cardId) == 27);
static_assert(offsetof(CardSlot, labelCurrent) == 59);
static_assert(offsetof(CardSlot, notSelectable) == 60);
static_assert(offsetof(CardSlot, opaque) == 61);

static_assert(sizeof(PlaylistHeader) == kHeaderSize);
static_assert(offsetof(PlaylistHeader, headerSize) == 0);
static_assert(offsetof(PlaylistHeader, recordCount) == 4);
static_assert(offsetof(PlaylistHeader, formatVersion) == 8);
static_assert(offsetof(PlaylistHeader, reserved12) == 12);
static_assert(offsetof(PlaylistHeader, reserved16) == 16);
static_assert(offsetof(PlaylistHeader, cardSlots) == 20);

static_assert(sizeof(SongRecord) == kRecordSize);
static_assert(offsetof(SongRecord, reserved0) == 0);
static_assert(offsetof(SongRecord, orderKey) == 4);
static_assert(offsetof(SongRecord, changeFlags) == 8);
static_assert(offsetof(SongRecord, padding10) == 10);
static_assert(offsetof(SongRecord, syncState) == 12);
static_assert(offsetof(SongRecord, reserved16) == 16);
static_assert(offsetof(SongRecord, durationSeconds) == 20);
static_assert(offsetof(SongRecord, location) == 24);
static_assert(offsetof(SongRecord, deviceFileName) == 83);
static_assert(offsetof(SongRecord, artist) == 339);
static_assert(offsetof(SongRecord, album) == 467);
static_assert(offsetof(SongRecord, title) == 595);
static_assert(offsetof(SongRecord, libraryPath) == 723);
static_assert(offsetof(SongRecord, sourcePath) == 979);
static_assert(offsetof(SongRecord, padding1235) == 1235);

static_assert(sizeof(CardLabelEntry) == kCardLabelEntrySize);
static_assert(offsetof(CardLabelEntry, label) == 0);
static_assert(offsetof(CardLabelEntry, cardId) == 27);
