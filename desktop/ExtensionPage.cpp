/*
 * Copies the extension page bundled as a Qt resource into the host's installation folder, only
 * when no file is there yet, creating the folder first and writing through the platform's safe
 * file writer.
 */
#include "desktop/ExtensionPage.h"

#include <QFile>
#include <string>

#include "platform/DesktopHome.h"
#include "platform/FileSystem.h"
#include "platform/HostUsers.h"
#include "platform/SafeFileWriter.h"
#include "platform/Text.h"

bool InstallExtensionPage() {
  char folder[4096] = {};
  int size = sizeof folder;
  // The size is passed by pointer, and any nonzero result counts as failure.
  if (host::GetInstallDirectory(folder, &size) != 0) return false;
  const std::string install(text::AreaText(folder));
  // The file name is appended directly, so the folder text is taken to end in its separator.
  const std::string path = install + "Ziduz.html";
  if (platform::FileExists(path)) return true;
  QFile page(QStringLiteral(":/install/Ziduz.html"));
  if (!page.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = page.readAll();
  // The folder is created without the separator the page name follows.
  if (platform::CreateFolders(install.substr(0, install.size() - 1)) != 0) return false;
  return platform::WriteFileSafely(
             path, std::as_bytes(
                       std::span(bytes.constData(), static_cast<std::size_t>(bytes.size())))) == 0;
}
