#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

// Points the stand-in host at a fresh temporary folder for the life of the object, so that every
// test is hermetic, and removes the folder afterwards.
class TempDesktopHome {
 public:
  TempDesktopHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ziduz-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    m_path = pattern;
    ::setenv("ZIDUZ_DESKTOP_HOME", m_path.c_str(), 1);
  }
  ~TempDesktopHome() {
    std::error_code ignored;
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(m_path, ignored);
    ::unsetenv("ZIDUZ_DESKTOP_HOME");
  }
  TempDesktopHome(const TempDesktopHome&) = delete;
  TempDesktopHome& operator=(const TempDesktopHome&) = delete;

  const std::string& Path() const { return m_path; }
  std::string Core() const { return m_path + "/core"; }

 private:
  std::string m_path;
};
