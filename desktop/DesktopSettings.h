#pragma once

#include <QRect>
#include <QString>
#include <optional>

// The host colours the desktop gives its views.
enum class ColorScheme { kDefault, kHighContrast };

// What the desktop's window remembers from one start to the next: its place and size, its
// colours and the view it showed. Kept in "window.ini" in the desktop home folder.
struct DesktopSettings {
  // The window's frame position and client size; none before the first close.
  std::optional<QRect> geometry;
  bool maximized = false;
  ColorScheme scheme = ColorScheme::kDefault;
  // The view list's name of the view shown last; empty before the first close.
  QString lastView;

  // The file in `home`; empty for an empty home.
  static QString FilePath(const QString& home);
  // What the file holds; the defaults for a file that is missing or holds nothing of ours.
  static DesktopSettings Load(const QString& home);
  // False when the file could not be written.
  bool Save(const QString& home) const;
};
