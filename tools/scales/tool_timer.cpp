#include "tools/scales/tool_timer.h"

#include "platform/vb_timer.h"

namespace {
class WindowTimer : public ToolTimer {
public:
    explicit WindowTimer(int intervalMs) : timer_(intervalMs, false) {
        timer_.Timer = [this] {
            if (Timer)
                Timer();
        };
    }
    bool Enabled() const override { return timer_.Enabled(); }
    void SetEnabled(bool on) override { timer_.SetEnabled(on); }

private:
    VbTimer timer_;
};
} // namespace

std::unique_ptr<ToolTimer> MakeWindowTimer(int intervalMs) {
    return std::make_unique<WindowTimer>(intervalMs);
}
