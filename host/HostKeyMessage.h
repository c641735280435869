#pragma once

#include <cstddef>
#include <cstdint>

// A key message as the host passes it with service event 10: the window system's message and key
// numbers, so that host and module agree on them. The event's arguments are the window (not
// used: key messages go to the keyboard focus), the message, wParam (the key), lParam, the time,
// the point's x and y, and the out handled flag.
namespace hostkeys {

inline constexpr std::int32_t WM_KEYDOWN = 0x0100;
inline constexpr std::int32_t WM_KEYUP = 0x0101;
inline constexpr std::int32_t WM_CHAR = 0x0102;
inline constexpr std::int32_t WM_SYSKEYDOWN = 0x0104;
inline constexpr std::int32_t WM_SYSKEYUP = 0x0105;

inline constexpr std::int32_t VK_TAB = 9;
inline constexpr std::int32_t VK_RETURN = 13;
inline constexpr std::int32_t VK_F1 = 112;
inline constexpr std::int32_t kKeyO = 'O';
inline constexpr std::int32_t kKeyR = 'R';

// Where the message and the key stand among the event's arguments, and the out handled flag.
inline constexpr std::size_t kMessageArgument = 1;
inline constexpr std::size_t kKeyArgument = 2;
inline constexpr std::size_t kHandledArgument = 7;

}  // namespace hostkeys
