/*
 * Creates a music view for each control and uses the host's widget as the control's window. A
 * window is given only when a parent exists and the process runs a QApplication.
 */
#include "host/QtViewFactory.h"

#include <QApplication>

#include "cards/CCardLabels.h"
#include "view/MusicView.h"

std::unique_ptr<IMusicView> QtViewFactory::MakeView() {
  return std::make_unique<MusicView>(CCardLabels::Instance());
}

com::WindowHandle QtViewFactory::CreateControlWindow(com::WindowHandle parent) {
  // qobject_cast yields null both when there is no application object and when it is a plain
  // QCoreApplication without widgets.
  if (parent == nullptr || qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
    return nullptr;
  return parent;
}

void QtViewFactory::DestroyControlWindow(com::WindowHandle) {}

namespace {

IViewFactory* g_factory = nullptr;

}  // namespace

IViewFactory& ModuleViewFactory() {
  static QtViewFactory factory;
  return g_factory != nullptr ? *g_factory : factory;
}

void SetModuleViewFactory(IViewFactory* factory) {
  g_factory = factory;
}
