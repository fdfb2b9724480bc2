#pragma once
// The help window's fixed questions and answers, in list order.
#include <array>

struct HelpTopic {
    // Follows "How do I " in the window's title.
    const char* topic;
    const char* answer;
};

inline constexpr int HelpTopicCount = 35;
const std::array<HelpTopic, HelpTopicCount>& HelpTopics();

// What the window shows before a topic is chosen.
inline constexpr const char* HelpWelcomeTitle = "Welcome To Quillfret!";
extern const char* const HelpWelcomeText;
