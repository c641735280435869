/*
 * Keeps the window's place, size, maximized state, colour scheme and last view in the "window"
 * group of an INI file in the desktop home folder. Load starts from the defaults and takes only
 * entries that parse. Save creates the folder, writes the fields and reports whether the sync
 * succeeded. An empty home gives no path, so Load keeps the defaults and Save fails.
 */
#include "desktop/DesktopSettings.h"

#include <QDir>
#include <QSettings>

namespace {

constexpr char kFileName[] = "window.ini";
constexpr char kHighContrast[] = "high-contrast";

}  // namespace

QString DesktopSettings::FilePath(const QString& home) {
  if (home.isEmpty()) return {};
  return home + QLatin1Char('/') + QLatin1String(kFileName);
}

DesktopSettings DesktopSettings::Load(const QString& home) {
  DesktopSettings loaded;
  const QString path = FilePath(home);
  if (path.isEmpty()) return loaded;
  QSettings file(path, QSettings::IniFormat);
  file.beginGroup(QStringLiteral("window"));
  bool ok[4] = {};
  // toInt reports through ok whether each entry held a number; a missing entry reports false.
  const QRect rect(file.value(QStringLiteral("x")).toInt(&ok[0]),
                   file.value(QStringLiteral("y")).toInt(&ok[1]),
                   file.value(QStringLiteral("width")).toInt(&ok[2]),
                   file.value(QStringLiteral("height")).toInt(&ok[3]));
  // A size of nothing, or a number that is not one, leaves the window its default.
  if (ok[0] && ok[1] && ok[2] && ok[3] && rect.width() > 0 && rect.height() > 0)
    loaded.geometry = rect;
  loaded.maximized = file.value(QStringLiteral("maximized"), false).toBool();
  // Only the exact high-contrast text selects that scheme; any other text, or no entry, gives the
  // default.
  loaded.scheme = file.value(QStringLiteral("colors")).toString() == QLatin1String(kHighContrast)
                      ? ColorScheme::kHighContrast
                      : ColorScheme::kDefault;
  loaded.lastView = file.value(QStringLiteral("view")).toString();
  file.endGroup();
  return loaded;
}

bool DesktopSettings::Save(const QString& home) const {
  const QString path = FilePath(home);
  // mkpath also succeeds when the folder already exists.
  if (path.isEmpty() || !QDir().mkpath(home)) return false;
  QSettings file(path, QSettings::IniFormat);
  file.beginGroup(QStringLiteral("window"));
  // Without geometry the old coordinates stay in the file, and Load reads them back.
  if (geometry) {
    file.setValue(QStringLiteral("x"), geometry->x());
    file.setValue(QStringLiteral("y"), geometry->y());
    file.setValue(QStringLiteral("width"), geometry->width());
    file.setValue(QStringLiteral("height"), geometry->height());
  }
  file.setValue(QStringLiteral("maximized"), maximized);
  file.setValue(QStringLiteral("colors"), scheme == ColorScheme::kHighContrast
                                              ? QLatin1String(kHighContrast)
                                              : QLatin1String("default"));
  file.setValue(QStringLiteral("view"), lastView);
  file.endGroup();
  // QSettings writes a new file and renames it over the old one.
  file.sync();
  return file.status() == QSettings::NoError;
}
