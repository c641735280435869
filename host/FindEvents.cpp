/*
 * Routes the host's three Find events onto one LibraryFind held by this object, so the text and
 * flag that Begin stores are what later Next calls search with. Next asks that search for a match
 * among the view's library records and answers it through four out arguments. GoTo hands a
 * position back to the view. Each handler checks all its argument types first and returns
 * DISP_E_TYPEMISMATCH without touching the search or the view when any of them is wrong.
 */
#include "host/FindEvents.h"

#include <cstdint>
#include <utility>

#include "host/EventArguments.h"
#include "host/HostInterfaces.h"
#include "host/IViewFactory.h"
#include "platform/com/Bstr.h"

using com::HRESULT;
using com::Variant;

using eventargs::Argument;
using eventargs::OutArgument;

HRESULT FindEvents::OnEvent(com::DISPID dispid, std::span<Variant> arguments, IMusicView& view,
                            const CCardLabels& labels) {
  switch (dispid) {
    case host::serviceevent::kFindBegin:
      return Begin(arguments);
    case host::serviceevent::kFindNext:
      return Next(arguments, view, labels);
    case host::serviceevent::kFindGoTo:
      return GoTo(arguments, view);
    default:
      // Service events outside 13 to 15 are accepted and ignored.
      return com::S_OK;
  }
}

HRESULT FindEvents::Begin(std::span<Variant> arguments) {
  const com::Bstr* text = Argument<com::Bstr>(arguments, 0);
  const std::int32_t* matchCase = Argument<std::int32_t>(arguments, 1);
  if (text == nullptr || matchCase == nullptr) return com::DISP_E_TYPEMISMATCH;
  // Any nonzero flag, such as -1, turns case matching on, and only 0 turns it off.
  m_find.Begin(com::BstrToAnsi(*text), *matchCase != 0);
  return com::S_OK;
}

HRESULT FindEvents::Next(std::span<Variant> arguments, IMusicView& view,
                         const CCardLabels& labels) {
  com::Bstr* name = OutArgument<com::Bstr>(arguments, 0);
  com::Bstr* location = OutArgument<com::Bstr>(arguments, 1);
  std::int32_t* position = OutArgument<std::int32_t>(arguments, 2);
  std::int32_t* found = OutArgument<std::int32_t>(arguments, 3);
  // All four outs must be typed references, so a single missing one means nothing is written and
  // the search does not advance.
  if (name == nullptr || location == nullptr || position == nullptr || found == nullptr)
    return com::DISP_E_TYPEMISMATCH;
  const auto answer = m_find.Next(view.LibraryRecords(), labels);
  if (!answer) {
    // The texts and the position stay as the host left them.
    *found = 0;
    return com::S_OK;
  }
  // Both texts are made before anything is answered: running out of memory answers nothing.
  com::Bstr nameText = com::AnsiToBstr(answer->name);
  com::Bstr locationText = com::AnsiToBstr(answer->location);
  *name = std::move(nameText);
  *location = std::move(locationText);
  *position = answer->position;
  *found = 1;
  return com::S_OK;
}

HRESULT FindEvents::GoTo(std::span<Variant> arguments, IMusicView& view) {
  const std::int32_t* position = Argument<std::int32_t>(arguments, 0);
  if (position == nullptr) return com::DISP_E_TYPEMISMATCH;
  // The position goes to the view just as the host sent it, with no range check here.
  view.ShowFoundSong(*position);
  return com::S_OK;
}
