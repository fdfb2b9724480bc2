#include "tools/scales/manager_timer.h"

#include "platform/vb_timer.h"

namespace {
class QtManagerTimer : public ManagerTimer {
public:
    explicit QtManagerTimer(int intervalMs) : timer_(intervalMs, false) {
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

std::unique_ptr<ManagerTimer> MakeManagerTimer(int intervalMs) {
    return std::make_unique<QtManagerTimer>(intervalMs);
}
