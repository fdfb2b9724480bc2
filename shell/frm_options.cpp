/*
 * Builds the options dialog, fills it from the main window's state and the saved settings, and
 * applies each change the moment a control changes; there is no separate confirm step. The
 * constructor runs BuildControls and then Form_Load. Because the handlers are connected by then, a
 * value that Form_Load changes runs its handler too. The choices themselves live in the main
 * window's document, look and widgets or in the settings, so a newly made dialog can read them
 * back.
 */
#include "shell/frm_options.h"

#include "language/language_file.h"
#include "platform/msgbox.h"
#include "platform/numbers.h"
#include "platform/picture_box.h"
#include "platform/program_folder.h"
#include "platform/settings.h"
#include "platform/system_look.h"
#include "platform/title_bar.h"
#include "platform/vb_color.h"
#include "platform/window_place.h"
#include "shell/frm_main.h"
#include "shell/options.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <system_error>

namespace {
constexpr int kCaptionLine = 263;
constexpr int kCaptionCount = 13;

// The four appearance icons, 32 x 32, drawn rather than shipped.
QPixmap Icon(int which) {
    QPixmap pixmap(32, 32);
    // A new QPixmap has undefined content, so it must be filled before the painter draws on it.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x1A, 0x57, 0xBD), 2));
    switch (which) {
    case 0: // an eye: the cursor stands out
        p.drawEllipse(QRectF(3, 9, 26, 14));
        p.setBrush(QColor(0x1A, 0x57, 0xBD));
        p.drawEllipse(QRectF(12, 12, 8, 8));
        break;
    case 1: // tablature lines in one colour
        // y takes the values 6, 11, 16, 21 and 26, which gives five lines.
        for (int y = 6; y <= 26; y += 5)
            p.drawLine(3, y, 29, y);
        break;
    case 2: // a small chart: statistics
        // The bars share a bottom edge, since y plus height is 28 for each: 18 + 10, 10 + 18 and 4
        // + 24.
        p.drawRect(5, 18, 5, 10);
        p.drawRect(13, 10, 5, 18);
        p.drawRect(21, 4, 5, 24);
        break;
    default: // a window: the start window
        p.drawRect(3, 5, 26, 22);
        p.drawLine(3, 11, 29, 11);
        break;
    }
    return pixmap;
}

// The boxes passed in have no text, so the picture and the tooltip, set on both widgets, are what
// tells the user their meaning. The returned row has no parent yet; the caller's addLayout takes
// it over.
QHBoxLayout* IconRow(QCheckBox* box, QLabel* image, int which, const QString& tip) {
    image->setPixmap(Icon(which));
    image->setFixedSize(32, 32);
    box->setToolTip(tip);
    image->setToolTip(tip);
    auto* row = new QHBoxLayout;
    row->addWidget(box);
    row->addWidget(image);
    row->addStretch();
    return row;
}
} // namespace

frmOptions::frmOptions(frmMain& main, QWidget* parent, Loading loading)
    : QDialog(parent), lst_Devices(new QListWidget(this)), lstLanguages(new QListWidget(this)),
      lstColors(new QComboBox(this)), main_(main) {
    UseFixedTitleBar(this, CloseBox::Shown);
    CentreOnScreen(this);
    // This must come before Form_Load, which uses the control pointers set here and counts on the
    // connected handlers.
    BuildControls();
    Form_Load(loading);
}

