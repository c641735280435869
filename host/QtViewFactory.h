#pragma once

#include "host/IViewFactory.h"

// The module's view in the window system: the host's widget is the control's window, and the
// music view is its child.
class QtViewFactory final : public IViewFactory {
 public:
  std::unique_ptr<IMusicView> MakeView() override;
  // Null without a parent widget or without the host's application object: a view cannot live
  // outside the host's window.
  com::WindowHandle CreateControlWindow(com::WindowHandle parent) override;
  // The window is the host's: the view's own window has gone with Destroy.
  void DestroyControlWindow(com::WindowHandle window) override;
};
