#include "store/RecordCodec.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/ByteOrder.h"

namespace {

// Reads the fields of a record in order, little-endian, from bytes whose size the span fixes.
class FieldReader {
 public:
  explicit FieldReader(const std::byte* bytes) : m_at(bytes) {}
  std::uint32_t U32() {
    const std::uint32_t v = byteorder::LoadLittle32(m_at);
    m_at += 4;
    return v;
  }
  std::uint16_t U16() {
    const std::uint16_t v = byteorder::LoadLittle16(m_at);
    m_at += 2;
    return v;
  }
  std::uint8_t U8() { return std::to_integer<std::uint8_t>(*m_at++); }
  template <std::size_t N>
  void Bytes(char (&area)[N]) {
    std::memcpy(area, m_at, N);
    m_at += N;
  }
  template <std::size_t N>
  void Bytes(std::uint8_t (&area)[N]) {
    std::memcpy(area, m_at, N);
    m_at += N;
  }

 private:
  const std::byte* m_at;
};

class FieldWriter {
 public:
  explicit FieldWriter(std::byte* bytes) : m_at(bytes) {}
  void U32(std::uint32_t v) {
    byteorder::StoreLittle32(m_at, v);
    m_at += 4;
  }
  void U16(std::uint16_t v) {
    byteorder::StoreLittle16(m_at, v);
    m_at += 2;
  }
  void U8(std::uint8_t v) { *m_at++ = static_cast<std::byte>(v); }
  template <std::size_t N>
  void Bytes(const char (&area)[N]) {
    std::memcpy(m_at, area, N);
    m_at += N;
  }
  template <std::size_t N>
  void Bytes(const std::uint8_t (&area)[N]) {
    std::memcpy(m_at, area, N);
    m_at += N;
  }

 private:
  std::byte* m_at;
};

// One description of each layout serves both directions.
template <typename Io, typename Slot>
void CardSlotFields(Io& io, Slot& slot) {
  io.Bytes(slot.label);
  io.Bytes(slot.cardId);
}

void ReadSlot(FieldReader& in, CardSlot& slot) {
  CardSlotFields(in, slot);
  slot.labelCurrent = in.U8();
  slot.notSelectable = in.U8();
  in.Bytes(slot.opaque);
}

void WriteSlot(FieldWriter& out, const CardSlot& slot) {
  CardSlotFields(out, slot);
  out.U8(slot.labelCurrent);
  out.U8(slot.notSelectable);
  out.Bytes(slot.opaque);
}

}  // namespace

void DecodeCardSlot(std::span<const std::byte, kCardSlotSize> bytes, CardSlot& slot) {
  FieldReader in(bytes.data());
  ReadSlot(in, slot);
}

void EncodeCardSlot(const CardSlot& slot, std::span<std::byte, kCardSlotSize> bytes) {
  FieldWriter out(bytes.data());
  WriteSlot(out, slot);
}

void DecodeHeader(std::span<const std::byte, kHeaderSize> bytes, PlaylistHeader& header) {
  FieldReader in(bytes.data());
  header.headerSize = in.U32();
  header.recordCount = in.U32();
  header.formatVersion = in.U32();
  header.reserved12 = in.U32();
  header.reserved16 = in.U32();
  ReadSlot(in, header.cardSlots[0]);
  ReadSlot(in, header.cardSlots[1]);
}

void EncodeHeader(const PlaylistHeader& header, std::span<std::byte, kHeaderSize> bytes) {
  FieldWriter out(bytes.data());
  out.U32(header.headerSize);
  out.U32(header.recordCount);
  out.U32(header.formatVersion);
  out.U32(header.reserved12);
  out.U32(header.reserved16);
  WriteSlot(out, header.cardSlots[0]);
  WriteSlot(out, header.cardSlots[1]);
}

void DecodeRecord(std::span<const std::byte, kRecordSize> bytes, SongRecord& record) {
  // The struct's layout is the file's (checked field by field at compile time), so on a
  // little-endian machine the bytes are the record.
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&record, bytes.data(), kRecordSize);
    return;
  }
  FieldReader in(bytes.data());
  record.reserved0 = in.U32();
  record.orderKey = in.U32();
  record.changeFlags = in.U16();
  record.padding10 = in.U16();
  record.syncState = in.U32();
  record.reserved16 = in.U32();
  record.durationSeconds = in.U32();
  in.Bytes(record.location);
  in.Bytes(record.deviceFileName);
  in.Bytes(record.artist);
  in.Bytes(record.album);
  in.Bytes(record.title);
  in.Bytes(record.libraryPath);
  in.Bytes(record.sourcePath);
  record.padding1235 = in.U8();
}

void EncodeRecord(const SongRecord& record, std::span<std::byte, kRecordSize> bytes) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(bytes.data(), &record, kRecordSize);
    return;
  }
  FieldWriter out(bytes.data());
  out.U32(record.reserved0);
  out.U32(record.orderKey);
  out.U16(record.changeFlags);
  out.U16(record.padding10);
  out.U32(record.syncState);
  out.U32(record.reserved16);
  out.U32(record.durationSeconds);
  out.Bytes(record.location);
  out.Bytes(record.deviceFileName);
  out.Bytes(record.artist);
  out.Bytes(record.album);
  out.Bytes(record.title);
  out.Bytes(record.libraryPath);
  out.Bytes(record.sourcePath);
  out.U8(record.padding1235);
}

void DecodeCardLabelEntry(std::span<const std::byte, kCardLabelEntrySize> bytes,
                          CardLabelEntry& entry) {
  FieldReader in(bytes.data());
  CardSlotFields(in, entry);
}

void EncodeCardLabelEntry(const CardLabelEntry& entry,
                          std::span<std::byte, kCardLabelEntrySize> bytes) {
  FieldWriter out(bytes.data());
  CardSlotFields(out, entry);
}
