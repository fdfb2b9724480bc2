#include "platform/window_map.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace {
struct Atoms {
    xcb_atom_t wmCheck = XCB_ATOM_NONE;
    xcb_atom_t wmState = XCB_ATOM_NONE;
    xcb_atom_t frameExtents = XCB_ATOM_NONE;
    xcb_atom_t requestFrameExtents = XCB_ATOM_NONE;
};

Atoms InternAtoms(xcb_connection_t* connection) {
    constexpr std::array names = {"_NET_SUPPORTING_WM_CHECK", "WM_STATE", "_NET_FRAME_EXTENTS",
                                  "_NET_REQUEST_FRAME_EXTENTS"};
    std::array<xcb_intern_atom_cookie_t, names.size()> cookies{};
    for (size_t i = 0; i < names.size(); ++i)
        cookies[i] = xcb_intern_atom(connection, 0, std::strlen(names[i]), names[i]);
    std::array<xcb_atom_t, names.size()> atoms{};
    for (size_t i = 0; i < names.size(); ++i) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookies[i], nullptr);
        atoms[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(reply);
    }
    return {atoms[0], atoms[1], atoms[2], atoms[3]};
}

// Windows the window manager never sees: menus, lists' popups, tool tips.
bool IsManaged(const QWidget* window) {
    switch (window->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::Desktop:
        return false;
    default:
        return !(window->windowFlags() & Qt::BypassWindowManagerHint);
    }
}

class LateWindowManagerRule : public QObject, public QAbstractNativeEventFilter {
public:
    explicit LateWindowManagerRule(xcb_connection_t* connection)
        : connection_(connection), atoms_(InternAtoms(connection)),
          root_(xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root) {
        retry_.setInterval(kRetryInterval);
        connect(&retry_, &QTimer::timeout, this, &LateWindowManagerRule::AskAgain);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if ((event->type() != QEvent::Show && event->type() != QEvent::Hide) ||
            !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (!widget->isWindow() || !widget->windowHandle() || !IsManaged(widget))
            return false;
        const auto window = static_cast<xcb_window_t>(widget->windowHandle()->winId());
        if (event->type() == QEvent::Hide) {
            waiting_.erase(window);
            return false;
        }
        waiting_[window] = 0;
        // The show event comes before the map request: ask once that has gone out.
        QMetaObject::invokeMethod(
            this,
            [this, window] {
                if (WindowManagerPresent())
                    Ask(window);
            },
            Qt::QueuedConnection);
        return false;
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t" || waiting_.empty())
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        switch (event->response_type & 0x7f) {
        case XCB_REPARENT_NOTIFY: {
            // Framed: the window manager has taken it.
            const auto* reparent = reinterpret_cast<const xcb_reparent_notify_event_t*>(event);
            if (reparent->parent != root_)
                waiting_.erase(reparent->window);
            break;
        }
        case XCB_PROPERTY_NOTIFY: {
            const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event);
            if (property->window == root_) {
                if (property->atom == atoms_.wmCheck && property->state == XCB_PROPERTY_NEW_VALUE)
                    for (const auto& entry : waiting_)
                        Ask(entry.first);
                break;
            }
            const auto found = waiting_.find(property->window);
            if (found == waiting_.end())
                break;
            if (property->atom == atoms_.wmState)
                waiting_.erase(found);
            else if (property->atom == atoms_.frameExtents && found->second > 0)
                Answered(property->window);
            break;
        }
        default:
            break;
        }
        if (waiting_.empty())
            retry_.stop();
        return false;
    }

private:
    // A starting Openbox may read what it is sent and then sleep on it until another event
    // comes: the request is sent again until it is answered.
    static constexpr std::chrono::milliseconds kRetryInterval{250};
    static constexpr int kMostAsks = 240;

    bool WindowManagerPresent() {
        xcb_get_property_reply_t* check = xcb_get_property_reply(
            connection_,
            xcb_get_property(connection_, 0, root_, atoms_.wmCheck, XCB_ATOM_WINDOW, 0, 1),
            nullptr);
        const bool present = check && xcb_get_property_value_length(check) > 0;
        std::free(check);
        return present;
    }

    // A request that only a window manager reading its events answers, after every request sent
    // before it: by its answer, a window the window manager has taken is framed.
    void Ask(xcb_window_t window) {
        const auto found = waiting_.find(window);
        if (found == waiting_.end())
            return;
        if (++found->second > kMostAsks) {
            waiting_.erase(found);
            return;
        }
        xcb_client_message_event_t request{};
        request.response_type = XCB_CLIENT_MESSAGE;
        request.format = 32;
        request.window = window;
        request.type = atoms_.requestFrameExtents;
        xcb_send_event(connection_, 0, root_,
                       XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&request));
        xcb_flush(connection_);
        if (!retry_.isActive())
            retry_.start();
    }

    void AskAgain() {
        std::vector<xcb_window_t> asked;
        for (const auto& [window, asks] : waiting_)
            if (asks > 0)
                asked.push_back(window);
        for (xcb_window_t window : asked)
            Ask(window);
        if (asked.empty())
            retry_.stop();
    }

    void Answered(xcb_window_t window) {
        waiting_.erase(window);
        xcb_get_property_reply_t* state = xcb_get_property_reply(
            connection_,
            xcb_get_property(connection_, 0, window, atoms_.wmState, XCB_ATOM_ANY, 0, 2), nullptr);
        const bool managed = state && state->type != XCB_ATOM_NONE;
        std::free(state);
        if (managed)
            return;
        // Mapped before the window manager looked: withdrawn and mapped again, it reaches the
        // window manager as a new window.
        xcb_unmap_window(connection_, window);
        xcb_map_window(connection_, window);
        xcb_flush(connection_);
    }

    xcb_connection_t* connection_;
    Atoms atoms_;
    xcb_window_t root_;
    // The shown windows not yet taken by a window manager, with how often one was asked.
    std::unordered_map<xcb_window_t, int> waiting_;
    QTimer retry_;
};
} // namespace

void UseLateWindowManagerRule() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    static LateWindowManagerRule rule(x11->connection());
    qApp->installEventFilter(&rule);
    qApp->installNativeEventFilter(&rule);
}
