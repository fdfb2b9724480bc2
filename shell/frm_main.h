#pragma once
#include <QMainWindow>

class QCloseEvent;

// The main window: the hub that owns the one document and the MIDI output.
class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    void Form_Load(const QStringList& commandLine);

protected:
    void closeEvent(QCloseEvent* event) override;
};
