#include "platform/qt_translations.h"

#include "platform/msgbox.h"
#include "support/when_modal.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTranslator>
#include <gtest/gtest.h>

#include <string>

namespace {
// Qt's translation of one case, taken out again after it.
struct Installed {
    QTranslator* translator;
    ~Installed() {
        if (translator) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
};
} // namespace

// A real box's standard buttons in the desktop's language, answered by a click; a language Qt has
// no texts for keeps its English ones.
TEST(QtTranslations, AMessageBoxSpeaksTheDesktopsLanguage) {
    struct Case {
        const char* locale;
        bool translated;
        std::string yes, no;
    };
    const Case cases[] = {
        {"de_DE", true, "&Ja", "&Nein"},
        {"sw_TZ", false, "&Yes", "&No"},
    };
    SetMsgBoxFallback(nullptr);
    for (const Case& c : cases) {
        const Installed installed{UseQtTranslations(QLocale(c.locale))};
        EXPECT_EQ(installed.translator != nullptr, c.translated) << c.locale;
        QString yes, no;
        WhenModal<QMessageBox>([&](QMessageBox* box) {
            yes = box->button(QMessageBox::Yes)->text();
            no = box->button(QMessageBox::No)->text();
            QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
        });
        EXPECT_EQ(MsgBox("Go on?", vbYesNo | vbQuestion), vbNo) << c.locale;
        EXPECT_EQ(yes.toStdString(), c.yes) << c.locale;
        EXPECT_EQ(no.toStdString(), c.no) << c.locale;
    }
}
