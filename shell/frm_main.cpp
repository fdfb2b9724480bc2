#include "shell/frm_main.h"

#include <QCloseEvent>

frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle("Quillfret - Untitled by Anonymous");
    resize(800, 600);
}

frmMain::~frmMain() = default;

void frmMain::Form_Load(const QStringList&) {}

void frmMain::closeEvent(QCloseEvent* event) { event->accept(); }
