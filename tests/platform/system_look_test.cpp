#include "platform/system_look.h"

#include <QApplication>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {
int Room(QRadioButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    return button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, button).width();
}
} // namespace

// A mode's caption in a fixed window: a long one takes the lines it needs and the layout gives it
// the height; a caption given while the window shows (a language chosen in it) wraps anew.
TEST(WrappedCaption, TakesTheLinesItsWidthNeedsWhateverCaptionComes) {
    const QString longCaption = "Play only the notes of the current track while you edit the score";
    QWidget window;
    window.setFixedSize(200, 160);
    auto* layout = new QVBoxLayout(&window);
    auto* mode = new QRadioButton;
    layout->addWidget(mode);
    layout->addStretch();
    SetWrappedCaption(mode, longCaption);
    EXPECT_EQ(mode->text(), longCaption); // not placed yet: nothing to wrap to
    window.show();
    QApplication::processEvents();

    const auto expectWrapped = [&](int lines) {
        const QStringList shown = mode->text().split('\n');
        EXPECT_EQ(shown.size(), lines) << mode->text().toStdString();
        for (const QString& line : shown)
            EXPECT_LE(mode->fontMetrics().horizontalAdvance(line), Room(mode))
                << line.toStdString();
        EXPECT_EQ(shown.join(' '), longCaption); // broken at blanks, nothing lost
        EXPECT_GE(mode->height(), lines * mode->fontMetrics().height());
    };
    const int lines = int(mode->text().split('\n').size());
    EXPECT_GT(lines, 1);
    expectWrapped(lines);

    SetWrappedCaption(mode, "Short");
    QApplication::processEvents();
    EXPECT_EQ(mode->text(), "Short");
    SetWrappedCaption(mode, longCaption);
    QApplication::processEvents();
    expectWrapped(lines);
}
