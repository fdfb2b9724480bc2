// Every unit-test executable runs on Qt's offscreen platform with its own settings folder, so
// that no test touches a real user's settings or needs a display, with Enter and Escape as the
// three programs have them, and a question that no test answers fails that test instead of
// waiting for a press. What a test changes in the process is put back after it, so that the
// tests hold in any order in one process.
#include "platform/button_rule.h"
#include "support/process_state.h"
#include "support/unexpected_questions.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QTemporaryDir configDir;
    setenv("XDG_CONFIG_HOME", configDir.path().toLocal8Bit().constData(), 1);
    QApplication app(argc, argv);
    UseButtonRule();
    ::testing::InitGoogleTest(&argc, argv);
    FailUnexpectedQuestions();
    RestoreProcessStateAfterEachTest();
    return RUN_ALL_TESTS();
}
