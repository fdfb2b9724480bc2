#include "shell/main_toolbar.h"

#include "platform/program_folder.h"

#include <QAction>
#include <QPainter>
#include <QToolBar>
#include <gtest/gtest.h>

TEST(MainToolbar, ThirtyFiveEntriesWithTheirTooltipsInOrder) {
    // Index, key, tooltip; "-" a separator.
    const char* const expected[35][2] = {
        {"new", "New"},
        {"open", "Open"},
        {"save", "Save"},
        {"-", ""},
        {"print", "Print"},
        {"properties", "File Properties"},
        {"-", ""},
        {"playall", "Play All"},
        {"playfromhere", "Play From Here"},
        {"stop", "Stop"},
        {"qf3", "Check for Updates"},
        {"-", ""},
        {"bend", "String Bend"},
        {"hammer", "Hammer On / Pull Off"},
        {"slide", "Slide"},
        {"vibrato", "Vibrato"},
        {"whammy", "Whammy Bar"},
        {"dive", "Dive and Return with Whammy Bar"},
        {"ghostnote", "Ghost Note"},
        {"harmonic", "Harmonic "},
        {"fade", "Fade In"},
        {"tap", "Tapping"},
        {"slap", "Slap"},
        {"pop", "Pop"},
        {"ring", "Ring On"},
        {"dead", "Dead Note"},
        {"staccato", "Staccato Note"},
        {"jump", "Jump to Next Note"},
        {"-", ""},
        {"wholenote", "Whole Note"},
        {"halfnote", "Half Note"},
        {"triplet", "Third Note"},
        {"quarternote", "Quarter Note"},
        {"eighthnote", "Eighth Note"},
        {"sixteenthnote", "Sixteenth Note"},
    };
    QToolBar bar;
    const MainToolbar toolbar = BuildMainToolbar(&bar);
    ASSERT_EQ(toolbar.Buttons.size(), 35);
    ASSERT_EQ(bar.actions().size(), 35);
    for (int i = 0; i < 35; ++i) {
        QAction* b = toolbar.Button(i + 1);
        if (QString(expected[i][0]) == "-") {
            EXPECT_TRUE(b->isSeparator()) << i + 1;
            continue;
        }
        EXPECT_FALSE(b->isSeparator()) << i + 1;
        EXPECT_EQ(b->data().toString(), expected[i][0]) << i + 1;
        EXPECT_EQ(b->toolTip(), expected[i][1]) << i + 1;
        EXPECT_TRUE(b->text().isEmpty()) << i + 1; // a picture, no caption
        EXPECT_FALSE(b->icon().isNull()) << "no picture for " << expected[i][0];
    }
}

TEST(MainToolbar, KeyDispatchIsExactAndCaseSensitive) {
    using K = ToolbarCommand::Kind;
    struct Case {
        const char* key;
        K kind;
        const char* item;
        int value;
    };
    const Case cases[] = {
        {"new", K::Menu, "mnuFileNew", 0},
        {"properties", K::Menu, "mnuFileProperties", 0},
        {"stop", K::Menu, "mnuPlaybackStop", 0},
        {"qf3", K::Menu, "mnuNewVersionCheck", 0},
        {"bend", K::Key, "", 66},
        {"ghostnote", K::Key, "", 71},
        {"harmonic", K::Key, "", 77},
        {"staccato", K::Key, "", 90},
        {"jump", K::Key, "", 74},
        {"wholenote", K::NoteLength, "", 16},
        {"triplet", K::NoteLength, "", 3},
        {"sixteenthnote", K::NoteLength, "", 1},
    };
    for (const Case& c : cases) {
        const auto command = ToolbarCommandFor(c.key);
        ASSERT_TRUE(command.has_value()) << c.key;
        EXPECT_EQ(command->kind, c.kind) << c.key;
        EXPECT_STREQ(command->item, c.item) << c.key;
        EXPECT_EQ(command->value, c.value) << c.key;
    }
    for (const char* other : {"Bend", "ghost", "printpreview", "copy", ""})
        EXPECT_FALSE(ToolbarCommandFor(other).has_value()) << other;
}

TEST(MainToolbar, ImageListHoldsFortyOnePictures) {
    const QStringList keys = ToolbarPictureKeys();
    EXPECT_EQ(keys.size(), 41);
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()).size(), 41);
    for (const QString& key : keys)
        EXPECT_FALSE(ToolbarPicture(key).pixmap(16, 16).isNull()) << key.toStdString();
    EXPECT_TRUE(ToolbarPicture("nosuchpicture").isNull());
}

// A picture read only when first drawn draws what the file read at once draws, in every mode the
// toolbar's buttons take (a locked toolbar's buttons are disabled).
TEST(MainToolbar, PicturesDrawAsTheirFilesDo) {
    for (const QString& key : ToolbarPictureKeys()) {
        const QIcon file(QString::fromStdString(
            InProgramFolder("toolbar/" + key.toStdString() + ".xpm").string()));
        const QIcon picture = ToolbarPicture(key);
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active}) {
            EXPECT_EQ(picture.pixmap(16, 16, mode).toImage(), file.pixmap(16, 16, mode).toImage())
                << key.toStdString() << " mode " << mode;
            EXPECT_EQ(picture.actualSize(QSize(24, 24), mode), file.actualSize(QSize(24, 24), mode))
                << key.toStdString();
        }
        QImage drawn(23, 22, QImage::Format_ARGB32), expected = drawn;
        for (auto [icon, image] : {std::pair{&picture, &drawn}, std::pair{&file, &expected}}) {
            image->fill(Qt::white);
            QPainter painter(image);
            icon->paint(&painter, QRect(3, 3, 16, 16));
        }
        EXPECT_EQ(drawn, expected) << key.toStdString();
    }
}
