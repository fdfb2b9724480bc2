#pragma once
// The main window's lines of lang.qfl (lines 1 to 114): which control or text each line names.
// Lines 1 to 4 and the lines between the menus' blocks name nothing and are read and dropped.
#include <span>

struct MainWindowLine {
    int line;
    const char* target; // the control's name, "name(i)" for an item of a control array
};

inline constexpr int kMainWindowFirstLine = 1;
inline constexpr int kMainWindowLastLine = 114;

std::span<const MainWindowLine> MainWindowLines();

// The target of a line, nullptr for a line that names nothing.
const char* MainWindowTarget(int line);
