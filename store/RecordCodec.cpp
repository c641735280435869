/*
 * Converts the header, card slot, song record and card label entry between their structs and the
 * little-endian bytes of the library files. Each record type is described by one constexpr table
 * of fields, and DecodeFields and EncodeFields walk the same table: text and opaque bytes are
 * copied as they are, while 2- and 4-byte numbers are converted between little-endian and host
 * order. Static asserts check at compile time that each table covers its record exactly, which is
 * why the walkers need no length handling at run time.
 */
#include "store/RecordCodec.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "platform/ByteOrder.h"
#include "platform/ByteReader.h"

namespace {

// One field of a record: where it starts (the file and the struct share their layout, checked in
// SongRecord.h), how many bytes it takes, and whether it is a little-endian number. Each record
// type has one table, and both directions walk it, so what is decoded is what is encoded.
struct Field {
  std::size_t offset;
  std::size_t size;
  // True for fields converted through byte order; false for bytes copied as they are, such as the
  // texts and the sync component's opaque bytes.
  bool number;
};

constexpr Field Number(std::size_t offset, std::size_t size) {
  return Field{offset, size, true};
}
constexpr Field Bytes(std::size_t offset, std::size_t size) {
  return Field{offset, size, false};
}

// A table must cover its record from the first byte to the last, each byte once, in order, and
// hold numbers only of the widths the helpers know.
template <std::size_t N>
constexpr bool CoversWhole(const std::array<Field, N>& fields, std::size_t size) {
  // For the card slot the widths are 27 + 32 + 1 + 1 + 15 = 76, each field starting where the
  // previous one ended, so `at` ends at kCardSlotSize. A gap, an overlap or a 3-byte number fails
  // the static asserts below.
  std::size_t at = 0;
  for (const Field& field : fields) {
    if (field.offset != at || field.size == 0) return false;
    if (field.number && field.size != 2 && field.size != 4) return false;
    at += field.size;
  }
  return at == size;
}

constexpr std::array<Field, 5> kCardSlotFields{{
    Bytes(offsetof(CardSlot, label), sizeof(CardSlot::label)),
    Bytes(offsetof(CardSlot, cardId), sizeof(CardSlot::cardId)),
    Bytes(offsetof(CardSlot, labelCurrent), sizeof(CardSlot::labelCurrent)),
    Bytes(offsetof(CardSlot, notSelectable), sizeof(CardSlot::notSelectable)),
    Bytes(offsetof(CardSlot, opaque), sizeof(CardSlot::opaque)),
}};

// The header's own words, then both card slots field by field.
constexpr auto kHeaderFields = [] {
  // Fifteen fields: the five header words, then five for each card slot, filled in by the loop
  // below.
  std::array<Field, 5 + 2 * kCardSlotFields.size()> fields{{
      Number(offsetof(PlaylistHeader, headerSize), 4),
      Number(offsetof(PlaylistHeader, recordCount), 4),
      Number(offsetof(PlaylistHeader, formatVersion), 4),
      Number(offsetof(PlaylistHeader, reserved12), 4),
      Number(offsetof(PlaylistHeader, reserved16), 4),
  }};
  std::size_t next = 5;
  for (std::size_t slot = 0; slot < 2; ++slot) {
    for (const Field& field : kCardSlotFields) {
      // Each slot's fields are the card-slot table shifted by that slot's start. Slot 0's cardId
      // lands at 20 + 27 = 47 and slot 1's at 20 + 76 + 27 = 123, and the last field ends at 20 +
      // 2 × 76 = 172.
      fields[next++] =
          Field{offsetof(PlaylistHeader, cardSlots) + slot * sizeof(CardSlot) + field.offset,
                field.size, field.number};
    }
  }
  return fields;
}();

// The two padding fields are listed too, so decoding fills every byte of the struct. The numbers
// take bytes 0 to 24, and the texts then run from 24 to 1235.
constexpr std::array<Field, 15> kSongRecordFields{{
    Number(offsetof(SongRecord, reserved0), 4),
    Number(offsetof(SongRecord, orderKey), 4),
    Number(offsetof(SongRecord, changeFlags), 2),
    Number(offsetof(SongRecord, padding10), 2),
    Number(offsetof(SongRecord, syncState), 4),
    Number(offsetof(SongRecord, reserved16), 4),
    Number(offsetof(SongRecord, durationSeconds), 4),
    Bytes(offsetof(SongRecord, location), sizeof(SongRecord::location)),
    Bytes(offsetof(SongRecord, deviceFileName), sizeof(SongRecord::deviceFileName)),
    Bytes(offsetof(SongRecord, artist), sizeof(SongRecord::artist)),
    Bytes(offsetof(SongRecord, album), sizeof(SongRecord::album)),
    Bytes(offsetof(SongRecord, title), sizeof(SongRecord::title)),
    Bytes(offsetof(SongRecord, libraryPath), sizeof(SongRecord::libraryPath)),
    Bytes(offsetof(SongRecord, sourcePath), sizeof(SongRecord::sourcePath)),
    Bytes(offsetof(SongRecord, padding1235), sizeof(SongRecord::padding1235)),
}};

constexpr std::array<Field, 2> kCardLabelEntryFields{{
    Bytes(offsetof(CardLabelEntry, label), sizeof(CardLabelEntry::label)),
    Bytes(offsetof(CardLabelEntry, cardId), sizeof(CardLabelEntry::cardId)),
}};

static_assert(CoversWhole(kCardSlotFields, kCardSlotSize));
static_assert(CoversWhole(kHeaderFields, kHeaderSize));
static_assert(CoversWhole(kSongRecordFields, kRecordSize));
static_assert(CoversWhole(kCardLabelEntryFields, kCardLabelEntrySize));

template <typename Record, std::size_t N>
void DecodeFields(const std::array<Field, N>& fields, std::span<const std::byte> bytes,
                  Record& record) {
  // Required because the record is filled through a byte pointer with memcpy.
  static_assert(std::is_trivially_copyable_v<Record>);
  auto* const to = reinterpret_cast<std::byte*>(&record);
  platform::ByteReader in(bytes);
  for (const Field& field : fields) {
    const auto taken = in.Take(field.size);
    if (!taken) return;  // the tables cover their record exactly: never taken
    if (!field.number) {
      std::memcpy(to + field.offset, taken->data(), field.size);
    } else if (field.size == 2) {
      const std::uint16_t value = byteorder::LoadLittle16(taken->data());
      std::memcpy(to + field.offset, &value, sizeof value);
    } else {
      const std::uint32_t value = byteorder::LoadLittle32(taken->data());
      std::memcpy(to + field.offset, &value, sizeof value);
    }
  }
}

template <typename Record, std::size_t N>
void EncodeFields(const std::array<Field, N>& fields, const Record& record,
                  std::span<std::byte> bytes) {
  static_assert(std::is_trivially_copyable_v<Record>);
  const auto* const from = reinterpret_cast<const std::byte*>(&record);
  for (const Field& field : fields) {
    if (field.offset + field.size > bytes.size()) return;  // never, as above
    std::byte* const at = bytes.data() + field.offset;
    if (!field.number) {
      std::memcpy(at, from + field.offset, field.size);
    } else if (field.size == 2) {
      // The member is read by memcpy into a local, then stored byte by byte in little-endian
      // order.
      std::uint16_t value;
      std::memcpy(&value, from + field.offset, sizeof value);
      byteorder::StoreLittle16(at, value);
    } else {
      std::uint32_t value;
      std::memcpy(&value, from + field.offset, sizeof value);
      byteorder::StoreLittle32(at, value);
    }
  }
}

}  // namespace