void frmOptions::BuildControls() {
    setObjectName("frmOptions");
    setWindowTitle("Options");
    QFont face = font();
    face.setPointSizeF(8.25);
    setFont(face);
    setFixedSize(345, 326);

    OptionsTabs = new QTabWidget(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);
    outer->addWidget(OptionsTabs);

    auto* midiTab = new QWidget;
    auto* midi = new QVBoxLayout(midiTab);
    Label2 = new QLabel("Output Device:");
    midi->addWidget(Label2);
    midi->addWidget(lst_Devices.Widget());
    Frame1 = new QGroupBox("Playback in Realtime");
    auto* modes = new QVBoxLayout(Frame1);
    PlayAllTracks = new QRadioButton("Play Notes on All Tracks during Editing");
    PlayNone = new QRadioButton("Don't Play Notes during Editing");
    PlayCurrentTrack = new QRadioButton("Play Notes on Current Track Only during Editing");
    for (QRadioButton* button : {PlayAllTracks, PlayNone, PlayCurrentTrack})
        modes->addWidget(button);
    // Checked before the handlers are connected, so this default does not write doc.PlayMode.
    PlayAllTracks->setChecked(true);
    midi->addWidget(Frame1);
    Check2 = new QCheckBox("Debug Mode");
    // Stays hidden until lst_Devices_Click counts its 200th click.
    Check2->setVisible(false);
    midi->addWidget(Check2);
    OptionsTabs->addTab(midiTab, "M&IDI");

    auto* miscTab = new QWidget;
    auto* misc = new QVBoxLayout(miscTab);
    Frame3 = new QGroupBox("Language");
    auto* language = new QVBoxLayout(Frame3);
    Label3 = new QLabel("Installed Languages: (Double Click to Apply)");
    language->addWidget(Label3);
    language->addWidget(lstLanguages.Widget());
    misc->addWidget(Frame3);
    Frame2 = new QGroupBox("Appearance");
    auto* look = new QGridLayout(Frame2);
    Label1 = new QLabel("Color of Cursor:");
    look->addWidget(Label1, 0, 0);
    // The names go in before lstColors.Click is set, so filling the box cannot change the cursor's
    // colour.
    for (const QString& name : CursorColorNames())
        lstColors.AddItem(name);
    look->addWidget(lstColors.Widget(), 0, 1);
    chkEyeBall = new QCheckBox;
    chkTABOUT = new QCheckBox;
    chkStats = new QCheckBox;
    chkSplash = new QCheckBox;
    Image1 = new QLabel;
    Image2 = new QLabel;
    Image3 = new QLabel;
    Image4 = new QLabel;
    look->addLayout(IconRow(chkEyeBall, Image1, 0, "Make Cursor Stand Out"), 1, 0);
    look->addLayout(IconRow(chkTABOUT, Image2, 1, "Make Tab One Color"), 1, 1);
    look->addLayout(IconRow(chkStats, Image3, 2, "Show Statistics"), 2, 0);
    look->addLayout(IconRow(chkSplash, Image4, 3, "Show Splash Screen"), 2, 1);
    misc->addWidget(Frame2);
    OptionsTabs->addTab(miscTab, "&Miscellaneous");

    // Buttons and boxes run their handlers when their value changes, by code as by the user.
    lst_Devices.Click = [this] { lst_Devices_Click(); };
    lstColors.Click = [this] { lstColors_Click(); };
    connect(lstLanguages.Widget(), &QListWidget::itemDoubleClicked, this,
            [this] { lstLanguages_DblClick(); });
    const std::pair<QRadioButton*, void (frmOptions::*)()> modeHandlers[] = {
        {PlayAllTracks, &frmOptions::PlayAllTracks_Click},
        {PlayNone, &frmOptions::PlayNone_Click},
        {PlayCurrentTrack, &frmOptions::PlayCurrentTrack_Click},
    };
    // A change of mode toggles two buttons, one off and one on; the test on the flag lets only the
    // newly checked one run its handler. The handler is captured by value because the table is
    // local to this function.
    for (const auto& [button, handler] : modeHandlers)
        connect(button, &QRadioButton::toggled, this, [this, handler](bool on) {
            if (on)
                (this->*handler)();
        });
    const std::pair<QCheckBox*, void (frmOptions::*)()> boxHandlers[] = {
        {Check2, &frmOptions::Check2_Click},       {chkEyeBall, &frmOptions::chkEyeBall_Click},
        {chkTABOUT, &frmOptions::chkTABOUT_Click}, {chkStats, &frmOptions::chkStats_Click},
        {chkSplash, &frmOptions::chkSplash_Click},
    };
    // Unlike the modes, a box runs its handler both ways, and the handler reads the new state from
    // the box.
    for (const auto& [box, handler] : boxHandlers)
        connect(box, &QCheckBox::toggled, this, [this, handler] { (this->*handler)(); });
}

void frmOptions::Form_Load(Loading loading) {
    // A missing setting counts as "1", so the box is ticked. Ticking it runs chkSplash_Click,
    // which writes "1" back; a saved "0" leaves the fresh box as it is and writes nothing.
    chkSplash->setChecked(ParseVbInt(GetSetting("Registration", "YesOrNo", "1")) == 1);
    // 1 selects PlayNone, 2 PlayCurrentTrack, and any other value PlayAllTracks. The three
    // PlayMode handlers write the same numbers, so both places must change together.
    const int mode = main_.doc.PlayMode;
    (mode == 1 ? PlayNone : mode == 2 ? PlayCurrentTrack : PlayAllTracks)->setChecked(true);
    chkEyeBall->setChecked(main_.look.borderWidth == 2);
    // The background colour is itself the stored choice; no separate flag exists to keep in step.
    chkTABOUT->setChecked(main_.picDocument->BackColor() == ViewLook::OneColorBackground);
    // isHidden() asks about the label's own state. isVisible() would also be false while the main
    // window is not shown, and the box would then come up unticked.
    chkStats->setChecked(!main_.lbldebug->isHidden());
    FillMidiDeviceList(main_.Midi(), lst_Devices);
    LoadLanguage();
    OptionsTabs->setCurrentIndex(1);

    lstLanguages.SetPath(LanguagesFolder());
    // OpenDeviceAtStartUp has already opened the device and counted the clicks; going on would do
    // both again.
    if (loading == Loading::AfterStartUp)
        return;
    // Selecting runs the click handler and the next line runs it again, so a full load adds 2 to
    // DeviceClickCount. OpenDeviceAtStartUp imitates this pair and has to follow any change here.
    lst_Devices.SetListIndex(SavedDevicePlace(lst_Devices.ListCount()));
    lst_Devices_Click();
}

