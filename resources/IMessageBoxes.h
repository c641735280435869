#pragma once

#include <string>

enum class MessageButtons { kOk, kOkCancel };
enum class MessageIcon { kInformation, kWarning, kQuestion };
enum class MessageAnswer { kOk, kCancel };

// The view's message boxes, modal; tests answer them without a window.
class IMessageBoxes {
 public:
  virtual ~IMessageBoxes() = default;
  virtual MessageAnswer Show(const std::string& text, const std::string& caption,
                             MessageButtons buttons, MessageIcon icon) = 0;
};
