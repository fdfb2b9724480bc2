#pragma once
// The real timers of the drum machine and the metronome: playback's drift-free timer, which keeps
// its ticks on absolute deadlines (start + k * interval), so a busy moment never shifts the
// clicks after it.
#include "platform/tool_timer.h"

class DriftFreeTimers : public ToolTimerFactory {
public:
    std::unique_ptr<ToolTimer> Make(int intervalMs) override;
};
