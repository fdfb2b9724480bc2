// Files that other programs named with characters a typed name may not hold (: * ? " < > |)
// are listed, shown and deleted like any other, in each of the three windows that list a
// folder; a delete that fails says which file and why.
#include "tools/practice/frm_band_manager.h"
#include "tools/practice/frm_lessons.h"
#include "tools/practice/frm_websites.h"

#include "support/double_click.h"
#include "support/list_events.h"
#include "window_test_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// One window's list, driven by the mouse.
struct ListWindow {
    virtual ~ListWindow() = default;
    virtual QListWidget* List() = 0;
    // What the window shows for the entry at `row`.
    virtual QString Show(int row) = 0;
    virtual void Delete(int row) = 0;
};

void DoubleClickListItem(QListWidget* list, int row) {
    DoubleClick(list->viewport(), list->visualItemRect(list->item(row)).center());
}

struct GigWindow : ListWindow {
    WindowFixture& t;
    frmBandManager w;
    explicit GigWindow(WindowFixture& fixture) : t(fixture) {
        w.show();
        QTest::mouseClick(w.mnuOption[1], Qt::LeftButton); // the gig page
    }
    QListWidget* List() override { return w.File1Widget; }
    QString Show(int row) override {
        t.asked.clear();
        DoubleClickListItem(List(), row);
        return t.asked.empty() ? QString() : t.asked.back().prompt;
    }
    void Delete(int row) override {
        ClickListItem(List(), row);
        QTest::mouseClick(w.Command1, Qt::LeftButton);
    }
};

struct SiteWindow : ListWindow {
    frmWebsites w;
    explicit SiteWindow(WindowFixture&) { w.show(); }
    QListWidget* List() override { return w.sitesListWidget; }
    QString Show(int row) override {
        ClickListItem(List(), row);
        return w.SiteLoader->text() + " / " + w.lblDesc->text();
    }
    void Delete(int row) override {
        ClickListItem(List(), row);
        QTest::mouseClick(w.Command3, Qt::LeftButton);
    }
};

struct LessonWindow : ListWindow {
    frmLessons w;
    explicit LessonWindow(WindowFixture&) { w.show(); }
    QListWidget* List() override { return w.lstLessonsWidget; }
    QString Show(int row) override {
        QTest::mouseClick(w.statusPanel, Qt::LeftButton); // the lesson selector
        DoubleClickListItem(List(), row);
        return w.txtLesson->toPlainText();
    }
    void Delete(int row) override {
        QTest::mouseClick(w.statusPanel, Qt::LeftButton);
        ClickListItem(List(), row);
        QTest::mouseClick(w.Command3, Qt::LeftButton); // uninstall, asked first
    }
};

// Keeps a file from being deleted while it lives: the immutable attribute (no permission stops
// root), else a folder without write permission.
class Undeletable {
public:
    explicit Undeletable(fs::path file) : file_(std::move(file)) {
        if (geteuid() == 0) {
            immutable_ = SetImmutable(true);
        } else {
            fs::permissions(file_.parent_path(), fs::perms::owner_write, fs::perm_options::remove);
            immutable_ = true;
        }
    }
    ~Undeletable() {
        if (geteuid() == 0)
            SetImmutable(false);
        else
            fs::permissions(file_.parent_path(), fs::perms::owner_write, fs::perm_options::add);
    }
    bool Holds() const { return immutable_; }

private:
    bool SetImmutable(bool on) {
        const int fd = ::open(file_.c_str(), O_RDONLY);
        int flags = 0;
        bool done = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        if (fd >= 0)
            ::close(fd);
        return done;
    }
    fs::path file_;
    bool immutable_ = false;
};

struct ListedNames : WindowFixture {};
} // namespace

TEST_F(ListedNames, OtherProgramsNamesAreShownDeletedAndUninstalled) {
    struct Case {
        const char* folder;
        std::string name, kept; // kept sorts after name
        std::string bytes;
        QString shown;
        std::function<std::unique_ptr<ListWindow>(WindowFixture&)> open;
    };
    const Case cases[] = {
        {"gigs", "07-04-2002 -- Bar: \"Blue\" <live> | 2?", "07-04-2002 -- Bar: 3", "loud\r\n",
         "07/04/2002: loud", [](WindowFixture& t) { return std::make_unique<GigWindow>(t); }},
        {"sites", "Tabs * for? you", "Tabs: more", "http://example.org/\r\nFree tabs\r\n",
         "http://example.org/ / Free tabs",
         [](WindowFixture& t) { return std::make_unique<SiteWindow>(t); }},
        {"lessons", "Blues: Part 1.rtf", "Blues: Part 2.rtf", "{\\rtf1 Shuffle}", "Shuffle",
         [](WindowFixture& t) { return std::make_unique<LessonWindow>(t); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const fs::path file = root / c.folder / c.name;
        WriteFile(file, c.bytes);
        WriteFile(root / c.folder / c.kept, c.bytes);
        auto window = c.open(*this);
        QListWidget* list = window->List();
        ASSERT_EQ(list->count(), 2);
        ASSERT_EQ(list->item(0)->text(), QString::fromStdString(c.name));
        EXPECT_EQ(window->Show(0), c.shown);

        {
            const Undeletable held(file);
            if (!held.Holds())
                GTEST_SKIP() << "this file system keeps no file from its owner";
            asked.clear();
            window->Delete(0);
            ASSERT_FALSE(asked.empty());
            const Question& failed = asked.back();
            EXPECT_TRUE(failed.prompt.startsWith("Could not delete \""))
                << failed.prompt.toStdString();
            EXPECT_TRUE(failed.prompt.contains(QString::fromStdString(c.name) + "\": "))
                << failed.prompt.toStdString();
            EXPECT_EQ(failed.buttons & vbExclamation, vbExclamation);
            EXPECT_TRUE(fs::exists(file));
        }
        asked.clear();
        window->Delete(0);
        EXPECT_FALSE(fs::exists(file));
        EXPECT_TRUE(fs::exists(root / c.folder / c.kept));
        EXPECT_EQ(list->count(), 1);
        for (const Question& q : asked)
            EXPECT_FALSE(q.prompt.startsWith("Could not")) << q.prompt.toStdString();
    }
}