// The fixed-extent spans make every caller pass exactly the record's size, which is why the early
// returns inside the walkers are never taken.
void DecodeCardSlot(std::span<const std::byte, kCardSlotSize> bytes, CardSlot& slot) {
  DecodeFields(kCardSlotFields, bytes, slot);
}

void EncodeCardSlot(const CardSlot& slot, std::span<std::byte, kCardSlotSize> bytes) {
  EncodeFields(kCardSlotFields, slot, bytes);
}

void DecodeHeader(std::span<const std::byte, kHeaderSize> bytes, PlaylistHeader& header) {
  DecodeFields(kHeaderFields, bytes, header);
}

void EncodeHeader(const PlaylistHeader& header, std::span<std::byte, kHeaderSize> bytes) {
  EncodeFields(kHeaderFields, header, bytes);
}

void DecodeRecord(std::span<const std::byte, kRecordSize> bytes, SongRecord& record) {
  DecodeFields(kSongRecordFields, bytes, record);
}

void EncodeRecord(const SongRecord& record, std::span<std::byte, kRecordSize> bytes) {
  EncodeFields(kSongRecordFields, record, bytes);
}

void DecodeCardLabelEntry(std::span<const std::byte, kCardLabelEntrySize> bytes,
                          CardLabelEntry& entry) {
  DecodeFields(kCardLabelEntryFields, bytes, entry);
}

void EncodeCardLabelEntry(const CardLabelEntry& entry,
                          std::span<std::byte, kCardLabelEntrySize> bytes) {
  EncodeFields(kCardLabelEntryFields, entry, bytes);
}
