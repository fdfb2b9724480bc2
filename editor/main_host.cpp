#include "editor/main_host.h"

namespace {
MainHost* mainHost = nullptr;
}

MainHost* Main() { return mainHost; }
void SetMain(MainHost* host) { mainHost = host; }
