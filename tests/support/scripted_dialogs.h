#pragma once
// A file-dialog answerer that records every request and answers from a script of chosen names:
// an empty name, or an empty script, cancels.
#include "platform/common_dialog.h"

#include <QString>

#include <deque>
#include <optional>
#include <vector>

inline DialogAnswerer ScriptedDialogs(std::vector<DialogRequest>& requests,
                                      std::deque<QString>& chosen) {
    return [&requests, &chosen](const DialogRequest& request) -> std::optional<DialogAnswer> {
        requests.push_back(request);
        if (chosen.empty())
            return std::nullopt;
        const QString name = chosen.front();
        chosen.pop_front();
        if (name.isEmpty())
            return std::nullopt;
        return DialogAnswer{name};
    };
}
