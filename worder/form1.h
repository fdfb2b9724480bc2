#pragma once
// The secondary installer's window: type a folder, press Install.
#include <QWidget>

#include <filesystem>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace secondary {

class Form1 : public QWidget {
    Q_OBJECT
public:
    explicit Form1(std::filesystem::path installerFolder);

    QLabel* Label1;
    QLineEdit* DestinationDirectory;
    QPushButton* Command2; // "Cancel"
    QPushButton* Command1; // "Install"

    void Command1_Click();
    void Command2_Click();

    // Ends the program with an exit code; tests put their own in place.
    std::function<void(int)> EndProgram;

private:
    std::filesystem::path installerFolder_;
};

} // namespace secondary
