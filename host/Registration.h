#pragma once

#include <string>

#include "platform/com/Hresult.h"

// Registering the module with the classes root and adding the music manager to the host as an
// add-on, and undoing both.
namespace kavel {

inline constexpr char kAddOnName[] = "Kavel";
inline constexpr std::uint32_t kAddOnNumber = 0xBABE0004;
inline constexpr char kAddOnMenuText[] = "&Ziduz";
inline constexpr char kAddOnDisplayName[] = "Ziduz";

// `modulePath` is the module's own file, written into the class and library records.
com::HRESULT RegisterServer(const std::string& modulePath);
com::HRESULT UnregisterServer();

// The "Path" value under the product's Install key; the host's installation folder when there is
// none.
std::string ReadInstallPath();
// The file `name` in the installation folder.
std::string InstallFile(const std::string& installPath, const char* name);

}  // namespace kavel
