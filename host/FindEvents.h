#pragma once

#include <span>

#include "platform/com/Variant.h"
#include "view/logic/LibraryFind.h"

class CCardLabels;
class IMusicView;

// The host's Find, service events 13 to 15, over the view's library. The search state lives as
// long as the control.
class FindEvents {
 public:
  static bool Handles(com::DISPID dispid) { return dispid >= 13 && dispid <= 15; }

  // 13 begin (search text, match-case flag, a value not used); 14 next (out name, out location,
  // out position, out found); 15 go to (position, a value not used). Arguments of other types
  // answer DISP_E_TYPEMISMATCH and change nothing.
  com::HRESULT OnEvent(com::DISPID dispid, std::span<com::Variant> arguments, IMusicView& view,
                       const CCardLabels& labels);

  const LibraryFind& Search() const { return m_find; }

 private:
  com::HRESULT Begin(std::span<com::Variant> arguments);
  com::HRESULT Next(std::span<com::Variant> arguments, IMusicView& view, const CCardLabels& labels);
  com::HRESULT GoTo(std::span<com::Variant> arguments, IMusicView& view);

  LibraryFind m_find;
};
