#include "editor/frm_percussion.h"

#include "platform/title_bar.h"

#include "document/score_model.h"
#include "editor/drum_list.h"
#include "editor/main_host.h"
#include "language/language_file.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QStyle>

#include <cmath>
#include <functional>

namespace {
constexpr int kShiftFromEditor = 4; // the key map lets these through on a percussion track

// The arrow and delete images act as soon as a button goes down on them, any button.
class PressImage : public QLabel {
public:
    explicit PressImage(QWidget* parent) : QLabel(parent) {}
    std::function<void()> MouseDown;

protected:
    void mousePressEvent(QMouseEvent* e) override {
        e->accept();
        if (MouseDown)
            MouseDown();
    }
};
} // namespace

frmPercussion::frmPercussion(MainHost& host, QWidget* owner)
    : QWidget(owner, Qt::Tool), host_(host) {
    UseFixedTitleBar(this, CloseBox::Shown);
    setObjectName("frmPercussion");
    setWindowTitle("Percussion Editor");
    chkAuto = new QCheckBox("Automatically move to the next beat", this);
    chkAuto->setObjectName("chkAuto");
    chkAuto->setGeometry(8, 0, 289, 25);
    List1Widget = new QListWidget(this);
    List1Widget->setObjectName("List1");
    List1Widget->setGeometry(8, 24, 369, 171);
    // Several columns, filled top to bottom as a VB list box lays them out.
    List1Widget->setFlow(QListView::TopToBottom);
    List1Widget->setWrapping(true);
    List1Widget->setResizeMode(QListView::Adjust);
    List1 = std::make_unique<VbList>(List1Widget);
    for (const QString& name : DrumList::NumberedNames())
        List1->AddItem(name);
    List1->Click = [this] { List1_Click(); };

    Image4 = NewImage("Move Up", 38, {40, 207, 24, 24});
    Image3 = NewImage("Move Left", 37, {15, 232, 24, 24});
    Image1 = NewImage("Move Right", 39, {66, 233, 24, 24});
    Image2 = NewImage("Move Down", 40, {40, 258, 24, 24});
    Image6 = NewImage("Delete Note", 46, {42, 234, 21, 21});
    const std::pair<QLabel*, QStyle::StandardPixmap> pictures[] = {
        {Image4, QStyle::SP_ArrowUp},
        {Image3, QStyle::SP_ArrowLeft},
        {Image1, QStyle::SP_ArrowRight},
        {Image2, QStyle::SP_ArrowDown},
        {Image6, QStyle::SP_DialogDiscardButton}};
    for (const auto& [image, picture] : pictures)
        image->setPixmap(style()->standardIcon(picture).pixmap(image->size() - QSize(4, 4)));

    Label1 = new QLabel("Position this window so that you can see your document beneath it. Then "
                        "use the arrow buttons  on the left to navigate around the document, and "
                        "click a drum to write it to the document.",
                        this);
    Label1->setObjectName("Label1");
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setGeometry(104, 208, 265, 81);
    Form_Load();
    resize(369, 288);
}

frmPercussion::~frmPercussion() = default;

QLabel* frmPercussion::NewImage(const QString& tip, int keyCode, const QRect& place) {
    auto* image = new PressImage(this);
    image->setToolTip(tip);
    image->setAlignment(Qt::AlignCenter);
    image->setGeometry(place);
    image->MouseDown = [this, keyCode] { host_.picDocument_KeyDown(keyCode, kShiftFromEditor); };
    return image;
}

void frmPercussion::List1_Click() {
    if (List1->ListIndex() < 0)
        return;
    // A six-string track takes no drum keys: nothing is written, sounded or moved.
    if (!host_.DrawAndStorePercussionNote(DrumList::KeyOf(List1->ListIndex())))
        return;
    if (chkAuto->isChecked())
        host_.picDocument_KeyDown(39, kShiftFromEditor);
}

void frmPercussion::Form_Load() {
    ApplyLanguageBlock(279, 3, [this](int line, const QString& text) {
        if (line == 279)
            setWindowTitle(text);
        else if (line == 280)
            chkAuto->setText(text);
        else
            Label1->setText(text);
    });
}

void frmPercussion::Form_Resize(int w, int h) {
    // Below zero a size fails in VB and that step is passed over; Qt would clamp instead.
    if (w >= 0)
        List1Widget->resize(w, List1Widget->height());
    const std::pair<QLabel*, int> tops[] = {{Image4, 81}, {Image1, 55}, {Image2, 30},
                                            {Image3, 55}, {Image6, 54}, {Label1, 80}};
    for (const auto& [control, above] : tops)
        control->move(control->x(), h - above);
    if (h - 110 >= 0)
        List1Widget->resize(List1Widget->width(), h - 110);
    if (const int columns = int(std::floor(w / 110.0)); columns >= 1)
        List1Widget->setProperty("columns", columns);
    const int columns = List1Widget->property("columns").toInt();
    // The list's own width, not its viewport's: the viewport follows only once Qt lays it out.
    const int inner = List1Widget->width() - 2 * List1Widget->frameWidth();
    if (columns >= 1 && inner >= columns)
        List1Widget->setGridSize({inner / columns, List1Widget->fontMetrics().height() + 2});
}

void frmPercussion::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize(width(), height());
}

frmPercussion& ShowPercussionEditor(MainHost& host) {
    auto* window = qobject_cast<frmPercussion*>(host.LoadedWindow("frmPercussion"));
    if (!window) {
        QWidget* owner = host.Window();
        window = new frmPercussion(host, owner);
        host.RegisterWindow("frmPercussion", window);
        if (owner)
            window->move(owner->geometry().center() - window->rect().center());
    }
    window->show();
    window->raise();
    window->activateWindow();
    return *window;
}
