// The one registration of the shell's services (ui/boxes/app_services.h).
#include "ui/boxes/app_services.h"

namespace {

AppServices* appServices = nullptr;

}  // namespace

void SetAppServices(AppServices* services) { appServices = services; }
AppServices* CurrentAppServices() { return appServices; }
