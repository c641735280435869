#pragma once

#include "host/IViewFactory.h"

// The module's view until the music view is wired in: it keeps what the control gives it and
// shows nothing. FIXME: the music view replaces it.
class HeadlessViewFactory final : public IViewFactory {
 public:
  std::unique_ptr<IMusicView> MakeView() override;
  com::WindowHandle CreateControlWindow(com::WindowHandle parent) override;
  void DestroyControlWindow(com::WindowHandle window) override;
};
