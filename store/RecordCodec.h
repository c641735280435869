/*
 * Declares the conversions between the library's record structs and their little-endian bytes;
 * each takes a span of exactly the record's size.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "store/SongRecord.h"

// Conversions between the library records and their little-endian bytes.

void DecodeCardSlot(std::span<const std::byte, kCardSlotSize> bytes, CardSlot& slot);
void EncodeCardSlot(const CardSlot& slot, std::span<std::byte, kCardSlotSize> bytes);
void DecodeHeader(std::span<const std::byte, kHeaderSize> bytes, PlaylistHeader& header);
void EncodeHeader(const PlaylistHeader& header, std::span<std::byte, kHeaderSize> bytes);
// Decoding sets every byte of the record, padding fields included, and encoding writes every byte
// of the span.
void DecodeRecord(std::span<const std::byte, kRecordSize> bytes, SongRecord& record);
void EncodeRecord(const SongRecord& record, std::span<std::byte, kRecordSize> bytes);
void DecodeCardLabelEntry(std::span<const std::byte, kCardLabelEntrySize> bytes,
                          CardLabelEntry& entry);
void EncodeCardLabelEntry(const CardLabelEntry& entry,
                          std::span<std::byte, kCardLabelEntrySize> bytes);
