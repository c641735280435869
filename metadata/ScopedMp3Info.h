#pragma once

#include <string>

#include "metadata/Mp3Info.h"
#include "metadata/Mp3Texts.h"
#include "metadata/ReadMp3Info.h"

// An Mp3Info whose texts are released when it goes, so no caller can forget FreeMp3Info.
class ScopedMp3Info {
 public:
  ScopedMp3Info() = default;
  ~ScopedMp3Info() { FreeMp3Info(m_info); }
  ScopedMp3Info(const ScopedMp3Info&) = delete;
  ScopedMp3Info& operator=(const ScopedMp3Info&) = delete;

  // Releases what an earlier read left, then reads `path`.
  int Read(const std::string& path) {
    FreeMp3Info(m_info);
    return ReadMp3Info(path, m_info);
  }

  Mp3Info& Get() { return m_info; }
  const Mp3Info& Get() const { return m_info; }
  Mp3Info* operator->() { return &m_info; }
  const Mp3Info* operator->() const { return &m_info; }

 private:
  Mp3Info m_info;
};
