/*
 * Defines HRESULT as a signed 32-bit value, with the success tests and the named codes used across
 * the COM layer.
 */
#pragma once

#include <cstdint>

// COM result codes: negative means failure. Only the codes the module and the host use.
namespace com {

using HRESULT = std::int32_t;

// Reinterprets the usual unsigned hex spelling as signed, so any value with the top bit set, such
// as 0x80004005, comes out negative and counts as a failure.
constexpr HRESULT MakeHresult(std::uint32_t bits) {
  return static_cast<HRESULT>(bits);
}
constexpr bool Succeeded(HRESULT result) {
  return result >= 0;
}
constexpr bool Failed(HRESULT result) {
  return result < 0;
}

inline constexpr HRESULT S_OK = 0;
// S_FALSE is non-negative, so Succeeded holds for it too; a caller that needs S_OK exactly must
// compare against it.
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOTIMPL = MakeHresult(0x80004001);
inline constexpr HRESULT E_NOINTERFACE = MakeHresult(0x80004002);
inline constexpr HRESULT E_POINTER = MakeHresult(0x80004003);
inline constexpr HRESULT E_FAIL = MakeHresult(0x80004005);
inline constexpr HRESULT E_UNEXPECTED = MakeHresult(0x8000FFFF);
inline constexpr HRESULT E_ACCESSDENIED = MakeHresult(0x80070005);
inline constexpr HRESULT E_OUTOFMEMORY = MakeHresult(0x8007000E);
inline constexpr HRESULT E_INVALIDARG = MakeHresult(0x80070057);
inline constexpr HRESULT CLASS_E_NOAGGREGATION = MakeHresult(0x80040110);
inline constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = MakeHresult(0x80040111);
inline constexpr HRESULT REGDB_E_CLASSNOTREG = MakeHresult(0x80040154);
inline constexpr HRESULT CO_E_ERRORINDLL = MakeHresult(0x800401F9);
inline constexpr HRESULT CO_E_CLASSSTRING = MakeHresult(0x800401F3);
inline constexpr HRESULT CO_E_DLLNOTFOUND = MakeHresult(0x800401F8);
inline constexpr HRESULT SELFREG_E_TYPELIB = MakeHresult(0x80040200);
inline constexpr HRESULT SELFREG_E_CLASS = MakeHresult(0x80040201);
// This shares its value with SELFREG_E_TYPELIB, so a result alone does not tell the two apart.
inline constexpr HRESULT CONNECT_E_NOCONNECTION = MakeHresult(0x80040200);
inline constexpr HRESULT CONNECT_E_CANNOTCONNECT = MakeHresult(0x80040202);
inline constexpr HRESULT TYPE_E_REGISTRYACCESS = MakeHresult(0x8002801C);
inline constexpr HRESULT DISP_E_BADPARAMCOUNT = MakeHresult(0x8002000E);
inline constexpr HRESULT DISP_E_TYPEMISMATCH = MakeHresult(0x80020005);

// A Windows error code as a result (HRESULT_FROM_WIN32).
constexpr HRESULT HresultFromWin32(int error) {
  // Zero and negative values pass through unchanged; a positive code keeps its low 16 bits under
  // 0x8007, so error 5 becomes 0x80070005, which is E_ACCESSDENIED.
  return error <= 0 ? static_cast<HRESULT>(error)
                    : MakeHresult((static_cast<std::uint32_t>(error) & 0xFFFF) | 0x80070000u);
}

}  // namespace com
