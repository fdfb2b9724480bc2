#pragma once
// The patch selector: the General MIDI programs in four columns; a click makes the selected one
// the current track's program at once and sends it, Sample plays a random note of it for two
// seconds. OK hides the window and keeps its list; the close box destroys it.
#include "platform/vb_list.h"
#include "platform/vb_timer.h"

#include <QDialog>

#include <functional>

class PropertyWindowHost;
class QLabel;
class QPushButton;

class frmInstrumentSelector : public QDialog {
    Q_OBJECT
public:
    explicit frmInstrumentSelector(PropertyWindowHost& host, QWidget* parent = nullptr);
    ~frmInstrumentSelector() override;

    QLabel* Label1;
    QListWidget* lst_InstrumentWidget;
    VbList lst_Instrument;
    QPushButton* Command1; // Sample This Patch
    QPushButton* Command2; // OK
    VbTimer tmrNoteStopper; // 2000 ms, off at start

    // A number 0 <= r < 1 for the sample note; the window's own reseeds from the clock on every
    // call. Tests put their own here.
    std::function<double()> Random;

    void lst_Instrument_Click();
    void Command1_Click();
    void Command2_Click();
    void tmrNoteStopper_Timer();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    PropertyWindowHost& host_;
};