void frmOptions::LoadLanguage() {
    // The entries up to text[12] are read without a bounds check, so the block must hold at least
    // kCaptionCount lines.
    const QStringList text = LanguageBlockHoldingLast(kCaptionLine, kCaptionCount);
    setWindowTitle(text[0]);
    OptionsTabs->setTabText(0, text[1]);
    Label2->setText(text[2]);
    Frame1->setTitle(text[3]);
    // A mode too long for the frame's width takes a second line.
    SetWrappedCaption(PlayAllTracks, text[4]);
    SetWrappedCaption(PlayNone, text[5]);
    SetWrappedCaption(PlayCurrentTrack, text[6]);
    // text[7] (line 270) belongs to no control.
    OptionsTabs->setTabText(1, text[8]);
    Frame2->setTitle(text[9]);
    Label1->setText(text[10]);
    Frame3->setTitle(text[11]);
    Label3->setText(text[12]);
}

void frmOptions::lst_Devices_Click() {
    // The counter belongs to the main window, so clicks add up over successive options windows and
    // include those counted at start-up.
    if (++main_.DeviceClickCount == 200)
        Check2->setVisible(true);
    // Without a selection the click is counted but opens nothing. Otherwise the row is what gets
    // saved, while the item's data is what opens the device.
    const int index = lst_Devices.ListIndex();
    if (index >= 0)
        main_.OpenListedDevice(index, lst_Devices.ItemData(index));
}

void frmOptions::PlayAllTracks_Click() {
    main_.doc.PlayMode = 0;
}
void frmOptions::PlayNone_Click() {
    main_.doc.PlayMode = 1;
}
void frmOptions::PlayCurrentTrack_Click() {
    main_.doc.PlayMode = 2;
}

void frmOptions::Check2_Click() {
    main_.doc.DebugMode = Check2->isChecked();
    main_.refreshdrawing();
}

// The width shows at once, as the colour and the background do.
void frmOptions::chkEyeBall_Click() {
    // EnsureCursorControls copies the width to the cursor's controls during a redraw, so the call
    // below is what makes it show. Form_Load reads a width of 2 as ticked.
    main_.look.borderWidth = chkEyeBall->isChecked() ? 2 : 1;
    main_.refreshdrawing();
}

void frmOptions::chkTABOUT_Click() {
    main_.picDocument->SetBackColor(chkTABOUT->isChecked() ? ViewLook::OneColorBackground
                                                           : ViewLook::PlainBackground);
    main_.refreshdrawing();
}

void frmOptions::chkStats_Click() {
    main_.lbldebug->setVisible(chkStats->isChecked());
    main_.ShowSoundState();
}

void frmOptions::chkSplash_Click() {
    SaveSetting("Registration", "YesOrNo", chkSplash->isChecked() ? "1" : "0");
}

void frmOptions::lstColors_Click() {
    // A name without a known colour leaves both colours as they were; the redraw runs either way.
    if (const auto color = CursorColorNamed(lstColors.Text())) {
        main_.look.cursorColor = *color;
        main_.look.noteLineColor = *color;
    }
    main_.refreshdrawing();
}

void frmOptions::lstLanguages_DblClick() {
    const QString name = lstLanguages.FileName();
    if (name.isEmpty())
        return;
    // A failed copy is reported, and the captions are still reloaded afterwards.
    if (const Outcome copied = InstallLanguage(name); !copied)
        MsgBox(copied.error, vbExclamation);
    main_.LoadLanguage();
    LoadLanguage();
    main_.SetDebugLabel();
    const auto& doc = main_.doc;
    // CurrentTrack counts from 1 and the list from 0, so track 1 reads entry 0. value() yields an
    // empty name for an index out of range.
    main_.StatusBar1Panel[0]->setText(doc.TrackNames.value(doc.CurrentTrack - 1) + " " +
                                      doc.strClickToChange);
}
