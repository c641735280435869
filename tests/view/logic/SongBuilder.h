/*
 * Builds a SongRecord for tests by chained setters that each return the builder, so a case is
 * written as one expression. A record the setters leave alone is zero apart from its location.
 */
#pragma once

#include <string_view>

#include "platform/Text.h"
#include "store/Location.h"
#include "store/SongRecord.h"

// A record with only the fields a test names; the rest stays zero.
class SongBuilder {
 public:
  // Untouched songs sit on the console (card ID "0"), so only tests that care about location call
  // At.
  SongBuilder() { SetLocation(m_record, "0", ""); }

  SongBuilder& Artist(std::string_view text) { return Copy(m_record.artist, text); }
  SongBuilder& Title(std::string_view text) { return Copy(m_record.title, text); }
  SongBuilder& Album(std::string_view text) { return Copy(m_record.album, text); }
  SongBuilder& Source(std::string_view text) { return Copy(m_record.sourcePath, text); }
  SongBuilder& Device(std::string_view text) { return Copy(m_record.deviceFileName, text); }
  SongBuilder& At(std::string_view cardId, std::string_view label) {
    SetLocation(m_record, cardId, label);
    return *this;
  }
  SongBuilder& Seconds(std::uint32_t seconds) {
    m_record.durationSeconds = seconds;
    return *this;
  }
  SongBuilder& State(std::uint32_t syncState) {
    m_record.syncState = syncState;
    return *this;
  }
  SongBuilder& Flags(std::uint16_t changeFlags) {
    m_record.changeFlags = changeFlags;
    return *this;
  }
  SongBuilder& Key(std::uint32_t orderKey) {
    m_record.orderKey = orderKey;
    return *this;
  }

  // The implicit conversion lets a builder stand where a SongRecord is expected, as in the
  // std::vector<SongRecord> initialisers of the tests.
  operator const SongRecord&() const { return m_record; }
  const SongRecord& Get() const { return m_record; }

 private:
  // N is deduced from the field, so CopyToArea knows the size of each fixed text area.
  template <std::size_t N>
  SongBuilder& Copy(char (&area)[N], std::string_view text) {
    text::CopyToArea(area, text);
    return *this;
  }

  // Value-initialised, so every field no setter touches is zero.
  SongRecord m_record{};
};
