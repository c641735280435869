#pragma once

#include <memory>

#include "platform/com/HostedControl.h"
#include "view/IMusicView.h"

// The window system's part of creating the control's music view.
class IViewFactory {
 public:
  virtual ~IViewFactory() = default;
  virtual std::unique_ptr<IMusicView> MakeView() = 0;
  // The control's own window inside the host's; null when it cannot be made.
  virtual com::WindowHandle CreateControlWindow(com::WindowHandle parent) = 0;
  virtual void DestroyControlWindow(com::WindowHandle window) = 0;
};

// The factory the module's class factory gives new controls.
IViewFactory& ModuleViewFactory();
// Replaces it (null restores the module's own); the factory must outlive every control.
void SetModuleViewFactory(IViewFactory* factory);
